#pragma once
// The in-level tip panel (chapters KestT and KestE), opened by the level interface's tip
// button. It offers the text tip of the clue point the player is on, the answer (the
// tip marker on the next point), a rewarded video for two more tips, and a hint to the
// level's remaining puzzle pieces. Tips are spent here: one for the text, one for the
// answer; without tips either button plays a video first, and the tip it pays for is
// spent at once.
//
// The answer button closes the panel; once the close has begun it answers no more, so a
// double tap spends one tip for one marker.
//
// Content (on the panel's root, with the common panel fields):
//   { "type": "KanTishiPanel", "targetType": "InLevelKantishi", "defaultActive": false,
//     "text": "Window/TipBox/TipText", "textTips": "Window/Count/TipsCount",
//     "puzzleTipButton": "Window/Puzzle", "tishiBtnObj": "Window/TipBox/TishiBtnObj",
//     "kanTishiButton": "...", "kanDaanButton": "...", "watchAdButton": "...", "closeButton": "..." }

#include <cstdint>
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"
#include "game/panels/gain_moments.h"

namespace game {

class KanTishiPanel : public CommonPanelScript {
  public:
    enum class WatchADResult : std::int32_t {
        WatchADResultNone = 0,
        WatchADResultKanTishi = 1,
        WatchADResultKanDaan = 2,
    };
    static constexpr std::int32_t kVideoTips = 2;
    static constexpr const char* kNoPiecesLeft = "当前关卡碎片已找齐";

    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Text> textTips;
    engine::Ref<engine::ui::Button> puzzleTipButton;
    WatchADResult resultState = WatchADResult::WatchADResultNone;
    engine::Ref<engine::GameObject> tishiBtnObj;
    engine::Ref<engine::ui::Button> kanTishiButton;
    engine::Ref<engine::ui::Button> kanDaanButton;
    engine::Ref<engine::ui::Button> watchAdButton;
    engine::Ref<engine::ui::Button> closeButton;

    void clickKanTishi();
    void clickKanDaan();
    void clickWatchAd();
    void updateTips();
    bool IsClosing() const { return closing_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void preparePanel(const PanelRequest& request) override;

  private:
    void watchAdStarting();
    void ClickPuzzle();
    void BeginClose();

    bool closing_ = false;
    std::unique_ptr<GainCounter> tipCounter_;  // "x" and the tips, as gains show them
};

}  // namespace game
