#pragma once
// Script commands for the guided first level.
//
//   notice TEXT   publishes the game's named notice TEXT (an event message of type
//                 BaseType carrying TEXT), as the screen that sends it would; e.g.
//                 "notice FirstEnterGame" is what the home start panel sends when a new
//                 player opens the first chapter.

#include "app/script_runner.h"

namespace app {

void RegisterTutorialCommands(ScriptRunner& script);

}  // namespace app
