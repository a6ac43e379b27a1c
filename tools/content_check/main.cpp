// content_check: checks the content pack without starting the game. Modules and the
// game add their registration functions to the list below.
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_checks.h"

int main(int argc, char** argv) { return engine::tools::ContentCheckMain(argc, argv, {app::RegisterGameChecks}); }
