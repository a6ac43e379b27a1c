#pragma once
// Script commands that start and leave levels the way the menus do.
//
//   enter-level CHAPTER NUMBER   CHAPTER is KestT, KestU or KestE; NUMBER the level's
//                                number as the selection shows it (1 is the first). Goes
//                                through the start button's path (network alert, locked
//                                level, energy check and charge); fails with the reason
//                                when the level is refused, else waits until the level's
//                                map is on screen with its camera fitted.
//   unlock-level CHAPTER NUMBER  unlocks a locked level (as a rewarded video would)
//   leave-level                  leaves the level for the level selection and waits until
//                                the map has gone.

#include "app/script_runner.h"

namespace app {

void RegisterLevelCommands(ScriptRunner& script);

}  // namespace app
