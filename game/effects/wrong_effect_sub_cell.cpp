/*
 * Places a reused cross-in-a-ring at a tap, starts the sound and vibration, and animates it with
 * tweens: the ring's `_Progress` fills, then the X2 stroke fades in, then X1. A separate timed
 * completion puts the cell back in its pool and is what the caller waits on. Because a cell comes
 * round again, Show first resets what the last run left changed.
 */
#include "game/effects/wrong_effect_sub_cell.h"

#include "engine/resources/field_reader.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/effects/completion.h"
#include "game/persistence/access_settings.h"

namespace game {
namespace {
constexpr const char* kSprite = "SpriteRenderer";

void Transparent(engine::SpriteRenderer* r) {
    if (!r) return;
    engine::Color c = r->GetColor();
    c.a = 0.f;
    r->SetColor(c);
}
}  // namespace

engine::rx::Observable<engine::rx::Unit> WrongEffectSubCell::Show(engine::GameObject* parent,
                                                                  engine::Vec3 pos, float radiu) {
    finish = false;
    if (auto* sounds = SoundManager::Instance()) sounds->playClickEffect(false);
    VibrationController::Ensure().DoVibration(kVibrationMilliseconds, kVibrationAmplitude);
    engine::GameObject& self = gameObject();
    self.SetParent(parent, true);
    self.SetWorldPosition(pos);
    self.SetLocalScale({radiu, radiu, radiu});
    // The last run left both strokes opaque; without this a reused cell would show its whole cross
    // before the ring is drawn.
    Transparent(X1.Get());
    Transparent(X2.Get());
    if (engine::SpriteRenderer* bold = boldRing.Get()) {
        const bool on = AccessSettings::ClearMarks();
        bold->gameObject().SetActive(on);
        if (on) {
            bold->MaterialInstance().SetFloat("_Progress", 0.f);
            engine::tween::TweenProperty(bold->gameObject(), kSprite, "material._Progress", 1.f,
                                         {.duration = kRingSeconds, .ease = engine::tween::Ease::Linear},
                                         0.f);
        }
    }
    if (engine::SpriteRenderer* ring = Circle.Get()) {
        ring->MaterialInstance().SetFloat("_Progress", 0.f);
        // The end callback holds its own references instead of `this` and tests each one when the
        // ring is done, so a stroke destroyed meanwhile is skipped.
        engine::Ref<engine::SpriteRenderer> x1 = X1, x2 = X2;
        engine::tween::TweenProperty(ring->gameObject(), kSprite, "material._Progress", 1.f,
                                     {.duration = kRingSeconds, .ease = engine::tween::Ease::Linear}, 0.f)
            .OnComplete([x1, x2] {
                // X2 fades from 1.0 to 1.3 s and X1, delayed by one stroke, from 1.3 to 1.6 s. The
                // full cross then stands for 0.4 s before the cell is pooled at 2 s; longer times
                // here need a longer kShowSeconds.
                if (auto* s = x2.Get())
                    engine::tween::TweenFade(s->gameObject(), kSprite, 1.f, {.duration = kStrokeSeconds});
                if (auto* s = x1.Get())
                    engine::tween::TweenFade(s->gameObject(), kSprite, 1.f,
                                             {.duration = kStrokeSeconds, .delay = kStrokeSeconds});
            });
    }
    engine::Ref<WrongEffectSubCell> me(this);
    return Completion::After(kShowSeconds,
                             [me] {
                                 if (auto* cell = me.Get()) cell->RePooled();
                             })
        .AsObservable();
}

void WrongEffectSubCell::Read(WrongEffectSubCell& cell, engine::resources::FieldReader& reader) {
    reader.Required("Circle", cell.Circle)
        .Required("X1", cell.X1)
        .Required("X2", cell.X2)
        .Optional("boldRing", cell.boldRing);
}

}  // namespace game
