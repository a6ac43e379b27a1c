#pragma once
// A button that opens a panel: a tap publishes the panel message for `targetType`
// (the panel that answers that type shows itself). Used for the entries of the home
// screen (settings, daily sign-in).
// Content: { "type": "OpenPanelButton", "targetType": "SignUpPanel" } beside a Button.

#include "engine/core/component.h"
#include "game/startup/event_message.h"

namespace game {

class OpenPanelButton : public engine::Component {
  public:
    PanelType targetType = PanelType::UNKNOWN;

    void Open() const;

  protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

  private:
    int listener_ = 0;
};

}  // namespace game
