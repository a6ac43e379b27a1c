/*
 * Draws a saved bool as a knob position and a track opacity, and animates taps. Init must come
 * first: it supplies the state and the two actions. Click then starts a fade and a knob move
 * towards the other side, and the end of the move unlocks the switch and runs the matching action.
 */
#include "game/panels/switch_button.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

using engine::tween::TweenDef;

void SwitchButton::Init(SaveObject<bool>& buttonState, std::function<void()> onToggleOn,
                        std::function<void()> onToggleOff) {
    state_ = &buttonState;
    onToggleOn_ = std::move(onToggleOn);
    onToggleOff_ = std::move(onToggleOff);
    // Init may run again in the middle of a move; the old tweens must not go on changing the knob
    // and track that ShowAtOnce sets, and the tap lock must not stay closed.
    knobTween_.Kill();
    fadeTween_.Kill();
    canClick = true;
    ShowAtOnce(buttonState.Value());
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error("SwitchButton " + gameObject().Path() +
                           ": no Button on the switch; it cannot be tapped");
        return;
    }
    // Without this a second Init would add a second handler to the same button.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Click(); });
}

void SwitchButton::Click() {
    if (!canClick || !state_) return;
    canClick = false;
    // Read once at the tap and kept for finish, so the action matches the direction of the
    // animation. From on, the fade goes to 0 and the knob to rightPosition.
    const bool wasOn = state_->Value();
    const float alpha = wasOn ? 0.f : 1.f;
    const float x = wasOn ? rightPosition : leftPosition;
    const TweenDef def{.duration = moveTime, .ease = engine::tween::Ease::OutQuad};
    fadeTween_ = engine::tween::TweenFloat(
        gameObject(), [this] { return TrackAlpha(); }, [this](const float& a) { SetTrackAlpha(a); }, alpha,
        def);
    auto finish = [this, wasOn] {
        canClick = true;
        auto& action = wasOn ? onToggleOff_ : onToggleOn_;
        if (action) action();
    };
    if (auto* knob = toggle.Get()) {
        knobTween_ = engine::tween::TweenLocalMoveX(*knob, x, def);
        // Only one of the two tweens carries finish, so a tap runs its action once.
        knobTween_.OnComplete(finish);
    } else {
        // Without a knob the fade carries the switch.
        fadeTween_.OnComplete(finish);
    }
}

void SwitchButton::ShowAtOnce(bool on) {
    SetTrackAlpha(on ? 1.f : 0.f);
    if (auto* knob = toggle.Get()) {
        engine::Vec3 p = knob->LocalPosition();
        p.x = on ? leftPosition : rightPosition;
        knob->SetLocalPosition(p);
    }
    engine::Runtime::Current().RequestRedraw();
}

void SwitchButton::SetTrackAlpha(float alpha) {
    auto fade = [](engine::ui::Graphic* g, float a) {
        if (g) g->SetColor(g->GetColor().WithAlpha(a));
    };
    fade(bgImage.Get(), alpha);
    // The words follow the track, so what the switch says and how it looks never differ.
    fade(onLabel.Get(), alpha);
    // At a track alpha of 0.25 the off word stands at 0.75.
    fade(offLabel.Get(), 1.f - alpha);
}

float SwitchButton::TrackAlpha() const {
    auto* image = bgImage.Get();
    return image ? image->GetColor().a : 0.f;
}

}  // namespace game
