/*
 * Drives level changes from a script by building steps that are polled until they stop returning
 * Running. Arguments are checked while a step is built, so a mistyped command throws ScriptError
 * before anything is touched. The level itself comes from the chapter's catalogue, and waiting
 * steps judge progress from the current scene and the map's presence. Entering and leaving carry a
 * deadline, while unlocking finishes as soon as the catalogue and a current scene exist.
 */
#include "app/level_commands.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/startup/event_message.h"
#include "game/startup/game_enum.h"

namespace app {

namespace {
constexpr double kTimeoutSeconds = 60.0;
// More levels than any chapter will have; a bigger number is a typing mistake.
constexpr std::int64_t kMostLevels = 10000;

// Compares the current scene by address, so another LevelSceneInfo with the same name doesn't
// count. The map root must also exist with a name that starts with "LevelMap_" and the level's
// name less its first six characters, and the camera must report gameplaying.
bool LevelOnScreen(const game::LevelSceneInfo& level) {
    auto* root = game::LevelPrefabAsset::Instance();
    auto* camera = game::CameraController::Instance();
    return root && root->gameObject().Name().rfind("LevelMap_" + level.Name().substr(6), 0) == 0 && camera &&
           camera->gameplaying() && game::SceneManagementSystem::CurrentScene().get() == &level;
}
}  // namespace

void RegisterLevelCommands(ScriptRunner& script) {
    script.Register("enter-level", [](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 2) throw ScriptError("usage: enter-level KestT|KestU|KestE NUMBER");
        auto kest = game::ParseKestType(c.args[0]);
        if (!kest) throw ScriptError("unknown chapter: " + c.args[0]);
        // The upper limit of 10000 fits an int, so the narrowing cast loses nothing.
        const int number =
            static_cast<int>(ParseScriptWholeNumber(c.args[1], "level number", 1, kMostLevels));
        // Shared by the step and, weakly, by the message callback. When the last copy of the step
        // goes, after success, failure or timeout alike, the destructor ends the subscription.
        struct State {
            std::shared_ptr<game::LevelSceneInfo> level;
            double deadline = 0;
            bool loaded = false;  // the loading panel has gone since the entry
            engine::rx::Disposable finished;
            ~State() { finished.Dispose(); }
        };
        auto st = std::make_shared<State>();
        // The clock starts when the step is built, so waiting for the home scene uses up part of
        // the same 60 seconds.
        st->deadline = engine::Time::Seconds() + kTimeoutSeconds;
        const game::GameEnum::KestType chapter = *kest;
        return [st, chapter, number]() -> StepResult {
            if (engine::Time::Seconds() > st->deadline) return StepResult::Fail("enter-level: timed out");
            // A set level marks the entry as done: later calls skip this block, so Enter runs once
            // per command.
            if (!st->level) {
                auto* catalogue = game::LevelSceneManager::Instance();
                // The game has started (the home scene entered) before a level may be.
                if (!catalogue || !game::SceneManagementSystem::CurrentScene()) return StepResult::Running();
                catalogue->LoadLevelSceneInfoList(chapter);
                // Numbers count from 1 and the catalogue from 0: with 12 enabled levels, 12 reads
                // index 11 and 13 fails here.
                if (number > catalogue->EnabledCount(chapter))
                    return StepResult::Fail("enter-level: chapter " + game::Name(chapter) + " has " +
                                            std::to_string(catalogue->EnabledCount(chapter)) + " levels");
                st->level = catalogue->LevelAt(chapter, number - 1);
                if (!st->level) return StepResult::Fail("enter-level: no such level");
                // State owns the subscription, which holds this callback. A shared pointer in the
                // callback would close a cycle, and State's destructor would never run.
                std::weak_ptr<State> weak = st;
                // Subscribed before Enter, so a load message sent during the entry is caught,
                // while those from earlier loads leave `loaded` false.
                st->finished =
                    engine::rx::MessageBroker::Default().Receive<game::LoadFinishMessage>().Subscribe(
                        [weak](const game::LoadFinishMessage&) {
                            if (auto s = weak.lock()) s->loaded = true;
                        });
                const auto result = game::LevelSession::Current().Enter(*st->level);
                if (!result.Entered())
                    return StepResult::Fail("enter-level: refused (" + game::Name(result.kind) +
                                            "): " + result.reason);
            }
            // Both are needed: the message alone doesn't say which level loaded, and the map alone
            // doesn't say that the loading has finished.
            return st->loaded && LevelOnScreen(*st->level) ? StepResult::Done() : StepResult::Running();
        };
    });
    script.Register("unlock-level", [](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 2) throw ScriptError("usage: unlock-level KestT|KestU|KestE NUMBER");
        auto kest = game::ParseKestType(c.args[0]);
        if (!kest) throw ScriptError("unknown chapter: " + c.args[0]);
        const int number =
            static_cast<int>(ParseScriptWholeNumber(c.args[1], "level number", 1, kMostLevels));
        const game::GameEnum::KestType chapter = *kest;
        return [chapter, number]() -> StepResult {
            auto* catalogue = game::LevelSceneManager::Instance();
            if (!catalogue || !game::SceneManagementSystem::CurrentScene()) return StepResult::Running();
            // Loaded before the lookup, so the command doesn't depend on enter-level having run
            // for this chapter.
            catalogue->LoadLevelSceneInfoList(chapter);
            auto level = catalogue->LevelAt(chapter, number - 1);
            if (!level) return StepResult::Fail("unlock-level: no such level");
            level->LevelUnlock();  // an open level stays as it is
            return StepResult::Done();
        };
    });
    script.Register("leave-level", [](const ScriptCommand& c) -> CommandStep {
        if (!c.args.empty()) throw ScriptError("usage: leave-level");
        // The cast gives null both when there is no current scene and when the scene isn't a
        // level, so either case throws at once.
        auto level =
            std::dynamic_pointer_cast<game::LevelSceneInfo>(game::SceneManagementSystem::CurrentScene());
        if (!level) throw ScriptError("leave-level: no level is on screen");
        // The exit is requested while the step is being built; the returned step only watches for
        // the map to go.
        level->ExitLevel();
        const double deadline = engine::Time::Seconds() + kTimeoutSeconds;
        return [deadline]() -> StepResult {
            if (engine::Time::Seconds() > deadline) return StepResult::Fail("leave-level: timed out");
            return game::LevelPrefabAsset::Instance() ? StepResult::Running() : StepResult::Done();
        };
    });
}

}  // namespace app
