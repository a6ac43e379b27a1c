/*
 * Loads, shows and reloads the banner, the interstitial and the rewarded video through the
 * device's advertising service. Objects, completions, flags and retry counts sit in one
 * ControllerState per runtime. A request fills the slot of its format, wires the events through
 * OnMain and then loads; notifications come back through Handover to the main thread, where the
 * handlers update the state, run completions and ask for replacements. A slot must be emptied
 * before its next request, since a request that finds it filled does nothing. Start configures the
 * service and makes the first requests when initialization completes.
 */
#include "game/services/ad_network_controller.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/platform/state_report.h"
#include "engine/rx/scheduler.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/tongji.h"

namespace game {
namespace {

using namespace engine::ads;

// Where notifications from any thread are handed to the main thread. It outlives the
// controller's state (the service holds it shared), and goes quiet when that ends.
struct Handover {
    // Guards open and scheduler: a Post that has begun finishes before the controller's state can
    // close the handover.
    std::mutex mutex;
    engine::rx::MainThreadScheduler* scheduler = nullptr;
    bool open = true;

    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex);
        if (open && scheduler) scheduler->Post(std::move(action));
    }
};

struct ControllerState {
    ControllerState() : handover(std::make_shared<Handover>()) {
        handover->scheduler = &engine::rx::MainThreadScheduler::Current();  // made first, ends last
    }
    ~ControllerState() {
        // Waits for a Post in progress on another thread, then closes. The lock is released before
        // the members are destroyed, so the mutex is not held when the Handover itself may go.
        std::lock_guard lock(handover->mutex);
        handover->open = false;
    }

    std::shared_ptr<Handover> handover;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitialAd;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::function<void(bool)> rewardAction;
    std::function<void()> interAction;
    // Failed loads in a row; a successful load or a finished showing sets it back to zero.
    std::int32_t InterstitialRetryTimes = 0;
    std::int32_t RewardRetryTimes = 0;
    // Set by the service's reward event, taken and cleared when the video closes, and cleared
    // again before a new showing.
    bool hasGetReward = false;
    bool rewardedShowing = false;
    bool interstitialShowing = false;
    bool bannerLoaded = false;
    // The pause for the next failure, already doubled: while the first retry waits 2 seconds, this
    // holds 4.
    double bannerRetryDelay = AdNetworkController::kBannerRetryFirstSeconds;
    engine::rx::Disposable bannerRetry;
    std::function<void(const std::string&)> rewardedShowFailed;
    bool reportSection = false;
};

ControllerState& S() {
    return engine::Runtime::Current().Service<ControllerState>();
}

AdService* Service() {
    return engine::ads::AdServiceSlot::Current().Get();
}

const engine::Settings& Settings() {
    return engine::Platform::Current().GetSettings();
}

std::vector<std::string> TestDeviceIds() {
    std::vector<std::string> ids;
    if (const auto* list = Settings().Lookup("ads.test_device_ids"); list && list->is_array())
        for (const auto& id : *list)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

std::string UnitId(const char* format) {
    return Settings().GetString(std::string("ads.units.") + format);
}

// A handler that runs on the main thread, and only while `object` is still the current
// object of its format (`current` reads that).
template <class Object, class... Args>
std::function<void(Args...)> OnMain(const std::shared_ptr<Object>& object,
                                    std::shared_ptr<Object> ControllerState::*current, const char* what,
                                    std::function<void(Args...)> handler) {
    // Only weak references are captured: the advertisement is given these handlers, and a shared
    // reference in them could make it keep itself alive. Arguments travel by value, because the
    // posted action may run after the service's call has returned.
    std::weak_ptr<Handover> handover = S().handover;
    std::weak_ptr<Object> source = object;
    return [handover, source, current, what, handler](Args... args) {
        auto h = handover.lock();
        if (!h) return;
        h->Post([source, current, what, handler, args...] {
            auto& s = S();
            // The expired test is needed as well as the comparison: with the object gone and the
            // slot empty, both sides are null and would compare equal.
            if (source.expired() || (s.*current) != source.lock()) {
                engine::Log::Info(std::string(what) + " of a replaced advertisement ignored");
                return;
            }
            handler(args...);
        });
    };
}

// The token is also the end of the settings key: "rewarded" looks up
// analytics.attribution_tokens.rewarded. An empty value costs only a warning; the showing goes on.
void ShowAttribution(const char* token) {
    const std::string code = Settings().GetString(std::string("analytics.attribution_tokens.") + token);
    if (code.empty()) {
        engine::Log::Warning(std::string("no attribution token for a shown ") + token);
        return;
    }
    Tongji::startTongjiAttribution(code);
}

void CallBridge(const std::function<void(DorvHuTuiSDK&)>& call) {
    if (auto* bridge = DorvHuTuiSDK::instance()) call(*bridge);
}

// Keeps a throwing completion from cutting short the clean-up and reload that follow it. Only
// exceptions derived from std::exception are caught.
void RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " failed: " + e.what());
    }
}

// During a banner retry pause the banner reads "none", since the failed view has been dropped, and
// banner_retry_delay shows the pause after the current one.
nlohmann::json StateJson() {
    auto& s = S();
    return {{"service", Service() != nullptr},
            {"banner", s.bannerView ? (s.bannerLoaded ? "loaded" : "loading") : "none"},
            {"banner_retry_delay", s.bannerRetryDelay},
            {"interstitial_ready", AdNetworkController::isInterstitialReady()},
            {"interstitial_showing", s.interstitialShowing},
            {"interstitial_retries", s.InterstitialRetryTimes},
            {"rewarded_ready", AdNetworkController::isRewardVideoReady()},
            {"rewarded_showing", s.rewardedShowing},
            {"rewarded_retries", s.RewardRetryTimes}};
}

// ---- banner handlers ----

void HandleBannerLoaded() {
    auto& s = S();
    s.bannerLoaded = true;
    s.bannerRetryDelay = AdNetworkController::kBannerRetryFirstSeconds;
    // Counterpart of the showBannerAD(true) sent to the bridge when this banner was requested.
    CallBridge([](DorvHuTuiSDK& b) { b.hiddenBanner(); });
    engine::Log::Info("HandleAdLoaded event received");
}

void HandleBannerFailed(const std::string& message) {
    auto& s = S();
    engine::Log::Info("HandleOnBannerAdFailedToLoad event received with message: " + message);
    // The slot must be empty before the retry, or RequestBannerAd would take the banner as present
    // and return.
    if (s.bannerView) s.bannerView->Destroy();
    s.bannerView.reset();
    s.bannerLoaded = false;
    // Retried for ever, but not at once: offline every try fails at once too, and a
    // retry without a pause would spin.
    const double delay = s.bannerRetryDelay;
    // The pauses run 2, 4, 8, 16, 32 and then 60 for each further failure: doubling 32 gives 64,
    // which the limit cuts to 60.
    s.bannerRetryDelay = std::min(s.bannerRetryDelay * 2, AdNetworkController::kBannerRetryLongestSeconds);
    s.bannerRetry.Dispose();
    s.bannerRetry = engine::rx::MainThreadScheduler::Current().AfterSeconds(
        delay, [] { AdNetworkController::RequestBannerAd(); });
}

// ---- interstitial handlers ----

void HandleInterstitialLoaded() {
    S().InterstitialRetryTimes = 0;
}

void HandleInterstitialFailed(const std::string& message) {
    auto& s = S();
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    s.interstitialAd.reset();
    // The count is tested before it grows, so failures that find it at 0, 1 and 2 request again,
    // and the fourth in a row, finding 3, does not. A later ShowInterstitialAd that finds none
    // ready asks once more.
    if (s.InterstitialRetryTimes <= 2) AdNetworkController::RequestAndLoadInterstitialAd();
    ++s.InterstitialRetryTimes;
}

// Shared by a close and a failed showing. The completion is moved out of the state before it runs,
// so a later notification cannot run it again. The slot is emptied before the request, which would
// otherwise return early.
void FinishInterstitial() {
    auto& s = S();
    s.interstitialShowing = false;
    auto action = std::move(s.interAction);
    s.interAction = nullptr;
    RunGuarded(action, "interstitial completion");
    // Zero gives the replacement load its full three retries.
    s.InterstitialRetryTimes = 0;
    s.interstitialAd.reset();
    AdNetworkController::RequestAndLoadInterstitialAd();
}

void HandleInterstitialClosed() {
    engine::Log::Info("HandleAdClosed event received");
    FinishInterstitial();
    AdNetworkController::ShowBannerAd();
}

// Not in every service's vocabulary, but a caller waiting for the close must go on.
void HandleInterstitialFailedToShow(const std::string& message) {
    engine::Log::Warning("interstitial failed to show: " + message);
    FinishInterstitial();
}

// ---- rewarded handlers ----

void HandleRewardedLoaded() {
    S().RewardRetryTimes = 0;
}

void HandleRewardedFailedToLoad(const std::string& message) {
    auto& s = S();
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    s.rewardedAd.reset();
    // Same limit as for the interstitial: a failure that finds the count at 3 makes no new
    // request.
    if (s.RewardRetryTimes <= 2) AdNetworkController::RequestAndLoadRewardedAd();
    ++s.RewardRetryTimes;
}

void HandleRewardedFailedToShow(const std::string& message) {
    auto& s = S();
    s.rewardedShowing = false;
    // No reward without a watched video; the completion is dropped so that nothing of
    // this video can pay it later, and the screen gets its banner back.
    s.rewardAction = nullptr;
    s.hasGetReward = false;
    s.rewardedAd.reset();
    AdNetworkController::RequestAndLoadRewardedAd();
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    // The listener is optional; the facade sets one that tells the player there is no video.
    if (s.rewardedShowFailed) RunGuarded([&] { s.rewardedShowFailed(message); }, "video failure notice");
    AdNetworkController::ShowBannerAd();
}

void HandleRewardedClosed() {
    auto& s = S();
    s.rewardedShowing = false;
    // Result and completion are taken out and the state cleared before the completion runs, so
    // nothing is left for a later close to pay again. A reward event handled after this close is
    // ignored, since the slot no longer holds this video.
    const bool earned = s.hasGetReward;
    auto action = std::move(s.rewardAction);
    s.rewardAction = nullptr;
    s.hasGetReward = false;
    if (action) RunGuarded([&] { action(earned); }, "rewarded video completion");
    engine::Log::Info(std::string("HandleRewardedAdClosed hasGetReward = ") + (earned ? "True" : "False"));
    s.RewardRetryTimes = 0;
    s.rewardedAd.reset();
    AdNetworkController::RequestAndLoadRewardedAd();
    AdNetworkController::ShowBannerAd();
}

}  // namespace

std::string AdNetworkController::Brand() {
    return Settings().GetString("ads.brand", "simads");
}

void AdNetworkController::Start() {
    auto& s = S();
    // Done once per runtime, and before the service test, so a device without advertising has its
    // ads section in the state report too.
    if (!s.reportSection) {
        s.reportSection = true;
        engine::StateReport::Current().SetSection("ads", [] { return StateJson(); });
    }
    AdService* service = Service();
    if (!service) {
        engine::Log::Warning("no advertising service on this device; no advertisements");
        return;
    }
    service->SetAppPauseOnFullScreenAd(true);
    RequestConfiguration configuration;
    configuration.childDirected = ChildDirectedTreatment::Unspecified;
    // The configuration gets the simulator and all listed test devices, while a single request
    // (CreateAdRequest) names the simulator and only the first of them. With A and B listed:
    // SIMULATOR, A, B here, and SIMULATOR, A there.
    configuration.testDeviceIds = {kSimulatorDevice};
    for (auto& id : TestDeviceIds()) configuration.testDeviceIds.push_back(id);
    // Given before Initialize, so it is in place when the first requests go out.
    service->SetRequestConfiguration(configuration);
    std::weak_ptr<Handover> handover = s.handover;
    // The completion may arrive on another thread, or after the runtime's state has ended, hence
    // the weak handover. The adapter list is copied into the posted action because the reference
    // need not outlive the call.
    service->Initialize([handover](const std::vector<AdapterStatus>& adapters) {
        auto h = handover.lock();
        if (!h) return;
        h->Post([adapters] {
            RequestBannerAd();
            RequestAndLoadInterstitialAd();
            RequestAndLoadRewardedAd();
            for (const auto& a : adapters)
                engine::Log::Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
        });
    });
}

AdRequest AdNetworkController::CreateAdRequest() {
    AdRequest request;
    request.testDevices = {kSimulatorDevice};
    const auto ids = TestDeviceIds();
    if (!ids.empty()) request.testDevices.push_back(ids.front());
    request.childDirected = false;
    request.extras = {{"color_bg", "9B30FF"}};
    return request;
}

// ---- banner ----

void AdNetworkController::RequestBannerAd() {
    auto& s = S();
    // Keeps at most one banner view; one that is still loading counts.
    if (s.bannerView) return;
    AdService* service = Service();
    if (!service) return;
    // A request made during a retry pause, for example by ShowBannerAd, takes the place of the
    // waiting retry.
    s.bannerRetry.Dispose();
    CallBridge([](DorvHuTuiSDK& b) { b.showBannerAD(true); });
    auto banner =
        service->CreateBannerView(UnitId("banner"), BannerSize::AdaptiveSmart, BannerPosition::Bottom);
    if (!banner) return;
    // The slot is filled before the events are set and the load starts, because OnMain ignores
    // notifications of an object that is not in its slot.
    s.bannerView = banner;
    s.bannerLoaded = false;
    BannerEvents events;
    events.loaded = OnMain<BannerView>(banner, &ControllerState::bannerView, "banner loaded",
                                       std::function<void()>(HandleBannerLoaded));
    events.failedToLoad =
        OnMain<BannerView, std::string>(banner, &ControllerState::bannerView, "banner failure",
                                        std::function<void(std::string)>(HandleBannerFailed));
    banner->SetEvents(std::move(events));
    banner->LoadAd(CreateAdRequest());
}

void AdNetworkController::ShowBannerAd() {
    auto& s = S();
    if (!s.bannerView) {
        RequestBannerAd();
        return;
    }
    Tongji::startTongjiEvent(tongji_events::kBannerShow);
    ShowAttribution("banner");
    s.bannerView->Hide();
    s.bannerView->Show();
}

void AdNetworkController::HiddenBannerAd() {
    auto& s = S();
    if (s.bannerView) s.bannerView->Hide();
    CallBridge([](DorvHuTuiSDK& b) { b.hiddenBanner(); });
}

// ---- interstitial ----

void AdNetworkController::RequestAndLoadInterstitialAd() {
    auto& s = S();
    // An interstitial fills the slot while loading, loaded or showing, so repeated calls do
    // nothing.
    if (s.interstitialAd) return;
    AdService* service = Service();
    if (!service) return;
    auto ad = service->CreateInterstitialAd(UnitId("interstitial"));
    if (!ad) return;
    s.interstitialAd = ad;
    auto member = &ControllerState::interstitialAd;
    InterstitialEvents events;
    events.loaded = OnMain<InterstitialAd>(ad, member, "interstitial loaded",
                                           std::function<void()>(HandleInterstitialLoaded));
    events.failedToLoad = OnMain<InterstitialAd, std::string>(
        ad, member, "interstitial failure", std::function<void(std::string)>(HandleInterstitialFailed));
    events.opening = OnMain<InterstitialAd>(ad, member, "interstitial opening", std::function<void()>([] {
                                                engine::Log::Info("HandleAdOpened event received");
                                            }));
    events.closed = OnMain<InterstitialAd>(ad, member, "interstitial closed",
                                           std::function<void()>(HandleInterstitialClosed));
    events.leavingApplication = OnMain<InterstitialAd>(
        ad, member, "interstitial leaving",
        std::function<void()>([] { engine::Log::Info("HandleAdLeavingApplication event received"); }));
    events.failedToShow =
        OnMain<InterstitialAd, std::string>(ad, member, "interstitial show failure",
                                            std::function<void(std::string)>(HandleInterstitialFailedToShow));
    // Events are set before the load, so a load that ends quickly already finds its handlers.
    ad->SetEvents(std::move(events));
    ad->LoadAd(CreateAdRequest());
}

bool AdNetworkController::isInterstitialReady() {
    auto& s = S();
    // An advertisement on screen does not count as ready, even if the service still calls it
    // loaded.
    return s.interstitialAd && !s.interstitialShowing && s.interstitialAd->IsLoaded();
}

void AdNetworkController::ShowInterstitialAd(std::function<void()> aa) {
    auto& s = S();
    engine::Log::Info("ShowInterstitialAd.1");
    if (isInterstitialReady()) {
        engine::Log::Info("ShowInterstitialAd.2");
        // Completion and flag are set before Show, so a close or a failure that follows finds
        // them.
        s.interAction = std::move(aa);
        s.interstitialShowing = true;
        Tongji::startTongjiEvent(tongji_events::kInterstitialShow);
        ShowAttribution("interstitial");
        s.interstitialAd->Show();
        engine::Log::Info("ShowInterstitialAd.21");
        return;
    }
    engine::Log::Info("ShowInterstitialAd.3");
    // Run now and forget: kept, it would run a second time when some other interstitial closes.
    RunGuarded(aa, "interstitial completion");
    RequestAndLoadInterstitialAd();
}

// Afterwards the slot is empty, so late notifications of the object are ignored, and no
// replacement is loaded until one is requested.
void AdNetworkController::DestroyInterstitialAd() {
    auto& s = S();
    if (!s.interstitialAd) return;
    s.interstitialAd->Destroy();
    s.interstitialAd.reset();
    s.interstitialShowing = false;
}

// ---- rewarded video ----

void AdNetworkController::RequestAndLoadRewardedAd() {
    auto& s = S();
    if (s.rewardedAd) return;
    AdService* service = Service();
    if (!service) return;
    auto ad = service->CreateRewardedAd(UnitId("rewarded"));
    if (!ad) return;
    s.rewardedAd = ad;
    auto member = &ControllerState::rewardedAd;
    RewardedEvents events;
    events.loaded =
        OnMain<RewardedAd>(ad, member, "rewarded loaded", std::function<void()>(HandleRewardedLoaded));
    events.failedToLoad = OnMain<RewardedAd, std::string>(
        ad, member, "rewarded failure", std::function<void(std::string)>(HandleRewardedFailedToLoad));
    events.opening = OnMain<RewardedAd>(ad, member, "rewarded opening", std::function<void()>([] {
                                            engine::Log::Info("HandleRewardedAdOpening event received");
                                        }));
    events.failedToShow = OnMain<RewardedAd, std::string>(
        ad, member, "rewarded show failure", std::function<void(std::string)>(HandleRewardedFailedToShow));
    events.closed =
        OnMain<RewardedAd>(ad, member, "rewarded closed", std::function<void()>(HandleRewardedClosed));
    // The contents of the reward are not used; the event only marks the video as earned, and the
    // completion waits for the close.
    events.earnedReward = OnMain<RewardedAd, Reward>(
        ad, member, "reward", std::function<void(Reward)>([](Reward) { S().hasGetReward = true; }));
    ad->SetEvents(std::move(events));
    ad->LoadAd(CreateAdRequest());
}

bool AdNetworkController::isRewardVideoReady() {
    auto& s = S();
    return s.rewardedAd && !s.rewardedShowing && s.rewardedAd->IsLoaded();
}

void AdNetworkController::ShowRewardedAd(std::function<void(bool)> a) {
    auto& s = S();
    if (!isRewardVideoReady()) {
        // A video already on screen keeps its own completion and earned flag.
        RequestAndLoadRewardedAd();
        return;
    }
    s.hasGetReward = false;
    // The handlers for a close and for a failed showing bring the banner back.
    HiddenBannerAd();
    Tongji::startTongjiEvent(tongji_events::kRewardVideoShow);
    ShowAttribution("rewarded");
    s.rewardAction = std::move(a);
    s.rewardedShowing = true;
    s.rewardedAd->Show();
}

void AdNetworkController::SetRewardedShowFailedListener(std::function<void(const std::string&)> listener) {
    S().rewardedShowFailed = std::move(listener);
}

void AdNetworkController::DeclareAdMarks(AdMarkTable& table) {
    using M = AdMethodAttribute::MethodType;
    using P = AdPropertyAttribute::MethodType;
    // Read once, when the marks are declared, so they keep this brand even if the setting changes
    // later.
    const std::string brand = Brand();
    table.Method({M::AdInit, brand, 0}, "AdNetworkController.Start", [] { Start(); });
    table.Method({M::BannerShow, brand, 0}, "AdNetworkController.ShowBannerAd", [] { ShowBannerAd(); });
    table.Method({M::BannerHide, brand, 0}, "AdNetworkController.HiddenBannerAd", [] { HiddenBannerAd(); });
    // A marked method takes no arguments, so a showing started through the table has no
    // completion; both show methods accept null for it.
    table.Method({M::FullscreenVideoShow, brand, 0}, "AdNetworkController.ShowInterstitialAd",
                 [] { ShowInterstitialAd(nullptr); });
    table.Method({M::RewardVideoShow, brand, 0}, "AdNetworkController.ShowRewardedAd",
                 [] { ShowRewardedAd(nullptr); });
    table.Property({P::FullscreenVideoReady, brand, 0}, "AdNetworkController.isInterstitialReady",
                   [] { return isInterstitialReady(); });
    table.Property({P::RewardVideoReady, brand, 0}, "AdNetworkController.isRewardVideoReady",
                   [] { return isRewardVideoReady(); });
}

std::int32_t AdNetworkController::InterstitialRetryTimes() {
    return S().InterstitialRetryTimes;
}
std::int32_t AdNetworkController::RewardRetryTimes() {
    return S().RewardRetryTimes;
}
bool AdNetworkController::HasGetReward() {
    return S().hasGetReward;
}
bool AdNetworkController::HasBanner() {
    return S().bannerView != nullptr;
}
double AdNetworkController::BannerRetryDelay() {
    return S().bannerRetryDelay;
}
bool AdNetworkController::IsRewardedShowing() {
    return S().rewardedShowing;
}

bool AdNetworkController::IsInterstitialShowing() {
    return S().interstitialShowing;
}

}  // namespace game
