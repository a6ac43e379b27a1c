#pragma once
// The desktop's advertising service: a simulated network that is part of the game. It
// fills requests at a configured rate after a configured delay, fails them with the
// configured messages (always while the device is offline), and shows its
// advertisements inside the game window: a full-screen house advertisement for the game
// ("廣告") with a countdown before it can be closed, a rewarded video with a progress bar
// whose close button forfeits the reward before the end, and a banner strip at the
// bottom. Nothing leaves the machine.
//
// Who closes a full-screen advertisement: the player, with its close button; in headless
// runs the viewer watches to the end and closes at once. A script steers the next one
// shown: filled (watched to the end and closed), skipped (closed before its end), failed
// (it cannot be shown). While such a result waits, requests of full-screen formats fill.
//
// Everything runs on the main thread on game time; notifications are delivered from the
// main thread, or from a notifier thread of its own when so configured (as a real
// service may), in the order they happened.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ad_service.h"
#include "engine/platform/settings.h"

namespace game {

class SimulatedAdNetwork : public engine::ads::AdService,
                           public std::enable_shared_from_this<SimulatedAdNetwork> {
  public:
    enum class Viewer { TapsClose, WatchesToEnd };
    enum class NextResult { Filled, Failed, Skipped };
    enum class Format { Banner, Interstitial, Rewarded };

    struct Options {
        double fillRate = 1.0;
        double bannerFillRate = 1.0;
        double loadSeconds = 1.0;
        double interstitialSeconds = 5.0;  // countdown before the close button appears
        double videoSeconds = 15.0;
        std::string noFillMessage = "No fill";
        std::string offlineMessage = "Network error: no connection";
        std::string showFailureMessage = "The advertisement could not be shown";
        std::uint32_t seed = 1;
        Viewer viewer = Viewer::TapsClose;
        bool notifyFromThread = false;
    };
    // "ads.simulation.*" of the settings; headless runs default to a viewer who watches.
    static Options OptionsFromSettings(const engine::Settings& settings, bool headless);

    // What is on screen, for the drawing and the state report.
    struct FullScreen {
        Format format = Format::Interstitial;
        double elapsed = 0;     // seconds since it opened
        double duration = 0;    // the countdown or the video's length
        bool closable = false;  // the close button is there
        bool rewardEarned = false;
        float Progress() const {
            return duration > 0 ? static_cast<float>(std::min(1.0, elapsed / duration)) : 1.f;
        }
    };

    explicit SimulatedAdNetwork(Options options);
    ~SimulatedAdNetwork() override;

    // The service interface.
    void SetAppPauseOnFullScreenAd(bool pause) override { pauseOnFullScreen_ = pause; }
    void SetRequestConfiguration(const engine::ads::RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const std::vector<engine::ads::AdapterStatus>&)> done) override;
    std::shared_ptr<engine::ads::BannerView> CreateBannerView(const std::string& unitId,
                                                              engine::ads::BannerSize size,
                                                              engine::ads::BannerPosition position) override;
    std::shared_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // Steering and the player's side.
    void SteerNext(NextResult result);
    size_t SteeredCount() const { return steered_.size(); }
    void TapClose();
    const FullScreen* OnScreen() const;
    bool BannerVisible() const;

    // Moves the simulation to game time `now` (a frame hook calls it).
    void Tick(double now);
    // Waits until notifications queued for the notifier thread have been delivered.
    void FlushNotifications();

    const engine::ads::RequestConfiguration& Configuration() const { return configuration_; }
    bool PausesOnFullScreen() const { return pauseOnFullScreen_; }
    int LoadsStarted(Format format) const;
    nlohmann::json StateJson() const;

    // Installs a simulation as this runtime's advertising service and hooks it into the
    // frame. Returns it.
    static std::shared_ptr<SimulatedAdNetwork> Install(Options options);

  private:
    class Ad;
    class Banner;
    class Interstitial;
    class Rewarded;

    void Notify(std::function<void()> notification);
    bool DrawFill(Format format);
    void StartLoad(Ad& ad);
    void Show(Ad& ad);
    void Close(Ad& ad);
    void Track(const std::shared_ptr<Ad>& ad);
    void NotifierLoop();

    Options options_;
    engine::ads::RequestConfiguration configuration_;
    bool pauseOnFullScreen_ = false;
    std::mt19937 random_;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::weak_ptr<Ad> onScreen_;
    FullScreen screen_;
    double openedAt_ = 0;
    std::deque<NextResult> steered_;
    std::optional<NextResult> screenResult_;  // the steering the ad on screen follows
    double now_ = 0;
    int loads_[3] = {0, 0, 0};
    int hook_ = 0;
    std::function<void(const std::vector<engine::ads::AdapterStatus>&)> initDone_;
    bool initPending_ = false;

    // The notifier thread (when configured).
    std::mutex notifyMutex_;
    std::condition_variable notifyWake_;
    std::condition_variable notifyIdle_;
    std::deque<std::function<void()>> notifications_;
    bool notifierBusy_ = false;
    bool stopNotifier_ = false;
    std::thread notifier_;
};

}  // namespace game
