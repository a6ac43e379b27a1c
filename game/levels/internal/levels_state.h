#pragma once
// Internal to the level module: what belongs to the current runtime.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace game {

class LevelSceneManager;
class SingleLevelController;

struct LevelsState {
    LevelsState();
    ~LevelsState();
    std::weak_ptr<LevelSceneManager> manager;
    std::unique_ptr<SingleLevelController> steps;
    // Drag state of the map (DragEventHandler).
    engine::Vec3 dragPosition;
    bool isInMapDragging = false;
    int activeDrags = 0;
    // The level whose map was placed last, and the scene-entry hook that takes it down
    // when another scene is entered.
    std::weak_ptr<class LevelSceneInfo> placedLevel;
    int entryCallback = 0;
    // The scene a level is left for (LevelSceneManager::SetLevelSelectionSceneName).
    std::string levelSelectionScene;

    static LevelsState& Current() { return engine::Runtime::Current().Service<LevelsState>(); }
};

}  // namespace game
