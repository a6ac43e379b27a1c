#pragma once
// The level's own simple marks, used while no effect module is wired in: a ring that
// grows over a found clue point, a cross where a wrong tap landed. They play for the
// same time as the real effects and complete the same way, so the level plays the same.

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
    int vibrations = 0;
    int findEffects = 0;
    int wrongEffects = 0;
    static LevelRequestCounts& Current();
};

}  // namespace game
