#pragma once
// The interface over a level while it is played, and the level's play loop.
//
// It shows the level's name and number, the question of the current stage, one
// progress point per question, the level's puzzle-piece icons, the clue cells of the
// stage (a picture per point, or a name per clue tag with how many are left), the
// player's energy and tips, and the buttons (back, tips, energy, videos for energy and
// tips) with a no-network warning.
//
// The loop: the clue points of each stage announce themselves when their stage becomes
// current; the interface prepares the cells and counts the finds. Each find flies a
// marker to its cell (or to the progress point), after which the progress point and the
// question are brought up to date and taps open again. When every point of a stage is
// found the level's progress goes up (possibly with an interstitial, as the pacing
// decides), which starts the next stage; after the last one the closing talk runs and
// the level completes: it is Complete, the next level and chapters unlock, and the
// finished panel is asked for.
//
// The level always stays playable: whatever fails on the way (a marker with nowhere to
// go, an effect that showed nothing, a talk with nothing to say), taps open again and
// the stage goes on, and the level completes exactly once. Taps (GlobalGameValue) are
// closed when a level's interface appears and when it goes.
//
// The talk box of the level (TalkPlayback) and the tip marker belong to it too: the
// opening talk starts when the level start panel has closed and its end types the first
// question and opens the taps.
//
// Its parts, one concern each: StageLoop (stages and their finds counted), ClueTray (the
// cells), MarkerFlight (the find marker), LevelTips (the tips button and marker),
// TalkPlayback with LevelTalkBubbles (the talk), NetworkWarning. This class keeps the
// template's fields, the buttons, the counts shown and the glue between the parts.
//
// Content: the template LevelUI (content/templates/level_ui/), placed in every level's
// scene; its cells, progress point and piece icon are templates of their own
// (imgCellPrefab, tagCellPrefab, progressPointPrefab, pulzzIconPrefab), copied as
// stages need them.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level_ui/clue_tray.h"
#include "game/level_ui/image_cell_script.h"
#include "game/level_ui/left_hand_bar.h"
#include "game/level_ui/level_tips.h"
#include "game/level_ui/marker_flight.h"
#include "game/level_ui/network_warning.h"
#include "game/level_ui/progress_cell_controller.h"
#include "game/level_ui/stage_loop.h"
#include "game/level_ui/tag_ui_cell_script.h"
#include "game/level_ui/talk_playback.h"
#include "game/level_ui/talk_portraits.h"
#include "game/localization/text_mls_provider.h"
#include "game/panels/common_panel_script.h"
#include "game/panels/gain_moments.h"

namespace game {

class LevelSceneInfo;
class LevelStep;
struct PieceCollected;
struct StepClick;

class LevelUiRootScript : public CommonPanelScript {
  public:
    using TalkDialog = game::TalkDialog;
    static constexpr float kTrailSeconds = MarkerFlight::kSeconds;
    static constexpr float kQuestionSecondsPerCharacter = 0.1f;
    static constexpr double kFinishTalkDelaySeconds = 1.0;
    static constexpr double kBackLeaveDelaySeconds = 0.3;
    static constexpr std::int32_t kGetEnergyReward = 20;
    static constexpr std::int32_t kGetTipReward = 3;
    static constexpr std::int32_t kKestUTipReward = 1;
    static constexpr std::int32_t kShowGetEnergyBelow = 20;
    static constexpr std::int32_t kShowGetTipBelow = 2;

    // ---- template
    engine::Ref<engine::GameObject> questionRoot;
    engine::Ref<engine::GameObject> findItemTrail;
    engine::Ref<engine::ui::Image> imageMask;
    engine::Ref<engine::ui::RectTransform> rTransTopRoot;
    engine::Ref<engine::ui::RectTransform> rTransBottomRoot;
    engine::Ref<engine::ui::RectTransform> rTransLevelMaskRoot;
    engine::Ref<engine::ui::RectTransform> rTransMask;
    engine::Ref<TextMlsProvider> questionText;
    engine::Ref<TagUiCellScript> tagCell;
    engine::Ref<ImageCellScript> imgCell;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::ui::Button> btnTips;
    engine::Ref<engine::ui::Button> btnback;
    engine::Ref<engine::ui::Button> btnTili;
    engine::Ref<engine::ui::Button> btnClickQuestion;
    engine::Ref<engine::ui::Button> getTipButton;
    engine::Ref<engine::ui::Button> getEnergyButton;
    engine::Ref<engine::ui::Button> testButton;
    engine::Ref<engine::GameObject> ProgressRoot;
    engine::Ref<engine::GameObject> 碎片;
    engine::Ref<engine::ui::Text> levelTittle;
    TalkDialog talkDialog;
    // The speakers' portraits and the image that shows them beside the name (optional).
    std::vector<TalkPortrait> talkPortraits;
    engine::Ref<engine::ui::Image> talkPortrait;
    std::int64_t textAudioClipId = 0;
    engine::Ref<engine::GameObject> buttonRoot;
    engine::Ref<engine::GameObject> noNetworkObj;
    engine::Ref<engine::ui::Text> energyText;
    engine::Ref<engine::ui::Text> tishiText;
    engine::Ref<engine::GameObject> notishiImage;
    engine::resources::AssetRef<engine::resources::TemplateAsset> imgCellPrefab;
    engine::resources::AssetRef<engine::resources::TemplateAsset> tagCellPrefab;
    engine::resources::AssetRef<engine::resources::TemplateAsset> progressPointPrefab;
    engine::resources::AssetRef<engine::resources::TemplateAsset> pulzzIconPrefab;

    // ---- run time
    engine::Ref<engine::ui::Text> texTitleQuestion;
    std::vector<engine::Ref<TagUiCellScript>> _tagList;
    std::vector<engine::Ref<ImageCellScript>> _imgList;
    engine::tween::TweenHandle texTwnr;
    std::int32_t clickQuestion = 0;
    std::shared_ptr<LevelSceneInfo> currentLevelSceneInfo;
    std::vector<engine::Ref<LevelStep>> currentLevelStepList;

    // The interface of the level on screen (null between levels).
    static LevelUiRootScript* Current();

    // ---- the play loop and the display
    void ScreenFit();
    // The bottom bar's buttons follow the left-hand setting.
    void TrackBottomBar();
    void ButtonListener();
    void ShowTipAndEnergyText();
    void ShowGetTipAndEnergyButton();
    void ListenLevelStepClick();
    void CheckLevelPointType();
    void MoveTrail(engine::GameObject* start, engine::GameObject* end, engine::GameObject* parent,
                   std::function<void()> callBack);
    void ChangeProgressPoint();
    void clickYijianTongguanTest();
    void ShowDialogTest();

    // ---- talk and tips (the box is `talk`)
    void UpdataTalkList(const std::vector<TalkLine>& lines);
    void ShowTalk(std::function<void()> callback);
    void ShowStartTalk();
    void ShowFinishTalk();
    void CloseTalkDialog();
    void showCurrentTips();
    void ShowTips(LevelStep& step);
    TalkPlayback& talk() { return talk_; }
    // The talk for the state report: running, typing, the line and page, the page and what shows.
    nlohmann::json TalkStateJson() const;
    const TalkPortraits& portraits() const { return portraits_; }
    LevelTips& tips() { return tips_; }

    // ---- inspection (tests, the state report)
    const std::vector<engine::Ref<ProgressCellController>>& ProgressPoints() const { return progressPoints_; }
    const std::vector<engine::Ref<engine::GameObject>>& PieceIcons() const { return pieceIcons_; }
    const LeftHandBar& LeftHand() const { return leftHand_; }
    int StagesStarted() const { return stages_.StagesStarted(); }
    std::int32_t CorrectCount() const { return stages_.CorrectCount(); }
    bool LevelCompleted() const { return completed_; }
    int CompletionCount() const { return completions_; }
    bool TrailFlying() const { return flight_.Flying(); }
    bool IsTutorial() const;
    std::string QuestionShown() const;
    // The questions of the level on screen (0 between levels).
    std::size_t QuestionCount() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void SetupLevelDisplay();
    void MakeProgressPoints();
    void MakePieceIcons();
    void SetupTutorial();
    void OnClickStep(const StepClick& click);
    void OnClickPinTu(const PieceCollected& collected);
    void TypeQuestion(std::size_t index);
    void OnStartTalkEnded();
    void ClickBack();
    void RefreshCounts();
    void SetQuestionLineShown(bool shown);

    TalkPlayback talk_;
    TalkPortraits portraits_;
    StageLoop stages_{*this};
    ClueTray tray_{*this};
    LevelTips tips_{*this};
    MarkerFlight flight_;
    NetworkWarning networkWarning_{noNetworkObj};
    LeftHandBar leftHand_;
    std::vector<engine::Ref<ProgressCellController>> progressPoints_;
    std::vector<engine::Ref<engine::GameObject>> pieceIcons_;
    // The energy and tip counts as gains show them.
    std::unique_ptr<GainCounter> energyCounter_;
    std::unique_ptr<GainCounter> tipCounter_;
    engine::rx::Disposable refresh_;
    engine::rx::Disposable questionStart_;
    bool leaving_ = false;
    bool completed_ = false;
    int completions_ = 0;
};

}  // namespace game
