/*
 * Fetches interface labels from the store their id points to and puts numbers into them.
 */
#include "game/localization/menu_texts.h"

#include "game/localization/composite_format.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/text_fallbacks.h"
#include "game/localization/text_lookup.h"

namespace game {

std::string UiText(std::int64_t id) {
    // Integer division picks the store: 100101 gives 1, the string collection, while 500101 gives
    // 5 and goes to the UI hub.
    if (id / 100000 == 1) return TextLookup::GetMls(id);
    if (const NewLanguageHubManager* hubs = NewLanguageHubManager::Instance())
        return hubs->GetString(GameEnum::LanguageHubType::UI, id);
    return std::string(kLookupFailedText);
}

std::string UiFormat(std::int64_t id, std::int64_t number) {
    const std::string value = std::to_string(number);
    const std::string format = UiText(id);
    const std::string args[] = {value};
    // A label without {0}, such as the lookup failure text, formats without error but drops the
    // number; 12 is then shown as plain "12".
    if (auto text = FormatComposite(format, args); text && text->find(value) != std::string::npos)
        return *text;
    return value;
}

}  // namespace game
