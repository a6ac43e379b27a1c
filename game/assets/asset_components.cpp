/*
 * Turns the load and scene states into fixed English words that can be printed as text; the
 * returned pointers are to string literals, so they stay valid and must not be freed.
 */
#include "game/assets/asset_components.h"

namespace game {

const char* Name(LoadState v) {
    switch (v) {
        case LoadState::Unloaded:
            return "Unloaded";
        case LoadState::Loading:
            return "Loading";
        case LoadState::Loaded:
            return "Loaded";
        case LoadState::Error:
            return "Error";
    }
    // Reached only by a number outside the enum, such as 7 cast to LoadState; callers never get
    // null.
    return "?";
}

const char* Name(SceneState v) {
    switch (v) {
        case SceneState::Unloaded:
            return "Unloaded";
        case SceneState::Loading:
            return "Loading";
        case SceneState::Loaded:
            return "Loaded";
        case SceneState::Instantiated:
            return "Instantiated";
    }
    return "?";
}

}  // namespace game
