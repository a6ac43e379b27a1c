#pragma once
// Opens and closes with the authored tween animations of a target object: those with id
// "open" when showing, "close" when hiding, waiting for the longest of them. Nothing
// starts until the returned completion is subscribed.
//
//     { "type": "ActivationAnimationWithTween", "targetController": "Body" }

#include "engine/tween/tween_animation.h"
#include "game/effects/activation_animation_controller_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class ActivationAnimationWithTween : public ActivationAnimationControllerBase {
  public:
    engine::Ref<engine::GameObject> targetController;  // authored; empty: this object

    engine::rx::Observable<engine::rx::Unit> SetActive(bool active) override;

    engine::tween::TweenAnimation* anim() const { return anim_.Get(); }
    float openMaxTime() const { return openMaxTime_; }
    float closeMaxTime() const { return closeMaxTime_; }

    static void Read(ActivationAnimationWithTween& a, engine::resources::FieldReader& reader);

  protected:
    void Prepare() override;

  private:
    engine::GameObject& Target();
    void StopAnimations(const char* id);

    engine::Ref<engine::tween::TweenAnimation> anim_;
    float openMaxTime_ = 0.f;
    float closeMaxTime_ = 0.f;
};

}  // namespace game
