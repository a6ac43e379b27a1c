/*
 * Answers the tip button of the level interface and runs the marker that points at a clue. A press
 * is either handed to a separate panel, paid with an owned tip, or offered against a rewarded
 * video. The marker ties together the tip effect, the camera and the session's showing-tip flag,
 * which blocks further presses until EndMarker clears it.
 */
#include "game/level_ui/level_tips.h"

#include "game/panels/gain_moments.h"

#include <string>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/tip_item_effect.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/single_level_controller.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/video_offer.h"
#include "game/startup/message_faces.h"

namespace game {

namespace {

void Publish(EventMessage m) {
    engine::rx::MessageBroker::Default().Publish(m);
}

}  // namespace

void LevelTips::OnTipsButton() {
    LevelSession& session = LevelSession::Current();
    if (!session.CanClick() || session.IsShowingTip() || !root_.currentLevelSceneInfo) return;
    LevelSceneInfo& level = *root_.currentLevelSceneInfo;
    // Progress must index an existing question: with 3 questions, 0 to 2 pass and 3 is refused.
    // The negative test precedes the cast, which would turn -1 into a huge number.
    if (level.Progress() < 0 || static_cast<std::size_t>(level.Progress()) >= root_.QuestionCount()) return;
    Publish(TipUsed::Make());
    // These two kinds only open the panel; no tip is spent here.
    if (level.kestType == GameEnum::KestType::KestT || level.kestType == GameEnum::KestType::KestE) {
        Publish(PanelRequest::Open(PanelType::InLevelKantishi));
        return;
    }
    auto* player = PlayerDataMgr::Instance();
    // Asks whether one tip can be taken before taking it. Without player data the video is
    // offered.
    if (player && player->canChangeTishi(-1)) {
        player->AddTip(-1);
        ShowCurrent();
        return;
    }
    // The video's callback runs later, when the interface may be gone, so it holds a checked
    // reference instead of this.
    engine::Ref<LevelUiRootScript> root(&root_);
    AdvertismentManager::ShowRV(
        [root] {
            auto* tipsButton = root.Get() ? root.Get()->btnTips.Get() : nullptr;
            GainMoments::Grant(GainKind::Tip, tipsButton ? &tipsButton->gameObject() : nullptr, [] {
                if (auto* player = PlayerDataMgr::Instance())
                    player->AddTip(LevelUiRootScript::kKestUTipReward);
            });
            if (auto* ui = root.Get()) ui->showCurrentTips();
        },
        "关卡页面", "看答案" + Name(level.kestType), video_offer::Tips(LevelUiRootScript::kKestUTipReward));
}

void LevelTips::ShowCurrent() {
    auto& steps = SingleLevelController::Instance().steps();
    engine::Log::Info("showCurrentTips: " + std::to_string(steps.size()) + " clue points");
    const std::int32_t i = SingleLevelController::Instance().tipindex();
    // An index outside the steps, or an empty slot, shows nothing and leaves the session flag
    // untouched.
    if (i < 0 || static_cast<std::size_t>(i) >= steps.size() || !steps[i]) return;
    Show(*steps[i]);
}

void LevelTips::Show(LevelStep& step) {
    LevelSession::Current().SetShowingTip(true);
    if (auto* tip = EffecterManager::GetEffect<TipItemEffect>()) tip->Show(step.gameObject());
    if (auto* camera = CameraController::Instance())
        camera->MoveCamToTarget(step.gameObject().WorldPosition());
}

// Undoes Show part by part. The flag is cleared even when the effect or camera is absent, so the
// tip button works again.
void LevelTips::EndMarker() {
    LevelSession::Current().SetShowingTip(false);
    if (auto* tip = EffecterManager::GetEffect<TipItemEffect>()) tip->Stop();
    if (auto* camera = CameraController::Instance()) camera->ScaleToStartSize();
}

}  // namespace game
