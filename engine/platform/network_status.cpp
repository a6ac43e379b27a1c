/*
 * Works out what kind of network the machine has. A forced state wins; otherwise the probe is
 * asked, and the default probe reads the interfaces and classifies them afresh on every question,
 * so nothing is cached.
 */
#include "engine/platform/network_status.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <map>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// Searching backwards from position 0 can match only at the start of the name, so "rmnet0" counts
// and "xrmnet0" does not.
bool IsCarrierName(const std::string& name) {
    for (const char* prefix : {"wwan", "rmnet", "ccmni", "usb_mobile"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool IsRoutable(const sockaddr* address) {
    // getifaddrs may list an interface without an address.
    if (!address) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

}  // namespace

NetworkStatus::NetworkStatus() : probe_([] { return Classify(ReadInterfaces()); }) {}

NetworkStatus& NetworkStatus::Current() {
    return Runtime::Current().Service<NetworkStatus>();
}

NetworkReachability NetworkStatus::Reachability() const {
    if (forced_)
        return *forced_ ? NetworkReachability::ReachableViaLocalAreaNetwork
                        : NetworkReachability::NotReachable;
    // SetProbe can store an empty function; that reads as not reachable instead of throwing on the
    // call.
    return probe_ ? probe_() : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> NetworkStatus::ReadInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    // On failure the list stays empty, which Classify turns into NotReachable.
    if (getifaddrs(&list) != 0) return out;
    std::map<std::string, size_t> byName;  // one entry per interface, addresses merged
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // The system lists an interface once per address. The map keeps an index into the result,
        // not a pointer, because the vector may move its elements as it grows. If eth0 comes first
        // with two addresses, both entries land in slot 0.
        auto [it, fresh] = byName.try_emplace(a->ifa_name, out.size());
        if (fresh) out.push_back({a->ifa_name});
        NetworkInterfaceInfo& info = out[it->second];
        info.up = info.up || (a->ifa_flags & IFF_UP);
        info.running = info.running || (a->ifa_flags & IFF_RUNNING);
        info.loopback = info.loopback || (a->ifa_flags & IFF_LOOPBACK);
        info.hasRoutableAddress = info.hasRoutableAddress || IsRoutable(a->ifa_addr);
    }
    freeifaddrs(list);
    return out;
}

NetworkReachability NetworkStatus::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (i.loopback || !i.up || !i.running || !i.hasRoutableAddress) continue;
        // A local network wins wherever it stands in the list, so carrier data is only remembered
        // until the loop ends: rmnet0 followed by wlan0 gives the local network.
        if (!IsCarrierName(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
