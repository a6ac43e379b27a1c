#include "game/panels/common_panel_script.h"

#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/message_broker.h"
#include "game/panels/panel_stack.h"
#include "game/startup/message_faces.h"

namespace game {

void CommonPanelScript::Initialize() {
    gameObject().SetActive(defaultActive);
    panelMessages_.Dispose();
    panelMessages_ =
        engine::rx::MessageBroker::Default()
            .Receive<EventMessage>()
            .Where([type = targetType](const EventMessage& m) { return PanelRequest::Addresses(m, type); })
            .Subscribe([this](const EventMessage& m) { OnPanelMessage(*PanelRequest::Read(m)); });
    panelMessages_.AddTo(gameObject());
}

void CommonPanelScript::OnPanelMessage(const PanelRequest& request) {
    if (request.close) {
        ClosePanel();
        return;
    }
    ShowPanel();
    preparePanel(request);
}

void CommonPanelScript::ShowPanel() {
    if (IsDestroyed()) return;
    if (modal) PanelStack::Current().Opened(gameObject());
    if (auto* a = anim.Get()) {
        PlayAnimation(a->SetActive(true));
    } else {
        gameObject().SetActive(true);
    }
    engine::Runtime::Current().RequestRedraw();
}

void CommonPanelScript::ClosePanel() {
    if (IsDestroyed() || gameObject().IsDestroyPending()) return;
    // The window below comes back while this one fades out.
    if (modal) PanelStack::Current().Closed(gameObject());
    if (auto* a = anim.Get()) {
        PlayAnimation(a->SetActive(false));
    } else {
        gameObject().SetActive(false);
    }
    engine::Runtime::Current().RequestRedraw();
}

void CommonPanelScript::PlayAnimation(engine::rx::Observable<engine::rx::Unit> animation) {
    // One animation at a time: closing stops an opening that is still running, and the
    // other way round, so the last request is the one that shows.
    animation_.Dispose();
    animation_ = animation.Subscribe();
    animation_.AddTo(gameObject());
}

bool CommonPanelScript::IsOpen() const {
    return Owner() && gameObject().ActiveSelf();
}

void CommonPanelScript::OnDisable() {
    // Hidden without a close (a scene change, a panel that hides itself): it leaves the
    // stack all the same.
    if (modal && engine::Runtime::HasCurrent()) PanelStack::Current().Closed(gameObject());
}

void CommonPanelScript::preparePanel(const PanelRequest&) {}

void CommonPanelScript::ReadFields(CommonPanelScript& panel, engine::resources::FieldReader& r) {
    r.Optional("defaultActive", panel.defaultActive)
        .Required("targetType", panel.targetType)
        .Optional("anim", panel.anim)
        .Optional("modal", panel.modal);
}

}  // namespace game
