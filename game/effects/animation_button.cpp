/*
 * Lets a button flip a clip animation between its two ends. Start hooks OnClick to the button, and
 * each click that finds a clip toggles BeClick, whose value before the toggle picks the direction.
 */
#include "game/effects/animation_button.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"
#include "engine/ui/button.h"

namespace game {

void AnimationButton::Start() {
    if (!m_ani) m_ani = gameObject().GetComponent<engine::anim::Animation>();
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error(gameObject().Name() + ": AnimationButton has no button to listen to");
        return;
    }
    engine::Ref<AnimationButton> me(this);
    button->onClick.AddListener([me] {
        if (auto* b = me.Get()) b->OnClick();
    });
}

void AnimationButton::OnClick() {
    if (!m_ani) m_ani = gameObject().GetComponent<engine::anim::Animation>();
    engine::anim::Animation* a = m_ani.Get();
    engine::anim::AnimationState* state = a ? a->DefaultState() : nullptr;
    // Leaves before the toggle, so a click without a clip does not change the next direction.
    if (!state) {
        engine::Log::Error(gameObject().Name() + ": AnimationButton has no clip to play");
        return;
    }
    // From false, the first click plays forward from 0; the second plays a 2-second clip from time
    // 2 at speed -1. An authored true makes the first click run backward.
    const bool wasClicked = BeClick;
    BeClick = !BeClick;
    if (wasClicked) {
        state->SetSpeed(-1.f);
        state->SetTime(state->Length());
    } else {
        state->SetSpeed(1.f);
        state->SetTime(0.f);
    }
    a->Play(state->Name());
}

void AnimationButton::Read(AnimationButton& b, engine::resources::FieldReader& reader) {
    reader.Optional("BeClick", b.BeClick).Optional("m_ani", b.m_ani);
}

}  // namespace game
