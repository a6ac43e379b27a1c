#pragma once
// Press feedback for a tappable graphic: the object swells while it is held and springs
// back when it is released, and the common click sound plays on the press.
//
//     { "type": "ButtonClickEffectScript", "clickScaleModulus": 1.1 }

#include "engine/input/event_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class ButtonClickEffectScript : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
  public:
    static constexpr float kGrowSeconds = 0.15f;
    static constexpr float kSpringSeconds = 0.4f;

    bool playClickAnim = true;
    bool playClickSound = true;
    float originScale = 1.f;
    float clickScaleModulus = 1.1f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Read(ButtonClickEffectScript& s, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::Ref<engine::ui::Graphic> graphic_;
    bool listening_ = false;  // playClickAnim as it was when the component came alive
    bool held_ = false;
};

}  // namespace game
