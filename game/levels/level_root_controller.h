#pragma once
// LevelRootController: the second root component of a level. When the level appears it
// sets every picture of the level to show only inside the sprite mask and gathers the
// puzzle pieces still to be taken.
//
// Content: { "type": "LevelRootController" }

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "game/startup/instance_slot.h"

namespace game {

class LevelStep;
class PuzzleController;

class LevelRootController : public engine::Component {
  public:
    struct LevelStepGroup {
        std::int32_t progress = 0;
        std::vector<LevelStep*> levelSteps;
    };

    static LevelRootController* Instance() { return InstanceSlot<LevelRootController>::Get(); }

    std::vector<PuzzleController*> puzzleControllers;
    std::vector<LevelStepGroup> levelStepGroup;

    bool HasPuzzle() const { return !puzzleControllers.empty(); }
    // The tip panel's puzzle hint: marks the first piece and flies the camera to it.
    void TipLevelPuzzle();
    void ShowInMask();
    void ShowNone();
    void GetAllLevelPuzzle();
    void GetAllLevelSteps();

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
};

}  // namespace game
