/*
 * Starts an object's default clip after a delay and hands back a completion timed from the clip's
 * length. Prepare finds the player, SetActive checks for a clip and schedules the start, and the
 * two timers then run independently.
 */
#include "game/effects/ui_activation_with_animation.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/scheduler.h"

namespace game {

void UIActivationWithAnimation::Prepare() {
    // A player set in the content wins; the object's own component is looked up only when the
    // field is empty.
    if (!ani) ani = gameObject().GetComponent<engine::anim::Animation>();
}

engine::rx::Observable<engine::rx::Unit> UIActivationWithAnimation::SetActive(bool active) {
    EnsurePrepared();
    engine::anim::AnimationState* state = ani ? ani->DefaultState() : nullptr;
    if (!state) {
        engine::Log::Error(gameObject().Name() + ": UIActivationWithAnimation has no clip to play");
        return Completion::Done().AsObservable();
    }
    const bool allUse = AllUse;
    engine::Ref<engine::anim::Animation> clipPlayer = ani;
    engine::rx::Timer(delay)
        .Subscribe([clipPlayer, active, allUse](engine::rx::Unit) {
            // The player is looked up again because it may have gone during the delay.
            engine::anim::Animation* a = clipPlayer.Get();
            engine::anim::AnimationState* s = a ? a->DefaultState() : nullptr;
            if (!s) return;
            if (active) {
                s->SetSpeed(1.f);  // a backward close must not make the next opening run backward
                a->Play(s->Name());
            } else if (allUse) {
                s->SetSpeed(-1.f);
                a->Play(s->Name());
            }
        })
        .AddTo(gameObject());
    // The wait does not include the delay: a 1 s clip with delay 0.1 completes at 1.0.
    return Completion::After(active || AllUse ? state->Length() : 0.0).AsObservable();
}

void UIActivationWithAnimation::Read(UIActivationWithAnimation& a, engine::resources::FieldReader& reader) {
    reader.Optional("ani", a.ani).Optional("delay", a.delay).Optional("AllUse", a.AllUse);
}

}  // namespace game
