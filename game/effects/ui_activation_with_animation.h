#pragma once
// Plays the default clip of a clip animation after a delay: forward when opening, and —
// when `AllUse` — backward when closing. It never shows or hides the object itself. The
// completion is a timer of the clip's length started at the call (of 0 for a close that
// plays nothing).
//
//     { "type": "UIActivationWithAnimation", "ani": ".", "delay": 0.1, "AllUse": true }

#include "engine/anim/animation.h"
#include "game/effects/activation_animation_controller_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class UIActivationWithAnimation : public ActivationAnimationControllerBase {
  public:
    engine::Ref<engine::anim::Animation> ani;  // authored; empty: the object's own
    float delay = 0.f;
    bool AllUse = false;

    engine::rx::Observable<engine::rx::Unit> SetActive(bool active) override;

    static void Read(UIActivationWithAnimation& a, engine::resources::FieldReader& reader);

  protected:
    void Prepare() override;
};

}  // namespace game
