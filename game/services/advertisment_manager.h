#pragma once
// Every advertisement of the game goes through this facade: rewarded videos (watched by
// choice for a reward), interstitials (only through the pacing of GetAwardByRewardVideo)
// and the banner. It talks to no network itself: start-up, the banner and the readiness
// questions go to the members that network controllers mark (ad_marks.h); rewarded
// videos and interstitials go to AdNetworkController directly.
//
// The reward contract: ShowRV returns whether a video was ready; onReward runs later, on
// the main thread, exactly when a shown video closed after the viewer earned the reward,
// and never otherwise. Callers grant rewards only inside onReward.

#include <functional>
#include <string>

#include "game/services/internal/ad_marks.h"

namespace game {

class AdvertismentManager {
  public:
    static constexpr const char* kNoVideoTitle = "視頻播放失敗";
    static constexpr const char* kNoVideoMessage = "無視頻可播放，請稍後重試";

    // Once, after the first scene has loaded: analytics, the mark tables, the network.
    static void Init();
    static bool IsInitialized();

    // `offer` says what the video pays (video_offer.h); the video shows it while it plays.
    static bool ShowRV(std::function<void()> onReward, const std::string& ad_position_type,
                       const std::string& ad_position, const std::string& offer = {});
    // What the video being shown (or last asked for) pays, as its offer said; empty when
    // the caller said nothing.
    static std::string OfferedReward();
    // Only the pacing calls it. `aa` runs exactly once: when the interstitial closes, or
    // at once when none is shown.
    static void ShowFV(std::function<void()> aa);
    // The companion's own full-screen advertisement closed.
    static void closeInterAd();

    static void ShowBanner();
    static void HideBanner();
    static bool RVReady();
    static bool FVReady();

    static void InitSDK();
    static void InitRV();
    static void InitFV();
    static void InitBanner();
    static void InitNative();

    // The method table as logged at start-up ("adMethodsDic=" + this).
    static std::string MethodTableText();
};

}  // namespace game
