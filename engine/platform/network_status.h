#pragma once
// Whether the device can reach the internet, as the game asks it: carrier data, a local
// area network, or not reachable. On the desktop the answer comes from the machine's
// network interfaces (no traffic is sent); a script or a test may force it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// One network interface as the system describes it.
struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasRoutableAddress = false;  // an IPv4 address, or an IPv6 one outside link-local
};

class NetworkStatus {
  public:
    using Probe = std::function<NetworkReachability()>;

    NetworkStatus();
    static NetworkStatus& Current();

    // The forced state if any, otherwise the probe's answer.
    NetworkReachability Reachability() const;
    bool HasNetwork() const { return Reachability() != NetworkReachability::NotReachable; }

    // true / false forces online (a local network) or offline; nullopt goes back to the probe.
    void Force(std::optional<bool> online) { forced_ = online; }
    std::optional<bool> Forced() const { return forced_; }
    void SetProbe(Probe probe) { probe_ = std::move(probe); }

    // The machine's interfaces, read now.
    static std::vector<NetworkInterfaceInfo> ReadInterfaces();
    // Reachable when some interface other than loopback is up, running and has an
    // address; mobile-data interface names count as carrier data.
    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);

  private:
    Probe probe_;
    std::optional<bool> forced_;
};

}  // namespace engine
