/*
 * Connects the game to the host's companion and enforces the network requirement. Calls out go
 * through CallCompanion, which turns a failure into a default; messages back arrive in
 * OnNativeMessage, which feeds the clock or tells the ad facade that an interstitial closed. Once
 * the tutorial's finish is announced, startCheckNetwork runs checkNetwork periodically, adding
 * play time to a total in the preferences. canPlayGame and showNoNetworkAlert compare that stored
 * total with the companion's limit.
 */
#include "game/services/dorv_hu_tui_sdk.h"

#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_status.h"
#include "engine/platform/state_report.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/services/advertisment_manager.h"
#include "game/services/tutorial_progress.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

// A non-owning pointer, one per runtime: Awake fills it and OnDestroy empties it, so instance()
// can be null.
struct BridgeSlot {
    DorvHuTuiSDK* instance = nullptr;
};

BridgeSlot& Slot() {
    return engine::Runtime::Current().Service<BridgeSlot>();
}

float Realtime() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

DorvHuTuiSDK* DorvHuTuiSDK::instance() {
    return Slot().instance;
}

void DorvHuTuiSDK::Awake() {
    Slot().instance = this;
    SetHostClockSource(this);
    // The companion may report its clock as soon as it is started, so the instance and the clock
    // source are set before this call.
    initSDK(appid);
    // The finish is noted before the check starts, since startCheckNetwork returns at once while
    // IsTutorialFinished() is false.
    finishTutorial_ = engine::rx::MessageBroker::Default()
                          .Receive<EventMessage>()
                          .Where([](const EventMessage& m) { return TutorialFinished::Is(m); })
                          .Subscribe([this](const EventMessage&) {
                              NoteTutorialFinishMessage();
                              startCheckNetwork();
                          });
    engine::StateReport::Current().SetSection("host_clock", [this] { return ClockStateJson(); });
    engine::StateReport::Current().SetSection("network_check", [this] { return NetworkStateJson(); });
}

// Both subscriptions capture `this`, so they are disposed before the early return. The rest runs
// only while a runtime exists and this object still holds the slot; otherwise a newer instance
// would lose its slot and report sections.
void DorvHuTuiSDK::OnDestroy() {
    finishTutorial_.Dispose();
    checkTimer_.Dispose();
    if (!engine::Runtime::HasCurrent() || Slot().instance != this) return;
    Slot().instance = nullptr;
    if (CurrentHostClockSource() == this) SetHostClockSource(nullptr);
    engine::StateReport::Current().RemoveSection("host_clock");
    engine::StateReport::Current().RemoveSection("network_check");
}

bool DorvHuTuiSDK::OnNativeMessage(std::string_view method, const std::string& argument) {
    if (method == "secFromApk") {
        secFromApk(argument);
        return true;
    }
    if (method == "closeInterAd") {
        AdvertismentManager::closeInterAd();
        return true;
    }
    return false;
}

// ---- the host clock ----

void DorvHuTuiSDK::secFromApk(const std::string& sec) {
    // The report is handed over with the time since start-up at which it came; getCurrentTotalSec
    // passes the same kind of time when it reads the clock.
    if (clock_.Report(sec, engine::Time::RealtimeSinceStartup())) return;
    ++badClockReports_;
    // The report is outside text: show only a bounded piece of it.
    engine::Log::Error("host clock report refused: '" + sec.substr(0, 32) + "' is not " +
                       ServerClock::AllowedRange() + "; the clock keeps " +
                       (clock_.Known() ? "its last good report" : "reading unknown"));
}

std::int64_t DorvHuTuiSDK::getCurrentTotalSec() const {
    return clock_.Current(engine::Time::RealtimeSinceStartup());
}

nlohmann::json DorvHuTuiSDK::ClockStateJson() const {
    return {{"known", clock_.Known()},
            {"current", getCurrentTotalSec()},
            {"secServerTime", clock_.secServerTime()},
            {"secLocalTime", clock_.secLocalTime()},
            {"bad_reports", badClockReports_}};
}

// ---- calls into the companion ----

engine::NativeValue DorvHuTuiSDK::CallCompanion(const char* method, const engine::NativeArgs& args,
                                                engine::NativeValue fallback) {
    // Callers that read the answer pass a fallback of the type they test for, so a failed call
    // goes through the same check as a real answer: false for showInter, kNoLimit for
    // networkCheckSec.
    try {
        return engine::NativeBridge::Current().CallStatic(class_name_path, method, args);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("companion call ") + method + " failed (" + e.what() +
                             "); the game goes on with its default");
        return fallback;
    }
}

void DorvHuTuiSDK::initSDK(const std::string& id) {
    CallCompanion("initAD", {id}, {});
}

bool DorvHuTuiSDK::showFullScreenAD(bool readyAd) {
    const auto answer = CallCompanion("showInter", {readyAd}, false);
    if (const bool* b = std::get_if<bool>(&answer)) return *b;
    engine::Log::Warning("companion showInter answered something other than true or false; no interstitial");
    return false;
}

bool DorvHuTuiSDK::showBannerAD(bool readyAd) {
    const auto answer = CallCompanion("showBanner", {readyAd}, false);
    const bool* b = std::get_if<bool>(&answer);
    return b && *b;
}

void DorvHuTuiSDK::hiddenBanner() {
    CallCompanion("hiddenBanner", {}, {});
}

std::int32_t DorvHuTuiSDK::getNoNetworkSec() {
    const auto answer = CallCompanion("networkCheckSec", {}, kNoLimit);
    if (const auto* n = std::get_if<std::int32_t>(&answer)) return *n;
    // A 64-bit answer is clamped before narrowing: 3000000000 becomes kNoLimit (2147483647), where
    // a plain cast would give a negative limit that counts as reached at once.
    if (const auto* n = std::get_if<std::int64_t>(&answer))
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(*n, std::numeric_limits<std::int32_t>::min(), kNoLimit));
    engine::Log::Warning("companion networkCheckSec answered something other than seconds; no limit");
    return kNoLimit;
}

void DorvHuTuiSDK::gotoWifiSetting() {
    CallCompanion("gotoWifiSetting", {}, {});
}

// ---- the network requirement ----

bool DorvHuTuiSDK::hasNetwork() const {
    return engine::NetworkStatus::Current().HasNetwork();
}

void DorvHuTuiSDK::startCheckNetwork() {
    if (!IsTutorialFinished()) return;
    engine::Log::Info("DorvHuTuiSDK.startCheckNetwork.1");
    auto& prefs = engine::Preferences::Current();
    const float now = Realtime();
    // Counting starts from now because the stored moment may come from an earlier run: with 500
    // stored and 20 on this run's clock, checkNetwork would add -480 to the total.
    prefs.SetFloat(kFinishTutorialTimeKey, now);
    // The alert moment is a time since start-up: one left by an earlier run means nothing
    // in this one, and would hold the alert back until this run had caught up with it.
    if (prefs.GetFloat(kAlertTimeKey, -kAlertGapSeconds) > now)
        prefs.SetFloat(kAlertTimeKey, -kAlertGapSeconds);
    prefs.Save();
    checkNetwork();
    // The earlier timer is disposed first, so a repeated finish message leaves one timer running.
    checkTimer_.Dispose();
    checkTimer_ =
        engine::rx::Interval(kCheckPeriodSeconds).Subscribe([this](std::int64_t) { checkNetwork(); });
}

void DorvHuTuiSDK::checkNetwork() {
    auto& prefs = engine::Preferences::Current();
    const float now = Realtime();
    // Adds the time since the last check to the total kept across runs: 597 stored, last check at
    // 103 and now 106 give 600. Moving the finish time to now keeps those seconds from being
    // counted twice.
    lastCheckNetTime =
        prefs.GetFloat(kWaitTutorialTimeKey, 0.f) + (now - prefs.GetFloat(kFinishTutorialTimeKey, 0.f));
    prefs.SetFloat(kWaitTutorialTimeKey, lastCheckNetTime);
    prefs.SetFloat(kFinishTutorialTimeKey, now);
    prefs.Save();
    engine::Log::Info("DorvHuTuiSDK.checkNetwork.lastCheckNetTime=" + FloatText(lastCheckNetTime));

    hasNetworkLocal = hasNetwork();
    OnNetworkChange.OnNext(hasNetworkLocal);
    if (hasNetworkLocal) return;
    // The companion is asked for its limit only when offline. The limit is reached at equality: a
    // total of 600 against a limit of 600 goes on to the alert.
    if (lastCheckNetTime < static_cast<float>(getNoNetworkSec())) return;
    // The gap must exceed 30 seconds: after an alert at 106, a check at 136 stays silent and one
    // at 139 alerts again. With nothing stored, the default of -30 lets the first alert through at
    // any time after 0.
    if (now - prefs.GetFloat(kAlertTimeKey, -kAlertGapSeconds) <= kAlertGapSeconds) return;
    prefs.SetFloat(kAlertTimeKey, now);
    prefs.Save();
    ShowAlert(nullptr);
}

bool DorvHuTuiSDK::canPlayGame() {
    if (hasNetwork()) return true;
    // Before the tutorial is finished nothing counts, whatever the limit.
    if (!IsTutorialFinished()) return true;
    const std::int32_t seconds = getNoNetworkSec();
    // This is the total checkNetwork last stored; the time since that check is not included.
    lastCheckNetTime = engine::Preferences::Current().GetFloat(kWaitTutorialTimeKey, 0.f);
    engine::Log::Info("DorvHuTuiSDK.canPlayGame.networkCheckSec=" + std::to_string(seconds));
    engine::Log::Info("DorvHuTuiSDK.canPlayGame.lastCheckNetTime=" + FloatText(lastCheckNetTime));
    return lastCheckNetTime < static_cast<float>(seconds);
}

bool DorvHuTuiSDK::showNoNetworkAlert() {
    if (canPlayGame()) return false;
    if (!TextTipPlaneScript::Instance()) {
        // Refusing without a word would leave the player tapping a button that does nothing.
        engine::Log::Error("no message box for the network alert; the level starts");
        return false;
    }
    // The callback captures `this`, so the component has to live as long as the box may call it.
    ShowAlert([this] { gotoWifiSetting(); });
    return true;
}

void DorvHuTuiSDK::ShowAlert(std::function<void()> confirm) {
    auto* box = TextTipPlaneScript::Instance();
    // checkNetwork calls this without looking for a box first, so a missing one is handled here
    // too.
    if (!box) {
        engine::Log::Error(std::string("no message box for the alert ") + kAlertTitle);
        return;
    }
    TextTipPlaneScript::CellInfo info;
    info.tittle = kAlertTitle;
    info.message = kAlertMessage;
    info.ac = std::move(confirm);
    box->show(std::move(info));
}

// The defaults match those in checkNetwork, so the report shows the values the checks work with.
// "forced" is null when the network state is not overridden.
nlohmann::json DorvHuTuiSDK::NetworkStateJson() {
    auto& prefs = engine::Preferences::Current();
    const auto forced = engine::NetworkStatus::Current().Forced();
    return {{"has_network", hasNetwork()},
            {"forced", forced ? nlohmann::json(*forced ? "online" : "offline") : nlohmann::json(nullptr)},
            {"tutorial_finished", IsTutorialFinished()},
            {"checking", IsChecking()},
            {"waitTutorialTime", prefs.GetFloat(kWaitTutorialTimeKey, 0.f)},
            {"no_network_showAlertTime", prefs.GetFloat(kAlertTimeKey, -kAlertGapSeconds)}};
}

}  // namespace game
