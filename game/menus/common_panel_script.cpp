/*
 * Turns panel messages into showing and hiding one panel. Initialize sets the starting state and
 * subscribes to the messages of targetType; OnPanelMessage then routes each one to ClosePanel, or
 * to ShowPanel followed by preparePanel, which derived panels override.
 */
#include "game/menus/common_panel_script.h"

#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/message_broker.h"

namespace game {

void CommonPanelScript::Initialize() {
    gameObject().SetActive(defaultActive);
    // Dropping the old subscription first keeps a second Initialize from answering each message
    // twice.
    panelMessages_.Dispose();
    panelMessages_ = engine::rx::MessageBroker::Default()
                         .Receive<EventMessage>()
                         .Where([type = targetType](const EventMessage& m) {
                             return m.IsType(EventMessageType::PanelMessage, EventTypeValue(type));
                         })
                         .Subscribe([this](const EventMessage& m) { OnPanelMessage(m); });
    // The handler holds a raw this, so the subscription must end with the panel's object.
    panelMessages_.AddTo(gameObject());
}

void CommonPanelScript::OnPanelMessage(const EventMessage& message) {
    if (message.passingBool) {
        ClosePanel();
        return;
    }
    // Shown first, so preparePanel works on a panel already told to activate.
    ShowPanel();
    preparePanel(message);
}

void CommonPanelScript::ShowPanel() {
    if (IsDestroyed()) return;
    if (auto* a = anim.Get()) {
        a->SetActive(true).Subscribe().AddTo(gameObject());
    } else {
        gameObject().SetActive(true);
    }
    engine::Runtime::Current().RequestRedraw();
}

void CommonPanelScript::ClosePanel() {
    // An object already queued for destruction is left alone.
    if (IsDestroyed() || gameObject().IsDestroyPending()) return;
    if (auto* a = anim.Get()) {
        a->SetActive(false).Subscribe().AddTo(gameObject());
    } else {
        gameObject().SetActive(false);
    }
    engine::Runtime::Current().RequestRedraw();
}

bool CommonPanelScript::IsShown() const {
    return Owner() && gameObject().ActiveSelf();
}

void CommonPanelScript::preparePanel(const EventMessage&) {}

void CommonPanelScript::ReadFields(CommonPanelScript& panel, engine::resources::FieldReader& r) {
    r.Optional("defaultActive", panel.defaultActive)
        .Required("targetType", panel.targetType)
        .Optional("anim", panel.anim);
}

}  // namespace game
