/*
 * Opens and closes an object with a single clip, run forward or in reverse. PlayFrom sets the
 * direction and returns the clip's length, which SetActive's stream turns into the wait: a plain
 * timer for an opening, the base's delayed hide for a closing. Without a clip the object is still
 * shown and hidden.
 */
#include "game/effects/build_in_anim_activation_animation.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"

namespace game {

void BuildInAnimActivationAnimation::Prepare() {
    if (!anim) anim = gameObject().GetComponent<engine::anim::Animation>();
}

float BuildInAnimActivationAnimation::PlayFrom(bool forward) {
    engine::anim::Animation* a = anim.Get();
    engine::anim::AnimationState* state = a ? a->DefaultState() : nullptr;
    if (!state) {
        engine::Log::Error(gameObject().Name() + ": BuildInAnimActivationAnimation has no clip to play");
        return -1.f;
    }
    // A reversed run has to begin at the end of the clip (1), as at 0 it would have nothing left
    // to play. Any earlier run is cut off, since the position is set anew on every call.
    state->SetNormalizedTime(forward ? 0.f : 1.f);
    state->SetSpeed(forward ? 1.f : -1.f);
    a->Play(state->Name());
    return state->Length();
}

engine::rx::Observable<engine::rx::Unit> BuildInAnimActivationAnimation::SetActive(bool active) {
    if (active) {
        return OnSubscribe([](ActivationAnimationControllerBase& base) {
            auto& me = static_cast<BuildInAnimActivationAnimation&>(base);
            me.CancelPendingClose();
            me.gameObject().SetActive(true);
            const float length = me.PlayFrom(true);
            return Completion::After(length > 0.f ? length : 0.0);
        });
    }
    return OnSubscribe([](ActivationAnimationControllerBase& base) {
        auto& me = static_cast<BuildInAnimActivationAnimation&>(base);
        const float length = me.PlayFrom(false);
        // PlayFrom gives -1 when there is no clip; that becomes 0 here and the object is hidden at
        // once.
        return me.BeginClose(length > 0.f ? length : 0.0);
    });
}

void BuildInAnimActivationAnimation::Read(BuildInAnimActivationAnimation& a,
                                          engine::resources::FieldReader& reader) {
    reader.Optional("anim", a.anim);
}

}  // namespace game
