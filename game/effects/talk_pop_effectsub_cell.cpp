/*
 * Grows a bubble from nothing to a signed scale, and later shrinks it and gives it back to its
 * pool. The completions returned are timers of the same length as the tweens, not tied to them.
 * Leave sets the leaving flag and OnSpawn clears it, so a bubble shrinks once per handout.
 */
#include "game/effects/talk_pop_effectsub_cell.h"

#include "engine/tween/tween.h"
#include "game/effects/completion.h"

namespace game {

engine::rx::Observable<engine::rx::Unit> TalkPopEffectsubCell::Show(engine::Vec3 pos, bool right, bool IsDown,
                                                                    float scale) {
    engine::GameObject& self = gameObject();
    self.SetLocalScale({0.f, 0.f, 0.f});
    self.SetWorldPosition(pos);
    engine::Vec3 to;
    // The sign of x follows `right` and that of y flips with `IsDown`: a scale of 2, left and
    // down, gives (-2, -2, 0).
    if (right && !IsDown) {
        to = {scale, scale, scale};
    } else if (right) {
        to = {scale, -scale, 0.f};
    } else if (!IsDown) {
        to = {-scale, scale, 0.f};
    } else {
        to = {-scale, -scale, 0.f};
    }
    engine::tween::TweenScale(self, to, {.duration = kGrowSeconds});
    if (auto* anim = GetComponent<engine::anim::Animation>(); anim && anim->DefaultState())
        anim->PlayFromStart(anim->DefaultState()->Name());
    return Completion::After(kGrowSeconds).AsObservable();
}

engine::rx::Observable<engine::rx::Unit> TalkPopEffectsubCell::Leave() {
    if (leaving_) return Completion::After(kGrowSeconds).AsObservable();
    leaving_ = true;
    // A grow tween still running would pull the same scale the other way.
    engine::tween::KillTweensOf(gameObject());
    engine::Ref<TalkPopEffectsubCell> me(this);
    engine::tween::TweenScale(gameObject(), 0.f, {.duration = kGrowSeconds}).OnComplete([me] {
        if (auto* cell = me.Get()) cell->RePooled();
    });
    return Completion::After(kGrowSeconds).AsObservable();
}

}  // namespace game
