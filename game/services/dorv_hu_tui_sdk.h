#pragma once
// The bridge to the host application's companion class: it starts the companion, lets
// it decide whether the game's own interstitial may be shown, hides the companion's own
// banner, receives the server clock the energy timer runs on, and enforces the network
// requirement: once the tutorial is finished the play time is counted across runs, and
// when it has reached the companion's limit, levels do not start while the device is
// offline (the alert "網絡異常" says why and offers the network settings); offline play
// also repeats the alert now and then.
//
// Every call into the companion may fail (no companion on this device, a host error):
// each has a safe answer then (no interstitial, no limit, nothing done), so what the
// game does next always happens.
//
// A component on a scene object (named "DorvHuTuiSDK", where the companion's messages
// go); one exists while the game runs, reached through instance().

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/platform/native_bridge.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/server_clock.h"

namespace game {

class DorvHuTuiSDK : public engine::Component, public engine::NativeMessageReceiver, public HostClockSource {
  public:
    static constexpr const char* class_name_path = "com.morvane.htsdk.MyAppActivity";
    static constexpr const char* kObjectName = "DorvHuTuiSDK";
    static constexpr const char* kWaitTutorialTimeKey = "waitTutorialTime";
    static constexpr const char* kFinishTutorialTimeKey = "finishTutorialTime";
    static constexpr const char* kAlertTimeKey = "no_network_showAlertTime";
    static constexpr const char* kAlertTitle = "網絡異常";
    static constexpr const char* kAlertMessage = "遊戲關卡資源需要從網絡加載，請檢查網絡連接！感謝您的支持！";
    static constexpr double kCheckPeriodSeconds = 3.0;
    static constexpr float kAlertGapSeconds = 30.f;
    static constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

    static DorvHuTuiSDK* instance();

    std::string appid;  // handed to the companion (authored)
    engine::rx::BehaviorSubject<bool> OnNetworkChange{true};
    bool hasNetworkLocal = true;
    float lastCheckNetTime = 0.f;

    // The host's clock (called by the companion by name, with the seconds as text).
    void secFromApk(const std::string& sec);
    std::int64_t getCurrentTotalSec() const override;
    const ServerClock& Clock() const { return clock_; }
    int BadClockReports() const { return badClockReports_; }

    // Calls into the companion, each with its safe answer.
    void initSDK(const std::string& id);
    bool showFullScreenAD(bool readyAd);  // failure: false (no interstitial)
    bool showBannerAD(bool readyAd);      // failure: false
    void hiddenBanner();
    std::int32_t getNoNetworkSec();  // failure: kNoLimit
    void gotoWifiSetting();

    bool hasNetwork() const;
    bool canPlayGame();
    // Before a level starts: true when it must not (the alert is on screen).
    bool showNoNetworkAlert();
    void startCheckNetwork();
    void checkNetwork();
    bool IsChecking() const { return !checkTimer_.IsDisposed(); }

    bool OnNativeMessage(std::string_view method, const std::string& argument) override;
    nlohmann::json ClockStateJson() const;
    nlohmann::json NetworkStateJson();

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    // Calls the companion; a failure is logged and answered with `fallback`.
    engine::NativeValue CallCompanion(const char* method, const engine::NativeArgs& args,
                                      engine::NativeValue fallback);
    void ShowAlert(std::function<void()> confirm);

    ServerClock clock_;
    int badClockReports_ = 0;
    engine::rx::Disposable checkTimer_;
    engine::rx::Disposable finishTutorial_;
};

}  // namespace game
