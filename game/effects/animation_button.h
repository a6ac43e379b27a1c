#pragma once
// A toggle on a button with a clip animation: each click plays the default clip forward
// from its start, or — every second click — backward from its end. It listens to the
// object's button from its first frame.

#include "engine/anim/animation.h"
#include "engine/core/component.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class AnimationButton : public engine::Component {
  public:
    bool BeClick = false;
    engine::Ref<engine::anim::Animation> m_ani;  // empty: the object's own

    // What a click does (the button's click handler calls it).
    void OnClick();

    static void Read(AnimationButton& b, engine::resources::FieldReader& reader);

  protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
