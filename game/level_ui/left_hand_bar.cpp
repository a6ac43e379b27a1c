/*
 * Track records how each button was placed, and Apply works out either side from that record,
 * never from the button's present place, so it can run repeatedly without drift. Track must come
 * before Apply, which moves only recorded buttons.
 */
#include "game/level_ui/left_hand_bar.h"

#include "engine/core/game_object.h"
#include "game/persistence/access_settings.h"

namespace game {

void LeftHandBar::Track(std::vector<engine::ui::RectTransform*> buttons) {
    made_.clear();
    for (auto* r : buttons)
        if (r)
            made_.push_back({engine::Ref<engine::ui::RectTransform>(r), r->AnchorMin(), r->AnchorMax(),
                             r->Pivot(), r->AnchoredPosition()});
    mirrored_ = false;
}

void LeftHandBar::Follow(engine::GameObject& owner) {
    if (!AccessSettings::IsInitialized()) return;
    // The subscription holds a plain `this`, so the bar must live as long as `owner`.
    AccessSettings::leftHand().OnValueChange().Subscribe([this](const bool& on) { Apply(on); }).AddTo(owner);
}

void LeftHandBar::Apply(bool mirrored) {
    mirrored_ = mirrored;
    for (const Made& m : made_) {
        auto* r = m.rect.Get();
        if (!r) continue;
        if (!mirrored) {
            r->SetAnchors(m.anchorMin, m.anchorMax);
            r->SetPivot(m.pivot);
            r->SetAnchoredPosition(m.position);
            continue;
        }
        // The mirror image across the parent's vertical middle line.
        r->SetAnchors({1.f - m.anchorMax.x, m.anchorMin.y}, {1.f - m.anchorMin.x, m.anchorMax.y});
        // For example, anchors 0 to 0.25, pivot 0 and position 40 become anchors 0.75 to 1, pivot
        // 1 and position -40.
        r->SetPivot({1.f - m.pivot.x, m.pivot.y});
        r->SetAnchoredPosition({-m.position.x, m.position.y});
    }
}

}  // namespace game
