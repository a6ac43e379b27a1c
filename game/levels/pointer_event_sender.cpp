/*
 * Publishes clicks, presses and releases on its object as pointer messages, all through Send(),
 * which drops them while the button is not interactable.
 */
#include "game/levels/pointer_event_sender.h"

#include "engine/rx/message_broker.h"
#include "game/startup/message_faces.h"

namespace game {

void PointerEventSender::Awake() {
    button = GetComponent<engine::ui::Button>();
}

void PointerEventSender::Send(int type) {
    // The button is optional: an object without one has nothing to block it and sends every event.
    if (auto* b = button.Get(); b && !b->Interactable()) return;
    engine::rx::MessageBroker::Default().Publish(
        PointerNotice::Make(static_cast<PointerEventType>(type), gameObject()));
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
