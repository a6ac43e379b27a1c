#pragma once
// The level's effects: the effect kinds of the level scene's effect manager (found clue,
// wrong tap with its sound and vibration, tip marker, talk bubble), and, where a scene
// has no effect manager, the level's own simple marks (a ring that grows over a found
// clue point, a cross where a wrong tap landed, a vibration), which complete the same
// way, so the level plays the same.

#include "game/levels/levels_runtime.h"

namespace game {

struct LevelFallbackEffects {
    static constexpr float kFindSeconds = 0.6f;
    static constexpr float kWrongSeconds = 0.6f;
    static constexpr int kSortingOrder = 6000;
    // Fills the hooks that nothing has filled.
    static void Install(LevelHooks& hooks);
};

// Counts of what the level asked for, for the state report and tests.
struct LevelRequestCounts {
    int findEffects = 0;
    int wrongEffects = 0;
    static LevelRequestCounts& Current();
};

}  // namespace game
