#pragma once
// The holder of one playing particle effect: a sorting group with a copy of the named
// particle template inside, given back when its life time is over.

#include <functional>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/renderable.h"
#include "engine/tween/tween.h"
#include "game/effects/effect_data.h"
#include "game/effects/pool_cell_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class ParticleEffectSubCell : public PoolCellBase {
  public:
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::GameObject> particle;     // the copy playing now
    std::vector<std::function<void()>> callBack;  // run when it ends
    engine::tween::TweenHandle particleSeq;

    // The copy's particle system, or null.
    engine::ParticleSystem* System() const;
    // Plays for the record's loop time (or the system's own duration), then runs the
    // callbacks and goes back to its pool.
    void Begin(const EffectData& data);
    void StopEmission();

    void OnRestore() override;

    static void Read(ParticleEffectSubCell& cell, engine::resources::FieldReader& reader);
};

}  // namespace game
