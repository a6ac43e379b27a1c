/*
 * Routes the game's advertising calls to the marked network members or straight to
 * AdNetworkController, and guards the callbacks that come back. Init copies the mark tables into
 * per-runtime state; until then marked calls do nothing and readiness reads as false. Rewarded
 * videos pass from ShowRV to the controller, whose callback grants the reward. Interstitials pass
 * through ShowFV, where the companion has a say first, and the continuation can then be reached
 * from two sides, so it is wrapped to run once.
 */
#include "game/services/advertisment_manager.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/services/ad_network_controller.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/tongji.h"

namespace game {
namespace {

using MethodType = AdMethodAttribute::MethodType;
using PropertyType = AdPropertyAttribute::MethodType;

// An unset table means Init has not run, which is different from a table with no entries.
// interAdAction is the continuation closeInterAd may run, and offeredReward keeps the latest
// ShowRV offer, even when no video was ready.
struct FacadeState {
    std::optional<std::vector<MarkedMethod>> adMethodsDic;
    std::optional<std::vector<MarkedProperty>> adPropertiesDic;
    std::function<void()> interAdAction;
    std::string offeredReward;
};

FacadeState& S() {
    return engine::Runtime::Current().Service<FacadeState>();
}

// Runs the marked methods of one kind; a throwing one is logged with its brand and the
// operation's message, and the next is tried. `stopAfterFirst`: stop at the first that
// did not throw.
void InvokeMarked(MethodType type, const char* message, bool stopAfterFirst) {
    auto& s = S();
    if (!s.adMethodsDic) return;
    const auto methods = *s.adMethodsDic;  // a method may change the tables
    for (const auto& m : methods) {
        if (m.mark.Type() != type) continue;
        try {
            m.invoke();
            if (stopAfterFirst) return;
        } catch (const std::exception& e) {
            engine::Log::Error(m.mark.Brand() + message + " (" + m.member + ": " + e.what() + ")");
        }
    }
}

// One ready network is enough. A property that throws counts as not ready and the search goes on,
// so a broken network cannot hide a working one.
bool AnyReady(PropertyType type) {
    auto& s = S();
    if (!s.adPropertiesDic) return false;
    for (const auto& p : *s.adPropertiesDic) {
        if (p.mark.Type() != type) continue;
        try {
            if (p.read()) return true;
        } catch (const std::exception& e) {
            engine::Log::Error(p.mark.Brand() + " " + p.member + " cannot be read: " + e.what());
        }
    }
    return false;
}

void ShowNoVideo() {
    // The message box may not exist in the current scene, in which case the notice goes to the
    // log.
    auto* box = TextTipPlaneScript::Instance();
    if (!box) {
        engine::Log::Warning(std::string("no message box to say ") + AdvertismentManager::kNoVideoTitle);
        return;
    }
    TextTipPlaneScript::CellInfo info;
    info.tittle = AdvertismentManager::kNoVideoTitle;
    info.message = AdvertismentManager::kNoVideoMessage;
    box->show(std::move(info));
}

// An action that runs at most once, whichever path reaches it first.
std::function<void()> Once(std::function<void()> action) {
    // An empty action stays an empty function, so RunGuarded can still recognise it and skip it.
    if (!action) return nullptr;
    // Copies of a std::function copy their captures, so the action sits behind a shared pointer:
    // running one copy spends it for all the others.
    auto held = std::make_shared<std::function<void()>>(std::move(action));
    return [held] {
        if (!*held) return;
        // The action is taken out and the slot cleared before it runs, so a call that arrives from
        // inside the action finds nothing left to do.
        auto run = std::move(*held);
        *held = nullptr;
        run();
    };
}

// Keeps an exception from a caller's action from travelling up into the advertising callback that
// triggered it.
void RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

void AdvertismentManager::Init() {
    auto& s = S();
    // The filled method table doubles as the initialized flag, so a second call neither starts the
    // networks nor registers the listener again.
    if (s.adMethodsDic) {
        engine::Log::Warning("AdvertismentManager.Init called again; ignored");
        return;
    }
    Tongji::initTongji();
    const auto& table = AdMarkTable::Current();
    s.adMethodsDic = table.Methods();
    engine::Log::Info("adMethodsDic=" + MethodTableText());
    s.adPropertiesDic = table.Properties();
    // A video that was ready but could not play: the player is told, as for no video.
    AdNetworkController::SetRewardedShowFailedListener([](const std::string&) { ShowNoVideo(); });
    // The tables and the failure listener have to be in place by now: InvokeMarked returns
    // silently without a table, and starting a network may already load advertisements. InitNative
    // is not part of this sequence.
    InitSDK();
    InitRV();
    InitFV();
    InitBanner();
}

bool AdvertismentManager::IsInitialized() {
    return S().adMethodsDic.has_value();
}

std::string AdvertismentManager::MethodTableText() {
    auto& s = S();
    if (!s.adMethodsDic) return "null";
    std::string out = "{";
    // The opening brace alone has size 1, so the separator is added from the second entry on. Two
    // entries give "{A: x, B: y}", an empty table "{}".
    for (const auto& m : *s.adMethodsDic)
        out += (out.size() > 1 ? ", " : "") + m.mark.ToString() + ": " + m.member;
    return out + "}";
}

void AdvertismentManager::InitSDK() {
    InvokeMarked(MethodType::AdInit, " 广告SDK初始化失败", false);
}
void AdvertismentManager::InitRV() {
    InvokeMarked(MethodType::RewardVideoInit, " 广告RV初始化失败", false);
}
void AdvertismentManager::InitFV() {
    InvokeMarked(MethodType::FullscreenVideoInit, " 广告FV初始化失败", false);
}
void AdvertismentManager::InitBanner() {
    InvokeMarked(MethodType::BannerInit, " 广告Banner初始化失败", false);
}
void AdvertismentManager::InitNative() {
    InvokeMarked(MethodType::NativeInit, " 广告Native初始化失败", false);
}
// Stops at the first network that does not throw, so one banner is requested, whereas HideBanner
// goes through all of them.
void AdvertismentManager::ShowBanner() {
    InvokeMarked(MethodType::BannerShow, " 广告Banner展示失败", true);
}
void AdvertismentManager::HideBanner() {
    InvokeMarked(MethodType::BannerHide, " 广告Banner隐藏失败", false);
}

bool AdvertismentManager::RVReady() {
    return AnyReady(PropertyType::RewardVideoReady);
}
bool AdvertismentManager::FVReady() {
    return AnyReady(PropertyType::FullscreenVideoReady);
}

bool AdvertismentManager::ShowRV(std::function<void()> onReward, const std::string& ad_position_type,
                                 const std::string& ad_position, const std::string& offer) {
    S().offeredReward = offer;
    const auto params = tongji_events::RewardVideoParams(ad_position_type, ad_position);
    Tongji::startTongjiWithParams(tongji_events::kAdButtonClick, params);
    const bool ready = RVReady();
    if (ready) {
        Tongji::startTongjiWithParams(tongji_events::kRewardVideoShowStart, params);
    } else {
        ShowNoVideo();
    }
    // Called even when nothing is ready, because the controller then starts a load for a later
    // attempt and drops this callback. The pacing interval is changed before the reward runs, so a
    // throwing reward cannot prevent it.
    AdNetworkController::ShowRewardedAd([onReward](bool earned) {
        if (!earned) return;
        GetAwardByRewardVideo::ChangeIntervalTimeByRewardVide();
        RunGuarded(onReward, "reward");
    });
    return ready;
}

std::string AdvertismentManager::OfferedReward() {
    return S().offeredReward;
}

void AdvertismentManager::ShowFV(std::function<void()> aa) {
    auto once = Once(std::move(aa));
    // Stored before the companion is asked, so that closeInterAd finds the continuation even if
    // the companion reports back during that call.
    S().interAdAction = once;
    auto* bridge = DorvHuTuiSDK::instance();
    // True means the game should show its own interstitial. Without a bridge, or on false, the
    // continuation runs at once, and a later closeInterAd finds it already spent.
    const bool ownInterstitial = bridge && bridge->showFullScreenAD(FVReady());
    if (ownInterstitial) {
        AdNetworkController::ShowInterstitialAd([once] { RunGuarded(once, "interstitial continuation"); });
    } else {
        RunGuarded(once, "interstitial continuation");
    }
}

void AdvertismentManager::closeInterAd() {
    // Emptied before the action runs, since the action may lead to another ShowFV whose new
    // continuation would otherwise be erased.
    auto action = std::move(S().interAdAction);
    S().interAdAction = nullptr;
    RunGuarded(action, "interstitial continuation");
}

}  // namespace game
