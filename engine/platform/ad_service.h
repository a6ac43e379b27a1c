#pragma once
// The device's advertising service, as the game drives it: start-up with a request
// configuration, a banner view, interstitials and rewarded videos, each loaded with a
// request, shown, and reporting what happened through its notifications.
//
// A service may deliver notifications on a thread of its own: whoever subscribes must
// hand them over to the main thread before touching the game. An object's notifications
// arrive in the order they happened.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

enum class BannerSize { AdaptiveSmart };
enum class BannerPosition { Bottom, Top };

struct Reward {
    std::string type;
    double amount = 0;
};

struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
};

struct InterstitialEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
    std::function<void(const std::string& message)> failedToShow;
};

struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> closed;
    std::function<void(const Reward& reward)> earnedReward;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetEvents(BannerEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void SetEvents(InterstitialEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void SetEvents(RewardedEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class AdService {
  public:
    virtual ~AdService() = default;
    // Whether the application pauses while a full-screen advertisement is on screen (only
    // some platforms honour it).
    virtual void SetAppPauseOnFullScreenAd(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // `done` gets each adapter's state once the service has started (any thread).
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, BannerSize size,
                                                         BannerPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

// The service of this device, if it has one (a runtime service).
class AdServiceSlot {
  public:
    static AdServiceSlot& Current();
    void Set(std::shared_ptr<AdService> service) { service_ = std::move(service); }
    AdService* Get() const { return service_.get(); }

  private:
    std::shared_ptr<AdService> service_;
};

}  // namespace engine::ads
