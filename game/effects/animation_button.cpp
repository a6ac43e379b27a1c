#include "game/effects/animation_button.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"

namespace game {

void AnimationButton::Start() {
    if (!m_ani) m_ani = gameObject().GetComponent<engine::anim::Animation>();
}

void AnimationButton::OnClick() {
    if (!m_ani) m_ani = gameObject().GetComponent<engine::anim::Animation>();
    engine::anim::Animation* a = m_ani.Get();
    engine::anim::AnimationState* state = a ? a->DefaultState() : nullptr;
    if (!state) {
        engine::Log::Error(gameObject().Name() + ": AnimationButton has no clip to play");
        return;
    }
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
