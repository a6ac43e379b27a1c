#pragma once
// The talk effects: a typed bubble for a talk line of the scene, and the small pop
// bubbles of the talk dialog, given back together by RePool.

#include <string>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/tween/tween.h"
#include "game/effects/effecter_base.h"
#include "game/effects/talk_effect_sub_cell.h"
#include "game/effects/talk_pop_effectsub_cell.h"

namespace game {

class TalkEffect : public EffecterBase {
  public:
    // A typed bubble at `worldPosi`; its sequence (empty when no bubble could be had).
    engine::tween::TweenHandle Show(engine::Vec3 worldPosi, const std::string& message, float showDruation,
                                    bool isLeft, bool isDown);
    // A pop bubble at `worldPosi`; completes when it has grown (0.3 s).
    engine::rx::Observable<engine::rx::Unit> Show(engine::Vec3 worldPosi, bool isrigt, bool IsDown,
                                                  float scale);
    // Every pop bubble shown shrinks away; completes with the last (0.3 s), or at once
    // when none is shown.
    engine::rx::Observable<engine::rx::Unit> RePool();

    static void Read(TalkEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;
};

}  // namespace game
