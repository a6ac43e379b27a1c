#pragma once
// The found-clue effect: a circle on each clue found, kept until the kind is stopped
// (the level's step refresh and the interface's count of finds stop it).

#include <vector>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "game/effects/effecter_base.h"
#include "game/effects/find_item_effect_sub_cell.h"

namespace game {

class FindItemEffect : public EffecterBase {
  public:
    // The circles shown since the last Stop.
    std::vector<engine::Ref<FindItemEffectSubCell>> effects;

    // A circle on `transStep`, scaled by `scaleStep`; completes after 0.5 s.
    engine::rx::Observable<engine::rx::Unit> Show(engine::Vec3 scaleStep, engine::GameObject& transStep);
    // Fades every circle out; completes with the last one's stop (0.2 s), or at once when
    // none is shown.
    engine::rx::Observable<engine::rx::Unit> Stop();

    static void Read(FindItemEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;
};

}  // namespace game
