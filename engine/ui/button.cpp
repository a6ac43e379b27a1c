/*
 * Turns pointer events into the looks and clicks of a control. The down, up, enter and exit events
 * change the press and hover flags, then ApplyLook asks CurrentLook which state wins and writes a
 * tint or sprite to the target graphic. A timed tint change is only recorded there; Update
 * advances it, and also polls the canvas groups above. A click runs the onClick handlers first,
 * then notifies the clicks_ stream.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::ui {

// Ids rise from 1 and are not reused, even after RemoveAllListeners, so a stale id removes
// nothing.
int ClickEvent::AddListener(std::function<void()> handler) {
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void ClickEvent::RemoveListener(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void ClickEvent::RemoveAllListeners() {
    handlers_.clear();
}

void ClickEvent::Invoke() {
    // A handler removed by an earlier one still runs in this round; one added now waits for the
    // next Invoke.
    auto snapshot = handlers_;
    for (auto& [id, fn] : snapshot)
        if (fn) fn();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(gameObject());
}

void Button::SetInteractable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    // Forgets the press, so enabling the button again under a held pointer does not bring back the
    // pressed look.
    if (!i) pressed_ = false;
    ApplyLook(false);
}

void Button::SetTransition(Transition t) {
    if (t == transition_) return;
    if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
    transition_ = t;
    ApplyLook(true);
}

void Button::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyLook(true);
}

// Disabled beats pressed, which beats highlighted. A press dragged off the button looks normal and
// turns pressed again on return, since pressed_ outlives the exit.
Button::Look Button::CurrentLook() const {
    if (!IsInteractable()) return Look::Disabled;
    if (pressed_ && inside_) return Look::Pressed;
    if (hovered_) return Look::Highlighted;
    return Look::Normal;
}

void Button::ApplyLook(bool instant) {
    if (!Owner()) return;
    const Look look = CurrentLook();
    shown_ = look;
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (transition_ == Transition::ColorTint) {
        Color target = look == Look::Disabled      ? colors_.disabled
                       : look == Look::Pressed     ? colors_.pressed
                       : look == Look::Highlighted ? colors_.highlighted
                                                   : colors_.normal;
        // Alpha is scaled too: with a multiplier of 1.5, a colour of 0.78 with alpha 0.5 becomes 1
        // with alpha 0.75.
        target = {std::min(1.f, target.r * colors_.colorMultiplier),
                  std::min(1.f, target.g * colors_.colorMultiplier),
                  std::min(1.f, target.b * colors_.colorMultiplier),
                  std::min(1.f, target.a * colors_.colorMultiplier)};
        if (instant || colors_.fadeDuration <= 0.f) {
            g->SetTint(target);
            fadeLeft_ = 0.f;
        } else {
            // Starts from the tint now shown, so a fade interrupted halfway does not jump.
            fadeFrom_ = g->Tint();
            fadeTo_ = target;
            fadeTime_ = colors_.fadeDuration;
            fadeLeft_ = colors_.fadeDuration;
        }
    } else if (transition_ == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Remembered once, before the first swap, because afterwards the image may hold a state
        // sprite.
        if (!haveNormalSprite_) {
            normalSprite_ = image->GetSprite();
            haveNormalSprite_ = true;
        }
        SpritePtr s = look == Look::Disabled      ? sprites_.disabled
                      : look == Look::Pressed     ? sprites_.pressed
                      : look == Look::Highlighted ? sprites_.highlighted
                                                  : nullptr;
        image->SetSprite(s ? s : normalSprite_);
    }
}

void Button::OnEnable() {
    groupsAllowed_ = GroupsAllowInteraction(gameObject());
    ApplyLook(true);
}

void Button::OnDisable() {
    pressed_ = inside_ = hovered_ = false;
    ApplyLook(true);
}

void Button::Update() {
    const bool allowed = GroupsAllowInteraction(gameObject());
    if (allowed != groupsAllowed_) {
        groupsAllowed_ = allowed;
        if (!allowed) pressed_ = false;
        ApplyLook(false);
    }
    if (fadeLeft_ > 0.f) {
        fadeLeft_ = std::max(0.f, fadeLeft_ - Time::DeltaTime());
        // With a fadeTime_ of 0.1 and 0.025 left, the tint is 0.75 of the way.
        if (Graphic* g = TargetGraphic())
            g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, 1.f - fadeLeft_ / fadeTime_));
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    inside_ = true;
    ApplyLook(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyLook(false);
}

void Button::OnPointerEnter(PointerEventData& e) {
    inside_ = true;
    // Only a mouse pointer that enters unpressed highlights; a touch never does.
    hovered_ = e.pointerId == kMousePointerId && !e.pressed;
    ApplyLook(false);
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    hovered_ = false;
    ApplyLook(false);
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again here, since the button may have been disabled between press and click.
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    onClick.Invoke();
    clicks_.OnNext(rx::Unit{});
}

}  // namespace engine::ui
