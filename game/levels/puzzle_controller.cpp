/*
 * Handles a hidden puzzle piece: InitState() shows or hides it from its saved state, and a tap
 * credits the player and the level, then stores that it is gone.
 */
#include "game/levels/puzzle_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/persistence/player_data_mgr.h"
#include "game/startup/game_enum.h"
#include "game/startup/message_faces.h"

namespace game {

bool PuzzleController::InitState() {
    // True means still to take. Until this has run StillToTake() is false, so a tap does nothing.
    state_ = std::make_unique<SaveObject<bool>>(key, true, true);
    gameObject().SetActive(state_->Value());
    return state_->Value();
}

void PuzzleController::OnPointerClick(engine::PointerEventData&) {
    if (!LevelSession::Current().CanClick() || !StillToTake()) return;
    if (auto* root = LevelRootController::Instance()) {
        auto& list = root->puzzleControllers;
        // Drops only the pointer from the root's list; the object itself stays and is deactivated
        // below.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (auto* player = PlayerDataMgr::Instance(); player && player->IsInitialized())
        player->AddPuzzle(1);
    else
        engine::Log::Error("PuzzleController: no player data; the piece is counted for the level only");
    engine::rx::MessageBroker::Default().Publish(PieceCollected::Make(gameObject()));
    if (auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
        level && level->IsInitialized())
        level->GetPluzz();
    // Written last, so listeners to the message above still see StillToTake() as true.
    state_->SetValue(false, true);
    gameObject().SetActive(false);
}

}  // namespace game
