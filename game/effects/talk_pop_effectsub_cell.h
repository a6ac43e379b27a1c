#pragma once
// The small pop bubble shown at a talk anchor: it grows out of its anchor point facing
// its speaker and plays its own animation.

#include "engine/anim/animation.h"
#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "game/effects/pool_cell_base.h"

namespace game {

class TalkPopEffectsubCell : public PoolCellBase {
  public:
    static constexpr float kGrowSeconds = 0.3f;

    engine::rx::Observable<engine::rx::Unit> Show(engine::Vec3 pos, bool right, bool IsDown, float scale);
    // Shrinks away and goes back to its pool; a bubble already leaving is left alone.
    engine::rx::Observable<engine::rx::Unit> Leave();
    bool IsLeaving() const { return leaving_; }

    void OnSpawn() override { leaving_ = false; }

  private:
    bool leaving_ = false;
};

}  // namespace game
