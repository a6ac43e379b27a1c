#pragma once
// Opens and closes by fading the object's opacity group ("CanvasGroup" alpha): closing
// fades from 1 to 0 over `duration` and hides the object; opening shows it and runs the
// same fade backwards from where it stands. Both start at once.
//
//     { "type": "CanvasActivationAnimation", "duration": 0.3 }

#include "engine/tween/tween.h"
#include "game/effects/activation_animation_controller_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class CanvasActivationAnimation : public ActivationAnimationControllerBase {
  public:
    static constexpr const char* kGroupKind = "CanvasGroup";

    float duration = 0.3f;  // authored, seconds

    engine::rx::Observable<engine::rx::Unit> SetActive(bool active) override;
    const engine::tween::TweenHandle& twnr() const { return twnr_; }

    static void Read(CanvasActivationAnimation& a, engine::resources::FieldReader& reader);

  protected:
    void Prepare() override;

  private:
    engine::tween::TweenHandle twnr_;
};

}  // namespace game
