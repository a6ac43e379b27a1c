#pragma once
// What the level scene needs from the effect and vibration modules, as replaceable hooks
// of the current runtime. The game wires the
// effect and player-data modules in; until something is wired the level draws its own
// simple marks (game/levels/level_fallback_effects.h), so a level is always playable.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/rx/observable.h"

namespace game {

struct LevelHooks {
    using Done = engine::rx::Observable<engine::rx::Unit>;

    // The found-clue effect on a clue point; completes when it has played.
    std::function<Done(engine::GameObject& target, engine::Vec3 scale)> showFindItem;
    std::function<void(engine::GameObject& target)> stopFindItem;
    // The wrong-tap effect under `parent` at a world point; completes when it has played.
    std::function<Done(engine::GameObject& parent, engine::Vec3 world, float radius, bool random)> showWrong;
    // The tip marker on a target.
    std::function<void(engine::GameObject& target)> showTip;
    // A talk bubble at a world point; completes when it has gone.
    std::function<Done(engine::Vec3 world, const std::string& text, float duration, bool isLeft, bool isDown)>
        showTalk;
    // A short vibration (a wrong tap).
    std::function<void()> vibrate;

    // The hooks of the current runtime (the fallbacks until something replaces them).
    static LevelHooks& Current();
};

}  // namespace game
