// content_check: checks the content pack without starting the game. Modules and the
// game add their registration functions to the list below.
#include "game/services/desktop_services.h"
#include "tools/content_check/content_checker.h"

int main(int argc, char** argv) {
    return engine::tools::ContentCheckMain(argc, argv, {[](engine::tools::ContentChecker& c) {
                                               game::RegisterServiceKinds(c.Components(), c.DataAssets());
                                           }});
}
