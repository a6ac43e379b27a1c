/*
 * Builds the text shown for a missing id: 42 gives "ID-42".
 */
#include "game/localization/text_fallbacks.h"

namespace game {

std::string MissingMlsText(std::int64_t id) {
    return "ID-" + std::to_string(id);
}

}  // namespace game
