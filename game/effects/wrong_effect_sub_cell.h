#pragma once
// The answer to a tap that hits no clue: a ring drawn round the tap, then a cross whose
// two strokes fade in one after the other; with the wrong-tap sound and a short vibration.

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/observable.h"
#include "game/effects/pool_cell_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class WrongEffectSubCell : public PoolCellBase {
  public:
    static constexpr float kRingSeconds = 1.f;
    static constexpr float kStrokeSeconds = 0.3f;
    static constexpr double kShowSeconds = 2.0;
    static constexpr int kVibrationMilliseconds = 300;
    static constexpr int kVibrationAmplitude = 100;

    bool finish = false;
    engine::Ref<engine::SpriteRenderer> Circle;
    engine::Ref<engine::SpriteRenderer> X1;
    engine::Ref<engine::SpriteRenderer> X2;
    // A thicker ring with an opaque dark edge, drawn with the ring when bold marks are on.
    engine::Ref<engine::SpriteRenderer> boldRing;

    // Shows at `pos` under `parent`, scaled `radiu`; back in the pool when it completes (2 s).
    engine::rx::Observable<engine::rx::Unit> Show(engine::GameObject* parent, engine::Vec3 pos, float radiu);
    // For an animation of the template to mark its end; nothing else sets it.
    void OnFinish() { finish = true; }
    bool Finish() const { return finish; }

    static void Read(WrongEffectSubCell& cell, engine::resources::FieldReader& reader);
};

}  // namespace game
