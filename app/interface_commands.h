#pragma once
// Script commands that work the interface like a player: every simulated pointer is an
// SDL event pushed into the program's own event queue, so it takes the same path as a
// real mouse or finger. Pixel positions are those of screenshots (origin at the top-left).
//
//   tap PATH                      the object's on-screen centre (its rectangle, or its
//                                 collider, through the main camera)
//   tap-at X Y                    a pixel
//   drag X1 Y1 X2 Y2 S            press, move over S seconds, release
//   pinch X Y FACTOR S            two fingers around a point, their distance times FACTOR
//   wait-until PATH visible|hidden|gone [S]
//                                 visible: active and not made transparent by canvas
//                                 groups; hidden: not visible (or missing); gone: no such
//                                 object; at most S seconds (default 10)
//   expect-text PATH "text"       the text of the Text on the object (or below it)

#include "app/script_runner.h"

namespace app {

void RegisterInterfaceCommands(ScriptRunner& script);

}  // namespace app
