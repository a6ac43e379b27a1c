/*
 * Puts a provider's text on screen through the Text component of the same object; without one, it
 * logs the object's name and the lost text and shows nothing.
 */
#include "game/localization/internal/text_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace game {

void ShowInTextField(const engine::Component& provider, const std::string& text) {
    if (auto* field = provider.GetComponent<engine::ui::Text>()) {
        field->SetText(text);
        return;
    }
    engine::Log::Error("the text provider on '" + provider.gameObject().Name() +
                       "' has no Text next to it; the text '" + text + "' is not shown");
}

}  // namespace game
