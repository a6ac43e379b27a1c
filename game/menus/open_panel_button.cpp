/*
 * Connects the Button on the same object to a panel request; if there is no Button, Awake logs a
 * warning and adds no listener.
 */
#include "game/menus/open_panel_button.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/button.h"
#include "game/startup/message_faces.h"

namespace game {

void OpenPanelButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Warning("OpenPanelButton on '" + gameObject().Path() +
                             "' has no Button beside it; it opens nothing");
        return;
    }
    listener_ = button->onClick.AddListener([this] { Open(); });
}

void OpenPanelButton::Open() const {
    // `targetType` is read at each call, so a later change takes effect.
    engine::rx::MessageBroker::Default().Publish(PanelRequest::Open(targetType));
}

}  // namespace game
