#pragma once
// The resource bar at the top of the level selection: tips, puzzle pieces and energy,
// the time until energy is full, reminders for low energy and for an unclaimed daily
// reward, a no-network warning, and buttons for the settings, the energy shop, the
// daily sign-in and rewarded videos for tips, pieces or energy (each reward granted only
// when its video was watched).
//
// Content: { "type": "TopUIScipts", "setting": ..., "sginup": ..., "tipsCount": ...,
//   "PuzzleCount": ..., "EnergeCount": ..., "ReFullText": ..., "qiandaoTintObj": ...,
//   "tiliTintObj": ..., "noNetworkObj": ..., "adTishiButton": ..., "adPingtuButton": ...,
//   "adTiliButton": ..., "tiliShopButton": ... }
// noNetworkObj's TweenAnimation (if any) plays while the warning shows.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/panels/gain_moments.h"
#include "game/startup/scene_component_init.h"

namespace game {

class TopUIScipts : public SceneComponent_Init {
  public:
    static constexpr std::int32_t kLowEnerge = 40;
    static constexpr const char* kFullText = "已恢复满";
    static constexpr const char* kNoClockText = "正在恢復體力";
    static constexpr const char* kRemainSuffix = "恢复满";

    engine::Ref<engine::ui::Button> setting;
    engine::Ref<engine::ui::Button> sginup;
    engine::Ref<engine::ui::Text> tipsCount;
    engine::Ref<engine::ui::Text> PuzzleCount;
    engine::Ref<engine::ui::Text> EnergeCount;
    engine::Ref<engine::ui::Text> ReFullText;
    engine::Ref<engine::GameObject> qiandaoTintObj;
    engine::Ref<engine::GameObject> tiliTintObj;
    engine::Ref<engine::GameObject> noNetworkObj;
    engine::Ref<engine::ui::Button> adTishiButton;
    engine::Ref<engine::ui::Button> adPingtuButton;
    engine::Ref<engine::ui::Button> adTiliButton;
    engine::Ref<engine::ui::Button> tiliShopButton;

    void clickAdGetTishi();
    void clickAdGetPingtu();
    void clickAdGetTili();
    void clickTiliShop();
    void clickSignShop();
    void clickSetting();

    // " 01: 02: 05恢复满" for 3725 seconds: hours, minutes and seconds, each after a space
    // and with at least two digits.
    static std::string RemainText(std::int64_t seconds);

    void Initialize() override;
    // The once-a-second refresh (public for tests).
    void Tick();
    void CheckQiandao();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void ShowCounts();
    void ShowNetwork(bool online);

    bool initialized_ = false;
    engine::rx::Disposable network_;
    engine::rx::Disposable qiandaoTimer_;
    // The three counts as gains show them (they count up when a gain lands).
    std::unique_ptr<GainCounter> energeCounter_;
    std::unique_ptr<GainCounter> tipCounter_;
    std::unique_ptr<GainCounter> puzzleCounter_;
};

}  // namespace game
