/*
 * Plays the tween animations marked "open" or "close" on a target object and waits as long as the
 * longest of the group. SetActive only builds a stream; the base's OnSubscribe prepares the
 * component before the work runs, so both times are measured before they are used. The tweens
 * belong to the target, but the object shown and hidden is the component's own.
 */
#include "game/effects/activation_animation_with_tween.h"

#include "engine/resources/field_reader.h"

namespace game {

engine::GameObject& ActivationAnimationWithTween::Target() {
    engine::GameObject* t = targetController.Get();
    return t ? *t : gameObject();
}

void ActivationAnimationWithTween::Prepare() {
    engine::GameObject& target = Target();
    anim_ = target.GetComponent<engine::tween::TweenAnimation>();
    // Measured once, so tweens added or changed after the preparation do not alter the wait.
    closeMaxTime_ = engine::tween::MaxTweenAnimationTime(target, "close");
    openMaxTime_ = engine::tween::MaxTweenAnimationTime(target, "open");
}

void ActivationAnimationWithTween::StopAnimations(const char* id) {
    for (auto* a : Target().GetComponents<engine::tween::TweenAnimation>())
        if (a->Id() == id) a->Stop();
}

engine::rx::Observable<engine::rx::Unit> ActivationAnimationWithTween::SetActive(bool active) {
    if (active) {
        return OnSubscribe([](ActivationAnimationControllerBase& base) {
            auto& me = static_cast<ActivationAnimationWithTween&>(base);
            me.CancelPendingClose();
            me.StopAnimations("close");  // a close still moving would fight the opening
            // A finished close has left the object inactive, so it is shown again before its
            // tweens are played.
            me.gameObject().SetActive(true);
            engine::tween::PlayTweenAnimations(me.Target(), "open");
            return Completion::After(me.openMaxTime_);
        });
    }
    return OnSubscribe([](ActivationAnimationControllerBase& base) {
        auto& me = static_cast<ActivationAnimationWithTween&>(base);
        // This stops the movement only: the completion of an interrupted opening still ends at its
        // own time.
        me.StopAnimations("open");
        engine::tween::PlayTweenAnimations(me.Target(), "close");
        // With a longest close tween of 0.4 seconds the object is deactivated 0.4 seconds from
        // now, unless an opening cancels it.
        return me.BeginClose(me.closeMaxTime_);
    });
}

void ActivationAnimationWithTween::Read(ActivationAnimationWithTween& a,
                                        engine::resources::FieldReader& reader) {
    reader.Optional("targetController", a.targetController);
}

}  // namespace game
