#pragma once
// Opens by playing the default clip of a clip animation forward from its start, and
// closes by playing it backward from its end, then hides the object. Nothing starts
// until the returned completion is subscribed.
//
//     { "type": "BuildInAnimActivationAnimation", "anim": "." }

#include "engine/anim/animation.h"
#include "game/effects/activation_animation_controller_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class BuildInAnimActivationAnimation : public ActivationAnimationControllerBase {
  public:
    engine::Ref<engine::anim::Animation> anim;  // authored; empty: the object's own

    engine::rx::Observable<engine::rx::Unit> SetActive(bool active) override;

    static void Read(BuildInAnimActivationAnimation& a, engine::resources::FieldReader& reader);

  protected:
    void Prepare() override;

  private:
    // Plays the default clip from one end; returns its length, or a negative number
    // (logged) when there is no clip.
    float PlayFrom(bool forward);
};

}  // namespace game
