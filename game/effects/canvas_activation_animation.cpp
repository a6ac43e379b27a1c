/*
 * Fades an object's opacity group with one tween kept for both directions: closing restarts it
 * from 1 to 0, opening plays it backwards. The wait is a separate Completion of the same duration.
 * SetActive acts when called, not when subscribed, and therefore calls EnsurePrepared itself.
 */
#include "game/effects/canvas_activation_animation.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"
#include "engine/tween/property_binding.h"

namespace game {

void CanvasActivationAnimation::Prepare() {
    std::string why;
    // Tried before the tween is made; if it fails, twnr_ stays empty and the waits still last the
    // full duration.
    if (!engine::tween::PropertyBindings::Global()
             .BindFloat(gameObject(), kGroupKind, "alpha", &why)
             .Valid()) {
        engine::Log::Error(gameObject().Name() + ": CanvasActivationAnimation has no opacity group (" + why +
                           "); it shows and hides without a fade");
        return;
    }
    engine::tween::TweenDef def;
    def.duration = duration;
    def.ease = engine::tween::Ease::OutCubic;
    def.autoKill = false;  // played both ways, again and again
    twnr_ = engine::tween::TweenFade(gameObject(), kGroupKind, 0.f, def, 1.f);
    twnr_.Rewind();
}

engine::rx::Observable<engine::rx::Unit> CanvasActivationAnimation::SetActive(bool active) {
    EnsurePrepared();
    if (active) {
        CancelPendingClose();
        gameObject().SetActive(true);
        twnr_.PlayBackwards();
        // Reopening 0.1 seconds into a 0.3-second close leaves 0.1 seconds of fade to run back,
        // yet the completion ends after 0.3.
        return Completion::After(duration).AsObservable();
    }
    twnr_.Restart();
    // A second close while one is running restarts the fade, and BeginClose replaces the earlier
    // hide, so the two stay in step.
    return BeginClose(duration).AsObservable();
}

void CanvasActivationAnimation::Read(CanvasActivationAnimation& a, engine::resources::FieldReader& reader) {
    reader.Optional("duration", a.duration);
    if (a.duration < 0.f) {
        reader.Fail("duration", "a duration is 0 or more seconds");
        a.duration = 0.f;
    }
}

}  // namespace game
