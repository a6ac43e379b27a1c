// content_check: checks the content pack without starting the game. Modules and the
// game add their registration functions to the list below.
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_checks.h"
#include "tools/content_check/language_checks.h"
#include "tools/content_check/level_checks.h"
#include "tools/content_check/pack_checks.h"
#include "tools/content_check/text_fit_checks.h"
#include "tools/content_check/variety_checks.h"
#include "tools/content_check/view_checks.h"

int main(int argc, char** argv) {
    using engine::tools::ContentChecker;
    return engine::tools::ContentCheckMain(
        argc, argv,
        {[](ContentChecker& checker) { engine::tools::RegisterLanguageChecks(checker); },
         app::RegisterGameChecks, app::RegisterLevelChecks,
         [](ContentChecker& checker) { app::RegisterViewChecks(checker); }, app::RegisterTextFitChecks,
         app::RegisterPackChecks, app::RegisterVarietyChecks});
}
