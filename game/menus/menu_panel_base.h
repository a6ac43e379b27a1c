#pragma once
// Base of the menu panels: a full-screen panel that opens and closes on panel messages
// addressed to its type. After its one set-up step it is shown or hidden as
// `defaultActive` says; a panel message for `targetType` with passingBool true closes
// it, any other one shows it and lets it prepare its content from the message. With an
// activation animation it opens and closes through it.

#include "engine/rx/disposable.h"
#include "game/effects/activation_animation_controller_base.h"
#include "game/startup/event_message.h"
#include "game/startup/scene_component_init.h"

namespace game {

class MenuPanelBase : public SceneComponent_Init {
  public:
    bool defaultActive = false;
    PanelType targetType = PanelType::UNKNOWN;
    // The open/close animation (may be absent: the panel then just shows and hides).
    engine::Ref<ActivationAnimationControllerBase> anim;

    void Initialize() override;
    void ShowPanel();
    void ClosePanel();
    bool IsOpen() const;

  protected:
    // The panel has been opened by `data`.
    virtual void preparePanel(const EventMessage& data) { (void)data; }
    bool WantsUpdate() const override { return false; }

  private:
    engine::rx::Disposable messages_;
    engine::rx::Disposable animation_;  // the running open or close
};

}  // namespace game
