#pragma once
// The level finished panel: over a completed level it first shows the pass panel (the
// level's picture, a doubled reward of 4 tips — free the first time, then through a
// rewarded video — and, 2 seconds later, the plain way on), then one of four next-level
// panels chosen by the next level and the player's energy:
//   体力充足  enough energy: enter the next level, paying that level's own cost;
//   体力不足  not enough: enter it after a rewarded video, without paying;
//   需要拼图  the next level is locked: unlock it with 4 pieces or a rewarded video, and
//            choose again;
//   最后一关  no next level: go home.
// Leaving (next level, back to the selection, home) asks the interstitial pacing first.
//
// The panel belongs to the level interface and may live across levels; the level it
// speaks of is bound each time it opens.
//
// Content: { "type": "LevelFinishedPanelScript", "defaultActive": false,
//   "targetType": "LevelFinishedPanel", "showBtnDelyTime": 2,
//   "passPanel": {"panelRoot", "levelImage", "doubuleButton", "singleButton"},
//   "enoughtPower" / "noPower": {"panelRoot", "levelIndex", "levelTitle", "levelImage",
//       "continueButton", "backButton"},
//   "noPic": {... the same, "usePicButton"}, "noLevel": {"panelRoot", "backButton"} }

#include <cstdint>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"

namespace game {

class LevelSceneInfo;

struct LevelPassPanel {
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::ui::Image> levelImage;
    engine::Ref<engine::ui::Button> doubuleButton;
    engine::Ref<engine::ui::Button> singleButton;
};

struct NextLevelPanelEnoughtPower {
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::ui::Text> levelIndex;
    engine::Ref<engine::ui::Text> levelTitle;
    engine::Ref<engine::ui::Image> levelImage;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Button> backButton;
};
struct NextLevelPanelNoPower : NextLevelPanelEnoughtPower {};
struct NextLevelPanelNoPic : NextLevelPanelEnoughtPower {
    engine::Ref<engine::ui::Button> usePicButton;
};
struct NextLevelPanelNoLevel {
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::ui::Button> backButton;
};

class LevelFinishedPanelScript : public CommonPanelScript {
  public:
    enum class PanelTypeLocal : std::int32_t { 体力充足 = 0, 体力不足 = 1, 需要拼图 = 2, 最后一关 = 3 };

    static constexpr const char* kFreeDoubleKey = "GetAwardEnterNextLevelKey";
    static constexpr std::int32_t kDoubleTips = 4;
    static constexpr std::int32_t kUnlockPieces = 4;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kEnterDelaySeconds = 0.3f;
    static constexpr float kOffStageX = 1000.f;

    LevelPassPanel passPanel;
    NextLevelPanelEnoughtPower enoughtPower;
    NextLevelPanelNoPower noPower;
    NextLevelPanelNoPic noPic;
    NextLevelPanelNoLevel noLevel;
    float showBtnDelyTime = 2.f;

    const std::shared_ptr<LevelSceneInfo>& info() const { return info_; }
    // The next-level panel on screen (none while the pass panel shows).
    std::optional<PanelTypeLocal> Shown() const { return shown_; }

    void GetAwardEnterNextLevel(bool getDouble);
    // Where the reward's icons start: the claim button.
    engine::GameObject* ClaimButtonObject();
    void ShowNewChapterWindow();
    void ChoiceNextPanel();
    void ShowPanel(PanelTypeLocal panelType);
    bool CheckPowerCount() const;
    bool CheckNeedPic() const { return false; }
    void EnterNextLevelWithVideo();
    void EnterNextLevelWithPic();

    void Initialize() override;

  protected:
    void preparePanel(const PanelRequest& request) override;

  private:
    void Bind();
    void BindLevel();
    void FillNext(NextLevelPanelEnoughtPower& panel);
    NextLevelPanelEnoughtPower* PanelOf(PanelTypeLocal type);
    engine::GameObject* RootOf(PanelTypeLocal type);
    void Place(engine::GameObject* root, float x, float alpha, bool animate);
    // The interstitial pacing of going home, then `then`.
    void Home(std::function<void()> then);
    // The pacing of going on, the loading look, and the next level 0.3 s later; `cost`
    // is charged when the next level's entry is taken.
    // Enters the next level through the level session (paid in energy unless a video paid).
    void GoToNextLevel(bool paidByVideo);
    void Leave();

    std::shared_ptr<LevelSceneInfo> info_;
    std::optional<PanelTypeLocal> shown_;
    bool leaving_ = false;
    bool goingHome_ = false;
    engine::rx::Disposable singleDelay_;
    engine::rx::Disposable backDelay_;
    engine::rx::Disposable enterDelay_;
};

// The offer to enter a level with a rewarded video when energy is short.
class AdNextPanel : public CommonPanelScript {
  public:
    engine::Ref<engine::ui::Button> watchButton;
    engine::Ref<engine::ui::Button> closeButton;

    void clickAd();
    void Initialize() override;
};

}  // namespace game
