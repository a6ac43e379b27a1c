/*
 * Turns phone life-cycle events into pausing, saving and freeing memory, and lets a script send
 * those events itself. Handle dispatches each event, and the background flag pairs every pause
 * with one resume however many events arrive. Script commands don't call AppLifecycle directly:
 * they push events into SDL's queue and finish on a later call. The counters kept along the way
 * are reported by StateJson.
 */
#include "app/lifecycle_commands.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "game/persistence/save_handler.h"

namespace app {

// Claims WILLENTERFOREGROUND without acting on it, since the resume work waits for
// DIDENTERFOREGROUND. Terminating writes the saves before asking for the quit.
bool AppLifecycle::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            EnterBackground();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            ComeBack();
            return true;
        case SDL_APP_LOWMEMORY:
            LowMemory();
            return true;
        case SDL_APP_TERMINATING:
            WritePendingSaves();
            engine::Runtime::Current().RequestQuit(0);
            return true;
        default:
            return false;
    }
}

void AppLifecycle::EnterBackground() {
    if (background_) return;  // "will" and "did" both come: the first one does the work
    background_ = true;
    ++backgrounds_;
    engine::Platform::Current().NotifyPause(true);
    engine::audio::AudioSystem::Current().Suspend(true);
    // A phone may end an app in the background without a word: nothing may wait for a frame.
    savedBeforeBackground_ = WritePendingSaves();
    engine::Log::Info("to the background; saves " +
                      std::string(savedBeforeBackground_ ? "written" : "NOT all written"));
}

// Without an earlier EnterBackground this does nothing, so a stray foreground event can't resume
// audio or send a resume notice that has no matching pause.
void AppLifecycle::ComeBack() {
    if (!background_) return;
    background_ = false;
    engine::audio::AudioSystem::Current().Suspend(false);
    engine::Platform::Current().NotifyPause(false);
    engine::Runtime::Current().RequestRedraw();
    engine::Log::Info("back from the background");
}

void AppLifecycle::LowMemory() {
    ++lowMemory_;
    // `freed` covers this call alone, while texturesReleased_ adds up all calls: 5 and then 3 are
    // logged separately but dumped as 8.
    const std::size_t freed = engine::TextureCache::Current().ReleaseDeviceCopies();
    texturesReleased_ += freed;
    engine::Runtime::Current().RequestRedraw();
    engine::Log::Warning("low memory: " + std::to_string(freed) + " texture(s) freed, made again when drawn");
}

// Preferences are saved even when the save handler fails, so one failure doesn't cost the other
// its write. A handler that isn't initialized has nothing to write and counts as complete.
bool AppLifecycle::WritePendingSaves() {
    bool complete = true;
    if (game::SaveHandler::IsInitialized()) complete = game::SaveHandler::WriteNow();
    if (!engine::Preferences::Current().Save()) complete = false;
    return complete;
}

nlohmann::json AppLifecycle::StateJson() const {
    return {{"background", background_},
            {"backgrounds", backgrounds_},
            {"audio_suspended", engine::audio::AudioSystem::Current().IsSuspended()},
            {"saved_before_background", savedBeforeBackground_},
            {"save_write_pending", game::SaveHandler::IsInitialized() && game::SaveHandler::WritePending()},
            {"low_memory", lowMemory_},
            {"textures_released", texturesReleased_},
            {"textures_rebuilt", engine::TextureCache::RebuildCount()}};
}

namespace {

// Sends the events, then finishes on the next frame, once the program has handled them.
CommandStep SendEvents(const ScriptCommand& c, std::vector<Uint32> types) {
    if (!c.args.empty()) throw ScriptError("takes no arguments");
    bool sent = false;
    // `mutable` lets the closure change its own `sent`: the first call pushes the events and
    // returns Running, the second returns Done. The types are copied in because the step outlives
    // this function.
    return [types, sent]() mutable {
        if (sent) return StepResult::Done();
        for (Uint32 type : types) {
            SDL_Event e{};
            e.type = type;
            // SDL_PushEvent returns a negative value on error, and 0 when an event filter drops
            // the event; only the former fails the command.
            if (SDL_PushEvent(&e) < 0)
                return StepResult::Fail(std::string("event not sent: ") + SDL_GetError());
        }
        sent = true;
        return StepResult::Running();
    };
}

}  // namespace

void RegisterLifecycleCommands(ScriptRunner& script) {
    script.Register("background", [](const ScriptCommand& c) {
        // Handling both events raises the `backgrounds` count by one, not two, because the second
        // finds the flag already set.
        return SendEvents(c, {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
    });
    script.Register("foreground", [](const ScriptCommand& c) {
        return SendEvents(c, {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    });
    script.Register("low-memory", [](const ScriptCommand& c) { return SendEvents(c, {SDL_APP_LOWMEMORY}); });
}

}  // namespace app
