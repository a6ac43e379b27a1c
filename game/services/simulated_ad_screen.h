#pragma once
// The simulated network's advertisements on screen: the banner strip at the bottom, and
// over everything the full-screen advertisement on show, a house advertisement for the
// game itself ("廣告") with, for an interstitial, the seconds before it may be closed,
// and for a rewarded video, what it pays (「看完影片可獲得 20 體力」, the offer of the
// screen that asked for it), a progress bar over its length and "已獲得獎勵" once the
// reward is earned. Its close button is the network's: an interstitial's appears when
// the countdown ends; a video's is there all along and forfeits the reward before the
// end. While a full-screen advertisement shows, it takes every tap.
//
// It shows the runtime's advertising service when that is the simulation.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class SimulatedAdNetwork;

class SimulatedAdScreen : public engine::Component {
  public:
    static constexpr const char* kInterstitialHeadline = "真相大白：三個章節的謎案，等你來破解";
    static constexpr const char* kVideoHeadline = "看完影片，獎勵就是你的";
    static constexpr const char* kRewardEarned = "已獲得獎勵";
    static constexpr const char* kCloseNow = "可以關閉了";

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::ui::Text> headline;
    engine::Ref<engine::ui::Text> status;
    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::ui::Image> progressFill;
    engine::Ref<engine::ui::Button> closeButton;

    // The video's headline: what it pays when the screen that offered it said so.
    static std::string VideoHeadline(const std::string& offer);
    // What the status line says for this state of the screen.
    static std::string StatusText(bool video, double elapsed, double duration, bool closable, bool earned);

  protected:
    void Awake() override;
    void LateUpdate() override;
    bool WantsUpdate() const override { return false; }
    bool WantsLateUpdate() const override { return true; }

  private:
    static constexpr float kBannerSlideSeconds = 0.25f;
    SimulatedAdNetwork* Network() const;
    void Refresh();
    void ShowBanner(bool shown);
    engine::tween::TweenHandle bannerSlide_;
    bool bannerArrived_ = false;
};

}  // namespace game
