#pragma once
// The desktop's stand-in for the host application's companion class, registered on the
// native bridge under the companion's class name. It answers the calls the game makes
// and reports the host clock to the bridge object as a phone's companion would:
//   initAD(appid)          starts it; the clock is reported at once and then now and then
//   showInter(ready)       whether the game shows its own interstitial (a setting, and only
//                          when one is ready)
//   showBanner(ready)      true
//   hiddenBanner()         nothing to hide on the desktop
//   networkCheckSec()      the offline play time allowed after the tutorial (a setting)
//   gotoWifiSetting()      noted in the log; the desktop has no such screen
// Its clock is the system clock in whole seconds, or, for headless runs, a virtual clock
// that starts at a given second and runs with the game's virtual time. Either can be
// moved by a script (advance-host-clock), forward or back.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/native_bridge.h"
#include "engine/platform/settings.h"
#include "engine/rx/disposable.h"

namespace game {

class DesktopCompanion : public engine::NativeFunctionTable {
  public:
    struct Options {
        std::string bridgeObject = "DorvHuTuiSDK";
        bool useSystemClock = true;
        std::optional<std::int64_t> virtualClockStart;  // without the system clock: none = no clock
        std::int32_t networkCheckSec = 600;
        bool showInter = true;
        double clockReportSeconds = 60.0;
    };
    // "companion.*" of the settings; `hostClock` is the start of a virtual clock (headless
    // runs); windowed runs use the system clock.
    static Options OptionsFromSettings(const engine::Settings& settings,
                                       std::optional<std::int64_t> hostClock, bool headless);

    explicit DesktopCompanion(Options options);
    ~DesktopCompanion() override;

    // Registers a companion on this runtime's native bridge and returns it.
    static std::shared_ptr<DesktopCompanion> Install(Options options);

    // The host's clock now (0: this host has no clock).
    std::int64_t HostNow() const;
    // The host's clock moves by `seconds` (negative: back) and is reported again. A move
    // that would take the clock out of what can be reported is refused (false, the reason
    // in `why`) and changes nothing.
    bool AdvanceClock(std::int64_t seconds, std::string* why = nullptr);
    // Sends the clock to the bridge object.
    void ReportClock();

    int Calls(const std::string& method) const;
    const std::string& AppId() const { return appId_; }
    nlohmann::json StateJson() const;

  private:
    void Count(const std::string& method) { ++calls_[method]; }

    Options options_;
    std::int64_t offset_ = 0;
    bool started_ = false;
    std::string appId_;
    std::map<std::string, int> calls_;
    engine::rx::Disposable reports_;
};

}  // namespace game
