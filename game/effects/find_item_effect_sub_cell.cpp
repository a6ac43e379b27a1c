/*
 * Runs one pooled circle from reveal to return. Show attaches it, resets what the last use left
 * behind and starts the reveal; Stop fades it and gives the cell back when the fade ends. The
 * completions handed to callers run on timers of their own, apart from the tweens.
 */
#include "game/effects/find_item_effect_sub_cell.h"

#include <algorithm>

#include "engine/resources/field_reader.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/effects/completion.h"
#include "game/persistence/access_settings.h"

namespace game {
namespace {
constexpr const char* kSprite = "SpriteRenderer";
constexpr const char* kProgress = "material._Progress";
}  // namespace

engine::rx::Observable<engine::rx::Unit> FindItemEffectSubCell::Show(engine::Vec3 scale,
                                                                     engine::GameObject* parent,
                                                                     bool AutoRePooled) {
    if (auto* sounds = SoundManager::Instance()) sounds->playClickEffect(true);
    engine::GameObject& self = gameObject();
    self.SetParent(parent, true);
    self.SetLocalPosition({0.f, 0.f, 0.f});
    // Each axis is raised to at least 1, so a scale of (0.6, 1.5) gives (1, 1.5, 1).
    self.SetLocalScale({std::max(scale.x, 1.f), std::max(scale.y, 1.f), 1.f});
    // Must come before Rings(), which includes the bold ring only while its object is active.
    if (engine::SpriteRenderer* bold = boldRing.Get())
        bold->gameObject().SetActive(AccessSettings::ClearMarks());
    // A reused cell still has alpha 0 from its last fade and a finished progress, so both are
    // reset before the reveal.
    for (engine::SpriteRenderer* ring : Rings()) {
        engine::Color c = ring->GetColor();
        c.a = 1.f;
        ring->SetColor(c);
        ring->MaterialInstance().SetFloat("_Progress", 0.f);
        engine::tween::TweenProperty(ring->gameObject(), kSprite, kProgress, 1.f,
                                     {.duration = kRevealSeconds, .ease = engine::tween::Ease::Linear}, 0.f);
    }
    if (!AutoRePooled) return Completion::After(kShowSeconds).AsObservable();
    engine::Ref<FindItemEffectSubCell> me(this);
    // The cell stops itself at 0.5 s and is back in the pool about 0.3 s later, while the caller's
    // completion already ends at 0.3 s. `me` is checked because the cell may be destroyed with its
    // parent before then.
    Completion::After(kShowSeconds, [me] {
        if (auto* cell = me.Get()) cell->Stop();
    });
    return Completion::After(kShortShowSeconds).AsObservable();
}

engine::rx::Observable<engine::rx::Unit> FindItemEffectSubCell::Stop() {
    // A second Stop during the fade starts no new fade and gives the cell back no second time;
    // OnSpawn clears the flag for the next use.
    if (!stopping_) {
        stopping_ = true;
        engine::Ref<FindItemEffectSubCell> me(this);
        auto giveBack = [me] {
            if (auto* cell = me.Get()) cell->RePooled();
        };
        if (engine::SpriteRenderer* bold = boldRing.Get(); bold && bold->gameObject().ActiveSelf())
            engine::tween::TweenFade(bold->gameObject(), kSprite, 0.f, {.duration = kFadeSeconds});
        if (engine::SpriteRenderer* ring = circleImg.Get()) {
            engine::tween::TweenFade(ring->gameObject(), kSprite, 0.f, {.duration = kFadeSeconds})
                .OnComplete(giveBack);
        } else {
            Completion::After(kFadeSeconds, giveBack);
        }
    }
    // Ends after 0.2 s, before the 0.3 s fade does, so the cell is not yet back in its pool when
    // the caller goes on.
    return Completion::After(kStopSeconds).AsObservable();
}

void FindItemEffectSubCell::Read(FindItemEffectSubCell& cell, engine::resources::FieldReader& reader) {
    reader.Required("circleImg", cell.circleImg).Optional("boldRing", cell.boldRing);
}

std::vector<engine::SpriteRenderer*> FindItemEffectSubCell::Rings() const {
    std::vector<engine::SpriteRenderer*> rings;
    if (auto* ring = circleImg.Get()) rings.push_back(ring);
    if (auto* bold = boldRing.Get(); bold && bold->gameObject().ActiveSelf()) rings.push_back(bold);
    return rings;
}

}  // namespace game
