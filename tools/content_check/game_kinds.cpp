/*
 * Puts together one checker from three modules, all registering on the checker's own registries:
 * language first, then interface components, then services.
 */
#include "tools/content_check/game_kinds.h"

#include "engine/ui/ui_content.h"
#include "game/services/desktop_services.h"
#include "tools/content_check/language_checks.h"

namespace engine::tools {

void RegisterGameKinds(ContentChecker& checker) {
    RegisterLanguageChecks(checker);
    ui::RegisterUiComponents(checker.Components());
    game::RegisterServiceKinds(checker.Components(), checker.DataAssets());
}

}  // namespace engine::tools
