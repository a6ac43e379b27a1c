/*
 * Looks the label's string up when the component is enabled, stores it in `shown_` and passes that
 * to the text field helper.
 */
#include "game/localization/ui_text_from_language_table.h"

#include "engine/core/log.h"
#include "game/localization/internal/text_field.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/text_fallbacks.h"

namespace game {

void UITextFromLanguageTable::OnEnable() {
    if (const NewLanguageHubManager* hubs = NewLanguageHubManager::Instance()) {
        shown_ = hubs->GetString(hubType, stringId);
    } else {
        engine::Log::Error("UITextFromLanguageTable on " + gameObject().Name() +
                           ": the language hubs are not initialised yet");
        // Nothing here retries, so the fallback stays until the component is next enabled.
        shown_ = std::string(kLookupFailedText);
    }
    ShowInTextField(*this, shown_);
}

}  // namespace game
