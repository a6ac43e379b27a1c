/*
 * Opens and closes a menu panel in answer to broker messages for its type, through the activation
 * animation when there is one and by switching the game object otherwise.
 */
#include "game/menus/menu_panel_base.h"

#include "engine/rx/message_broker.h"
#include "game/menus/menu_state.h"

namespace game {

void MenuPanelBase::Initialize() {
    EnsureMenuStateSection();
    // The starting state is set directly, without playing the animation.
    gameObject().SetActive(defaultActive);
    engine::Ref<MenuPanelBase> self(this);
    // The filter copies targetType, so changing the field after Initialize does not redirect the
    // panel. AddTo ties the subscription to the game object's lifetime.
    messages_ = engine::rx::MessageBroker::Default()
                    .Receive<EventMessage>()
                    .Where([type = targetType](const EventMessage& m) {
                        return m.IsType(EventMessageType::PanelMessage, type);
                    })
                    .Subscribe([self](const EventMessage& m) {
                        MenuPanelBase* panel = self.Get();
                        if (!panel) return;
                        if (m.passingBool) {
                            panel->ClosePanel();
                            return;
                        }
                        // The panel is shown before preparePanel runs, so overrides fill content
                        // after opening has begun.
                        panel->ShowPanel();
                        panel->preparePanel(m);
                    });
    messages_.AddTo(gameObject());
}

void MenuPanelBase::ShowPanel() {
    if (auto* a = anim.Get()) {
        animation_ = a->SetActive(true).Subscribe([](engine::rx::Unit) {});
        return;
    }
    gameObject().SetActive(true);
}

void MenuPanelBase::ClosePanel() {
    if (!Owner() || IsDestroyed()) return;
    if (auto* a = anim.Get()) {
        animation_ = a->SetActive(false).Subscribe([](engine::rx::Unit) {});
        return;
    }
    gameObject().SetActive(false);
}

bool MenuPanelBase::IsOpen() const { return Owner() && gameObject().ActiveSelf(); }

}  // namespace game
