#include "game/levels/pointer_event_sender.h"

#include "engine/rx/message_broker.h"
#include "game/startup/event_message.h"

namespace game {

void PointerEventSender::Awake() {
    button = GetComponent<engine::ui::Button>();
}

void PointerEventSender::Send(int type) {
    if (auto* b = button.Get(); b && !b->Interactable()) return;
    EventMessage m;
    m.messageType = EventMessageType::PointerEventMessage;
    m.eventType = static_cast<PointerEventType>(type);
    m.source = ObjectRef(&gameObject());
    engine::rx::MessageBroker::Default().Publish(m);
}

void PointerEventSender::OnPointerClick(engine::PointerEventData&) {
    Send(static_cast<int>(PointerEventType::PointerClick));
}
void PointerEventSender::OnPointerDown(engine::PointerEventData&) {
    Send(static_cast<int>(PointerEventType::PointerDown));
}
void PointerEventSender::OnPointerUp(engine::PointerEventData&) {
    Send(static_cast<int>(PointerEventType::PointerUp));
}

}  // namespace game
