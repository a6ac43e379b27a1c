/*
 * Opens and closes the SDL mixer and publishes a number for the current opening. The number lives
 * in process-wide atomics, so clips can compare it from a worker thread without holding a device
 * object.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace engine::audio {
namespace {
std::atomic<int> gOpened{0};
// Counts openings and is not reset: open, close and open again publishes 1, 0, then 2, so samples
// from the first opening are recognised as old.
std::atomic<int> gOpenings{0};
}  // namespace

int AudioDevice::OpenedGeneration() {
    return gOpened.load();
}

bool AudioDevice::Open(const DeviceFormat& format) {
    if (open_) return true;
    failure_.clear();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure_ = std::string("SDL audio does not start: ") + SDL_GetError();
            return false;
        }
        ownsSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(format.frequency, AUDIO_S16SYS, format.channels, format.chunkSamples) != 0) {
        failure_ = std::string("the audio device does not open: ") + Mix_GetError();
        // Undoes only a start made by this call; a subsystem that was already running is left
        // alone.
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    open_ = true;
    gOpened = ++gOpenings;
    return true;
}

void AudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    open_ = false;
    gOpened = 0;
}

}  // namespace engine::audio
