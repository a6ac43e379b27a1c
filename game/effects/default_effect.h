#pragma once
// The plainest effect: one sub-cell, made on first use where it is asked for, shown for
// three seconds each time (it stays where it was first made and is never given back).

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "game/effects/default_effect_sub_cell.h"
#include "game/effects/effecter_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class DefaultEffect : public EffecterBase {
  public:
    static constexpr double kShowSeconds = 3.0;

    engine::rx::Observable<engine::rx::Unit> Show(engine::Vec3 spawnPosi);
    DefaultEffectSubCell* effect() const { return effect_.Get(); }

    static void Read(DefaultEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;

  private:
    engine::Ref<DefaultEffectSubCell> effect_;
};

}  // namespace game
