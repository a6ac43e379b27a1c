/*
 * Animates one typed bubble on a single sequence: typing, a pause for reading, a fade, then the
 * return to the pool. Show sets the mirroring afresh, OnSpawn undoes the previous fade, and
 * OnRestore straightens the root.
 */
#include "game/effects/talk_effect_sub_cell.h"

#include <cmath>

#include "engine/resources/field_reader.h"

namespace game {
namespace {

// Mirrors an object's scale on the axes asked, keeping its size.
void Mirror(engine::GameObject& o, bool x, bool y) {
    engine::Vec3 s = o.LocalScale();
    // The sign is set from the absolute value and not flipped, because a reused bubble may still
    // be mirrored. A scale of -2 becomes 2 when x is false and stays -2 when it is true.
    s.x = x ? -std::fabs(s.x) : std::fabs(s.x);
    s.y = y ? -std::fabs(s.y) : std::fabs(s.y);
    o.SetLocalScale(s);
}

}  // namespace

void TalkEffectSubCell::OnSpawn() {
    if (auto* g = canvasGroup.Get()) g->SetAlpha(1.f);
}

void TalkEffectSubCell::OnRestore() {
    // Only the rotation is cleared here; any mirrored scale left on the root is overwritten by the
    // next Show.
    if (auto* root = rTransRoot.Get()) root->gameObject().SetLocalEulerAngles({0.f, 0.f, 0.f});
}

engine::tween::TweenHandle TalkEffectSubCell::Show(float duration, bool isLeft, bool isDown,
                                                   const std::string& talk) {
    // The text is mirrored with its bubble and back again, so it reads normally.
    if (auto* root = rTransRoot.Get()) Mirror(root->gameObject(), isLeft, isDown);
    if (auto* text = texInfo.Get()) Mirror(text->gameObject(), isLeft, isDown);

    engine::tween::TweenHandle seq = engine::tween::Sequence(gameObject());
    if (auto* text = texInfo.Get()) {
        text->SetRichText(true);
        // The setter runs on later frames, so it holds a Ref and looks the text up each time
        // instead of keeping a raw pointer.
        engine::Ref<engine::ui::Text> target(text);
        seq.Insert(0.f, engine::tween::TweenText(
                            text->gameObject(),
                            [target](const std::string& shown) {
                                if (auto* t = target.Get()) t->SetText(shown);
                            },
                            talk, {.duration = kTypeSeconds, .ease = engine::tween::Ease::Linear}));
    }
    if (auto* group = canvasGroup.Get())
        seq.Insert(duration + kTypeSeconds, engine::tween::TweenFade(group->gameObject(), "CanvasGroup", 0.f,
                                                                     {.duration = kFadeSeconds,
                                                                      .ease = engine::tween::Ease::InQuart}));
    engine::Ref<TalkEffectSubCell> me(this);
    seq.OnComplete([me] {
        if (auto* cell = me.Get()) cell->RePooled();
    });
    return seq;
}

void TalkEffectSubCell::Read(TalkEffectSubCell& cell, engine::resources::FieldReader& reader) {
    reader.Required("canvasGroup", cell.canvasGroup)
        .Required("texInfo", cell.texInfo)
        .Required("rTransRoot", cell.rTransRoot);
}

}  // namespace game
