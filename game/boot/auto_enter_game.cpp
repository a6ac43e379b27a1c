/*
 * Chooses a player's landing scene from two saved flags, testing for a first-time player before
 * the locked game panel, and reports the change that was accepted. The level catalogue and the
 * statistics must both be loaded before the call.
 */
#include "game/boot/auto_enter_game.h"

#include "engine/core/log.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/game_manager.h"
#include "game/levels/level_scene_manager.h"
#include "game/persistence/stats_manager.h"

namespace game {

AutoEnterGame::Outcome AutoEnterGame::EnterStartPanel() {
    auto* catalogue = LevelSceneManager::Instance();
    if (!catalogue || !StatsManager::IsInitialized()) {
        engine::Log::Error("AutoEnterGame: the catalogue or the statistics are not loaded yet");
        return Outcome::Nothing;
    }
    // This branch always returns, so a first-time player with no enabled level, or whose level
    // refuses entry, gets Nothing and does not fall through to level selection.
    if (StatsManager::FirstEnterGame()) {
        catalogue->LoadLevelSceneInfoList(GameEnum::KestType::KestE);
        // The first enabled level: a disabled first entry is never entered.
        auto first = catalogue->FirstLevel(GameEnum::KestType::KestE);
        if (!first) return Outcome::Nothing;
        return first->EnterLevel() ? Outcome::FirstLevel : Outcome::Nothing;
    }
    if (!StatsManager::UnlockGamePanel()) {
        catalogue->LoadLevelSceneInfoList(GameEnum::KestType::KestE);
        auto registry = GameManager::Main();
        if (registry &&
            SceneManagementSystem::EnterScene(registry->levelSelectionScene, LoadingPanelType::KestEk))
            return Outcome::LevelSelection;
    }
    return Outcome::Nothing;
}

}  // namespace game
