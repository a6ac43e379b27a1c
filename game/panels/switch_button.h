#pragma once
// An animated on/off switch: a knob that slides along a track and an "on" picture whose
// opacity shows the state (1 on, 0 off). The switch shows a saved bool and never writes
// it: a tap animates the knob towards the other side and, once the move has ended, runs
// the on or off action, which saves the new state (and does what the switch is for).
// Taps while the knob moves are ignored, so two quick taps toggle it once.
// The two optional words say the state in writing: `onLabel` shows as the "on" picture
// does, `offLabel` the other way round, so the switch reads 「開」 or 「關」 at a glance
// and both cross-fade while the knob moves.
//
// Content (on the switch's object, which also carries the Button):
//   { "type": "SwitchButton", "toggle": "Knob", "bgImage": "TrackOn",
//     "leftPosition": -32, "rightPosition": 32, "moveTime": 0.2,
//     "onLabel": "OnLabel", "offLabel": "OffLabel" }
// `leftPosition` is the knob's local x when on, `rightPosition` when off.

#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/persistence/save_object.h"

namespace game {

class SwitchButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> toggle;
    float leftPosition = 0.f;
    float rightPosition = 0.f;
    float moveTime = 0.2f;
    engine::Ref<engine::ui::Image> bgImage;
    engine::Ref<engine::ui::Graphic> onLabel;   // optional
    engine::Ref<engine::ui::Graphic> offLabel;  // optional
    bool canClick = true;

    // Shows `buttonState` at once and takes over the switch's button: earlier tap
    // handlers are removed. The saved value must outlive the switch (the statistics
    // switches live as long as the runtime).
    void Init(SaveObject<bool>& buttonState, std::function<void()> onToggleOn,
              std::function<void()> onToggleOff);

    // The tap (what the button runs).
    void Click();
    bool IsOn() const { return state_ && state_->Value(); }

  protected:
    bool WantsUpdate() const override { return false; }

  private:
    void ShowAtOnce(bool on);
    void SetTrackAlpha(float alpha);
    float TrackAlpha() const;

    SaveObject<bool>* state_ = nullptr;
    std::function<void()> onToggleOn_;
    std::function<void()> onToggleOff_;
    engine::tween::TweenHandle knobTween_;
    engine::tween::TweenHandle fadeTween_;
};

}  // namespace game
