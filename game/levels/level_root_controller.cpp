/*
 * Prepares the pictures and puzzle pieces of a level as its root wakes, and serves the puzzle hint
 * afterwards. Grouping the clue points is a separate call that Awake does not make. Both lists
 * hold raw pointers to components below this root, so they must not be used once those objects are
 * destroyed.
 */
#include "game/levels/level_root_controller.h"

#include "engine/render/sprite_renderer.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/puzzle_controller.h"
#include "game/startup/game_enum.h"

namespace game {

void LevelRootController::Awake() {
    InstanceSlot<LevelRootController>::Set(this);
    ShowInMask();
    GetAllLevelPuzzle();
}

void LevelRootController::OnDestroy() {
    puzzleControllers.clear();
}

void LevelRootController::ShowInMask() {
    // A renderer without a sprite is skipped and keeps its mask setting until this is called
    // again.
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->GetSprite()) r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
}

void LevelRootController::ShowNone() {
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->GetSprite()) r->SetMaskInteraction(engine::SpriteMaskInteraction::None);
}

void LevelRootController::GetAllLevelPuzzle() {
    puzzleControllers.clear();
    // InitState both prepares the piece and decides whether it is listed; a piece that answers
    // false is left out.
    for (auto* piece : gameObject().GetComponentsInChildren<PuzzleController>(true))
        if (piece->InitState()) puzzleControllers.push_back(piece);
}

void LevelRootController::GetAllLevelSteps() {
    levelStepGroup.clear();
    for (auto* s : gameObject().GetComponentsInChildren<LevelStep>(true)) {
        // Groups stand in the order their stage is first met, not sorted: steps 2, 0, 2 give a
        // group for 2 with two points, then one for 0.
        auto it = std::find_if(levelStepGroup.begin(), levelStepGroup.end(),
                               [&](const LevelStepGroup& g) { return g.progress == s->step; });
        if (it == levelStepGroup.end())
            levelStepGroup.push_back({s->step, {s}});
        else
            it->levelSteps.push_back(s);
    }
}

void LevelRootController::TipLevelPuzzle() {
    if (puzzleControllers.empty()) return;
    LevelSession::Current().SetShowingTip(true);
    engine::GameObject& piece = puzzleControllers.front()->gameObject();
    LevelFallbackEffects::ShowTip(piece);
    if (auto* camera = CameraController::Instance()) camera->MoveCamToTarget(piece.WorldPosition());
}

}  // namespace game
