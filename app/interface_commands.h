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

#include <string>

#include "app/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace app {

void RegisterInterfaceCommands(ScriptRunner& script);

// The same gestures for other drivers of the game (the autoplay bot).
// A press this frame and a release the next, at a screenshot pixel.
CommandStep TapPixel(engine::Vec2 pixel);
// Press, move over `seconds`, release.
CommandStep DragPixels(engine::Vec2 from, engine::Vec2 to, double seconds);
// Two fingers around a pixel, moving over `seconds` until their distance is `factor`
// times the start.
CommandStep PinchPixels(engine::Vec2 centre, double factor, double seconds);
// The object's on-screen centre as a screenshot pixel, or false with the reason.
bool ScreenPixelOf(engine::GameObject& object, engine::Vec2* pixel, std::string* why);

}  // namespace app
