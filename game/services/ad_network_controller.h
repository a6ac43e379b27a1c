#pragma once
// The game's one advertising-network adapter: drives the device's advertising service
// (engine/platform/ad_service.h) for a banner, an interstitial and a rewarded video. It
// keeps at most one object of each format, reloads after each use, retries failed loads
// (full-screen formats a bounded number of times, the banner for ever with a growing
// pause), reports shown advertisements to analytics, and tells the companion about the
// banner.
//
// The service may notify on a thread of its own; every notification is handed over to
// the main thread before its handler runs. A notification of an object that has since
// been replaced is ignored.
//
// Static interface, state per runtime.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/ad_service.h"
#include "game/services/internal/ad_marks.h"

namespace game {

class AdNetworkController {
  public:
    static constexpr const char* kSimulatorDevice = "SIMULATOR";
    static constexpr double kBannerRetryFirstSeconds = 2.0;
    static constexpr double kBannerRetryLongestSeconds = 60.0;

    // Marked AdInit: configures and starts the service, then loads the three formats.
    static void Start();
    static engine::ads::AdRequest CreateAdRequest();

    static void ShowBannerAd();  // marked BannerShow
    static void RequestBannerAd();
    static void HiddenBannerAd();  // marked BannerHide

    static void RequestAndLoadInterstitialAd();
    static bool isInterstitialReady();  // marked FullscreenVideoReady
    // Marked FullscreenVideoShow. `aa` runs when the interstitial has closed, or at once
    // (and only then) when none is ready.
    static void ShowInterstitialAd(std::function<void()> aa);
    static void DestroyInterstitialAd();

    static void RequestAndLoadRewardedAd();
    static bool isRewardVideoReady();  // marked RewardVideoReady
    // Marked RewardVideoShow. `a` gets, once the video has closed, whether the viewer
    // earned the reward. When no video is loaded a load starts and `a` is never called;
    // when the video fails to show, `a` is dropped too.
    static void ShowRewardedAd(std::function<void(bool)> a);

    // Told when a rewarded video that was shown could not play (the facade says so).
    static void SetRewardedShowFailedListener(std::function<void(const std::string& message)> listener);

    // The network's short name (a setting), used in failure messages.
    static std::string Brand();
    static void DeclareAdMarks(AdMarkTable& table);

    // Inspection (tests, state report).
    static std::int32_t InterstitialRetryTimes();
    static std::int32_t RewardRetryTimes();
    static bool HasGetReward();
    static bool HasBanner();
    static double BannerRetryDelay();
    static bool IsRewardedShowing();
    static bool IsInterstitialShowing();
};

}  // namespace game
