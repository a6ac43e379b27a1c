#pragma once
// PointerEventSender: turns presses, releases and taps on an interface object into
// pointer messages (EventMessage of type PointerEventMessage, the object as source) for
// the tutorial. A button that is not interactable sends nothing.

#include "engine/input/event_system.h"
#include "engine/ui/button.h"

namespace game {

class PointerEventSender : public engine::Component,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::ui::Button> button;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

  protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Send(int type);
};

}  // namespace game
