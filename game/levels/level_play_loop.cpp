/*
 * Runs a level purely on messages, without a per-frame update. A ClickStep message leads to a
 * subscription on the tapped point, and that point's first pass calls OnFound, which closes the
 * stage or the whole level. The completed_ flag is set once and stops late messages from opening
 * the taps again.
 */
#include "game/levels/level_play_loop.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_step.h"
#include "game/persistence/player_data_mgr.h"
#include "game/levels/single_level_controller.h"
#include "game/startup/event_message.h"
#include "game/startup/game_enum.h"

namespace game {

namespace {
std::shared_ptr<LevelSceneInfo> CurrentLevel() {
    return std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
}
}  // namespace

void LevelPlayLoop::Start() {
    auto& broker = engine::rx::MessageBroker::Default();
    engine::Ref<LevelPlayLoop> self(this);
    // Taps open once the loading panel has gone.
    subscriptions_.Add(broker.Receive<LoadFinishMessage>().Subscribe([self](const LoadFinishMessage&) {
        if (self && !self->completed_) GlobalGameValue::canClick = true;
    }));
    subscriptions_.Add(broker.Receive<EventMessage>().Subscribe([self](const EventMessage& m) {
        LevelPlayLoop* loop = self.Get();
        if (!loop || m.messageType != EventMessageType::ClickStep) return;
        auto* point = m.PassingGameObject();
        auto* step = point ? point->GetComponent<LevelStep>() : nullptr;
        if (!step) return;
        // The tap alone does not count. The loop waits until the point reports itself passed, and
        // First ends the subscription after that one report.
        loop->subscriptions_.Add(step->OnPassStateChange()
                                     .Where([](const bool& passed) { return passed; })
                                     .First()
                                     .Subscribe([self](const bool&) {
                                         if (auto* l = self.Get()) l->OnFound();
                                     }));
    }));
}

void LevelPlayLoop::OnFound() {
    auto level = CurrentLevel();
    if (!level || !level->IsInitialized() || completed_) return;
    // Progress is both the count of finished stages and the number of the current one. With three
    // questions the stages are 0, 1 and 2, and the update that makes it 3 completes the level.
    const std::int32_t stage = level->Progress();
    bool stageDone = true;
    for (auto* s : SingleLevelController::Instance().steps())
        if (s->step == stage && !s->Passed()) stageDone = false;
    if (stageDone) level->UpdateProgress();
    if (level->Progress() >= static_cast<std::int32_t>(level->MlsIdList_Question.size())) {
        // Set before the calls below, so a load-finish message that follows from them cannot
        // reopen the taps.
        completed_ = true;
        GlobalGameValue::canClick = false;
        SingleLevelController::Instance().Clear();
        level->LevelComplete();
        // With player data loaded, the unlocking goes through the player's record; otherwise the
        // linked next level is unlocked directly.
        if (auto* player = PlayerDataMgr::Instance(); player && player->IsInitialized()) {
            player->unlockChapter(level->AsPlayerLevel());
            player->unlockNextLevel(level->AsPlayerLevel());
        } else if (level->nextLevelScene) {
            level->nextLevelScene->LevelUnlock();
        }
        SceneManagementSystem::completeLevel();
        engine::Log::Info("level '" + level->Name() + "' complete");
        return;
    }
    GlobalGameValue::canClick = true;
}

void LevelPlayLoop::OnDestroy() { subscriptions_.Dispose(); }

}  // namespace game
