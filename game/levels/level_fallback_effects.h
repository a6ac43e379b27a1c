#pragma once
// The level's effects: the effect kinds of the level scene's effect manager (found clue,
// wrong tap with its sound and vibration, tip marker, talk bubble), and, where a scene
// has no effect manager, the level's own simple marks (a ring that grows over a found
// clue point, a cross where a wrong tap landed, a vibration), which complete the same
// way, so the level plays the same.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/rx/observable.h"

namespace game {

struct LevelFallbackEffects {
    using Done = engine::rx::Observable<engine::rx::Unit>;
    static constexpr float kFindSeconds = 0.6f;
    static constexpr float kWrongSeconds = 0.6f;
    static constexpr int kSortingOrder = 6000;

    // The found-clue effect on a clue point; completes when it has played.
    static Done ShowFindItem(engine::GameObject& target, engine::Vec3 scale);
    static void StopFindItem(engine::GameObject& target);
    // The wrong-tap effect under `parent` at a world point; completes when it has played.
    static Done ShowWrong(engine::GameObject& parent, engine::Vec3 world, float radius, bool random);
    // The tip marker on a target.
    static void ShowTip(engine::GameObject& target);
    // A talk bubble at a world point; completes when it has gone.
    static Done ShowTalk(engine::Vec3 world, const std::string& text, float duration, bool isLeft,
                         bool isDown);
    // A short vibration (a wrong tap).
    static void Vibrate();
};

// Counts of what the level asked for, for the state report and tests.
struct LevelRequestCounts {
    int findEffects = 0;
    int wrongEffects = 0;
    static LevelRequestCounts& Current();
};

}  // namespace game
