#pragma once
// The tip marker: one spark for the whole game, circling the clue a tip points at. A
// second tip moves the same spark to its clue and the orbit goes on.

#include "game/effects/effecter_base.h"
#include "game/effects/tip_item_effect_sub_cell.h"

namespace game {

class TipItemEffect : public EffecterBase {
  public:
    static constexpr const char* kSortingLayer = "Default";
    static constexpr int kSortingOrder = 999;

    void Show(engine::GameObject& transStep);
    void Stop();

    // The one spark shared by every tip effect (of this runtime), or null.
    static TipItemEffectSubCell* effect();

    static void Read(TipItemEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;
};

}  // namespace game
