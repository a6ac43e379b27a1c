#pragma once
// A left mouse button's events at a screen pixel (rows from the bottom), handed straight to
// the engine's input as SDL would deliver them: the tests' way to tap, press and drag.
#include <SDL.h>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace test_support {

inline void SendMouse(Uint32 type, engine::Vec2 pixels) {
    const engine::Vec2 w = engine::Input::PixelsToWindow(pixels);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(w.x);
        e.motion.y = static_cast<Sint32>(w.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = static_cast<Sint32>(w.x);
        e.button.y = static_cast<Sint32>(w.y);
        e.button.button = SDL_BUTTON_LEFT;
    }
    engine::Input::Current().HandleEvent(e);
}

}  // namespace test_support
