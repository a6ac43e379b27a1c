/*
 * Swells an object when it is pressed and lets it spring back on release, with a click sound on
 * the press. The two pointer handlers work as a pair through held_: a release counts only after a
 * press. When playClickAnim was off at Awake both handlers return early, so the sound stays silent
 * too.
 */
#include "game/effects/button_click_effect_script.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"
#include "game/audio/sound_manager.h"
#include "game/effects/tween_as_observerble.h"

namespace game {

void ButtonClickEffectScript::Awake() {
    graphic_ = gameObject().GetComponent<engine::ui::Graphic>();
    listening_ = playClickAnim;
    // A missing graphic is only reported; the handlers still work if they are called.
    if (listening_ && !graphic_)
        engine::Log::Warning(gameObject().Name() + ": ButtonClickEffectScript has no graphic to be pressed");
}

void ButtonClickEffectScript::OnDestroy() {
    if (Owner()) engine::tween::KillTweensOf(gameObject());
}

void ButtonClickEffectScript::OnPointerDown(engine::PointerEventData&) {
    if (!listening_) return;
    engine::GameObject& self = gameObject();
    // A spring back still running from the last release would pull against the new swell.
    engine::tween::KillTweensOf(self);
    held_ = true;
    // The goal is absolute, 1 * 1.1 = 1.1 with the defaults, so quick repeated presses do not add
    // up to an ever larger object.
    TweenAsObserverble::AsObservable(
        engine::tween::TweenScale(self, originScale * clickScaleModulus,
                                  {.duration = kGrowSeconds, .ease = engine::tween::Ease::OutBack}))
        .Subscribe()
        .AddTo(self);
    if (playClickSound)
        if (auto* sounds = SoundManager::Instance()) sounds->PlayClickSound();
}

void ButtonClickEffectScript::OnPointerUp(engine::PointerEventData&) {
    // The swell's stream has already given its first notice (it does so at once): the
    // spring back waits only for this release.
    if (!listening_ || !held_) return;
    held_ = false;
    // Springs to originScale, not to the scale found at the press, so an object laid out at
    // another scale needs that value authored.
    engine::tween::TweenScale(gameObject(), originScale,
                              {.duration = kSpringSeconds, .ease = engine::tween::Ease::OutElastic});
}

void ButtonClickEffectScript::Read(ButtonClickEffectScript& s, engine::resources::FieldReader& reader) {
    reader.Optional("playClickAnim", s.playClickAnim)
        .Optional("playClickSound", s.playClickSound)
        .Optional("originScale", s.originScale)
        .Optional("clickScaleModulus", s.clickScaleModulus);
}

}  // namespace game
