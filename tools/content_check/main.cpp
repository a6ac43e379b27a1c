// content_check: checks the content pack without starting the game. Modules and the
// game add their registration functions to the list below (game_kinds.cpp).
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_kinds.h"

int main(int argc, char** argv) {
    return engine::tools::ContentCheckMain(argc, argv, {engine::tools::RegisterGameKinds});
}
