/*
 * Wraps SDL's text clipboard and checks first that the video subsystem is up, because SDL's
 * clipboard calls depend on it.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>

namespace engine {

bool Clipboard::SetText(const std::string& text, std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (why) *why = "no video subsystem";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    return true;
}

std::string Clipboard::Text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    std::string text = raw ? raw : "";
    // SDL allocated this buffer, so the text is copied out first and the buffer then goes back
    // through SDL's own free.
    SDL_free(raw);
    return text;
}

}  // namespace engine
