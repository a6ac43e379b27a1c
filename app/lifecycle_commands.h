#pragma once
// The application's life cycle as a phone has it, and the script commands that act it out.
//
// AppLifecycle takes SDL's application events:
//   going to the background   music held silent and every sound paused, the banner hidden
//                              (the pause notice), every pending save written to the file
//   coming back               sounds resume where they stopped, the music fades back in
//   low memory                the renderer's copies of file textures are freed; each is
//                              made again when it is next drawn
//   being ended               pending saves written, the game quits
//
// Script commands (each sends the same SDL events a phone sends):
//   background    SDL_APP_WILLENTERBACKGROUND, then SDL_APP_DIDENTERBACKGROUND
//   foreground    SDL_APP_WILLENTERFOREGROUND, then SDL_APP_DIDENTERFOREGROUND
//   low-memory    SDL_APP_LOWMEMORY
// Each finishes on the frame after the events were handled. The state dump's "lifecycle"
// section tells what was done.

#include <cstdint>

#include <SDL_events.h>
#include <nlohmann/json.hpp>

#include "app/script_runner.h"

namespace app {

class AppLifecycle {
  public:
    // True when `e` was a life-cycle event (handled here).
    bool Handle(const SDL_Event& e);
    bool InBackground() const { return background_; }
    nlohmann::json StateJson() const;

  private:
    void EnterBackground();
    void ComeBack();
    void LowMemory();
    bool WritePendingSaves();

    bool background_ = false;
    int backgrounds_ = 0;
    int lowMemory_ = 0;
    std::size_t texturesReleased_ = 0;
    bool savedBeforeBackground_ = true;
};

void RegisterLifecycleCommands(ScriptRunner& script);

}  // namespace app
