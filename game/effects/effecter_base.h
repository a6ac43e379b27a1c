#pragma once
// Base of every effect kind: a component on the kind's template, of which the effect
// manager makes one live copy under the root the template names.

#include "engine/core/component.h"
#include "game/effects/effect_root.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class EffecterBase : public engine::Component {
  public:
    // Authored on the template.
    EffectRoot rootType = EffectRoot::UI;
    bool NotExsitWithOther = false;  // carried by the templates; nothing reads it

    EffectRoot RootType() const { return rootType; }

  protected:
    bool WantsUpdate() const override { return false; }
};

// Reads the two base fields; the kind's reader reads its own and finishes.
void ReadEffecterBase(EffecterBase& kind, engine::resources::FieldReader& reader);

}  // namespace game
