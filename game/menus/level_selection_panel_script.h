#pragma once
// The level selection: the level strip, and below it the current card's number, title
// and energy cost with either the start button (its video badge shows when energy is
// short) or, for a locked level past its chapter's special-unlock threshold, the two
// unlock buttons (a rewarded video, or 4 puzzle pieces). The home button leads back to
// the home scene.
//
// Starting a level checks the network alert, refuses a locked level ("關卡未解鎖"),
// and charges the level's own cost (20 new, 5 played) through the catalogue's entry
// path; short of energy it offers a rewarded video that enters without charging.
//
// Content: { "type": "LevelSelectionPanelScript", "defaultActive": true,
//   "targetType": "LevelSelectionPanel", "scroller": ..., "tillte": ..., "NowIndex": ...,
//   "Cost": ..., "levelLock": ..., "levelUnlock": ..., "moreGameButton": ..., "adIcon": ...,
//   "startButton": ..., "startLockedLook": ..., "watchAdUnlockButton": ...,
//   "usePingtuUnlockButton": ... }
// `startLockedLook` (optional) is drawn over the start button while the current case is
// locked (below the special-unlock threshold): a shut look with a padlock.

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/seletection_scroll_view.h"
#include "game/panels/common_panel_script.h"

namespace game {

class LevelSelectionPanelScript : public CommonPanelScript {
  public:
    static constexpr std::int32_t kUnlockPieces = 4;

    engine::Ref<SeletectionScrollView> scroller;
    engine::Ref<engine::ui::Text> tillte;
    engine::Ref<engine::ui::Text> NowIndex;
    engine::Ref<engine::ui::Text> Cost;
    engine::Ref<engine::GameObject> levelLock;
    engine::Ref<engine::GameObject> levelUnlock;
    engine::Ref<engine::ui::Button> moreGameButton;
    engine::Ref<engine::GameObject> adIcon;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::GameObject> startLockedLook;
    engine::Ref<engine::ui::Button> watchAdUnlockButton;
    engine::Ref<engine::ui::Button> usePingtuUnlockButton;

    const std::shared_ptr<LevelSelectionInfo>& currentSceneInfo() const { return currentSceneInfo_; }

    void UpdataStarLevel(const std::shared_ptr<LevelSelectionInfo>& info);
    void startGame();
    void clickWatchAdUnlock();
    void clickUsePingtuUnlock();

    void Initialize() override;

  private:
    void Unlocked();
    std::shared_ptr<LevelSelectionInfo> currentSceneInfo_;
};

}  // namespace game
