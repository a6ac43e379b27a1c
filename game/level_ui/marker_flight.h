#pragma once
// The marker that flies from a found thing to where the find is shown (its cell, the
// progress point, a puzzle-piece icon). One flies at a time: a new flight lands the
// one in the air first, so no find is lost; with nothing to fly from or to the
// landing runs at once.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

class MarkerFlight {
  public:
    static constexpr float kSeconds = 1.f;

    void Fly(engine::GameObject* marker, engine::GameObject* start, engine::GameObject* end,
             engine::GameObject* parent, std::function<void()> landing);
    bool Flying() const { return tween_.IsActive(); }
    void Kill() { tween_.Kill(); }

  private:
    engine::tween::TweenHandle tween_;
    std::function<void()> landing_;
};

}  // namespace game
