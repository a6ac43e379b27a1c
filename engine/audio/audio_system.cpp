/*
 * Starts effects on mixer channels, hands out voices for them, and steps the music fades from an
 * Update hook. owners_ ties it together: its size is the channel count, and each entry is the
 * serial of the last voice started on that channel. StartEffect writes the serial; stopping and
 * volume changes compare it first, so an outdated voice does nothing. While the device has never
 * opened, owners_ stays empty and voices come back empty.
 */
#include "engine/audio/audio_system.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/music_channel.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::audio {
namespace {
// Channels grow on demand up to this many sounding effects at once.
constexpr int kMaxChannels = 64;
}  // namespace

// Out-of-range volumes are clamped before scaling, and the result is rounded: with a maximum of
// 128, 0.5 gives 64 and 0.003 gives 0.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

AudioSystem::AudioSystem() : music_(std::make_unique<MusicChannel>(*this)) {
    if (!device_.Open()) Log::Warning("sound is off: " + device_.Failure());
    // Music fades follow game time, right after the tweens of the frame.
    hook_ = Runtime::Current().AddHook(Phase::Update, hook_order::kTweens + 10,
                                       [this] { music_->Step(Time::DeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The hook's lambda uses music_, so it is removed before music_ is reset; the device closes
    // last.
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
    music_.reset();
    device_.Close();
}

AudioSystem& AudioSystem::Current() {
    return Runtime::Current().Service<AudioSystem>();
}

void AudioSystem::Report(AudioRequest request) {
    requests_.OnNext(request);
}

bool AudioSystem::EnsureChannels(int wanted) {
    if (wanted <= static_cast<int>(owners_.size())) return true;
    if (wanted > kMaxChannels) return false;
    // Doubling keeps reallocations rare: with 8 channels busy, wanted 9 gives 16, and growth ends
    // at kMaxChannels.
    const int count = std::min(kMaxChannels, std::max(wanted, static_cast<int>(owners_.size()) * 2));
    Mix_AllocateChannels(count);
    owners_.resize(static_cast<size_t>(count), 0);
    return true;
}

Voice AudioSystem::StartEffect(AudioClip& clip, float volume, bool loop) {
    if (!IsOpen() || volume <= kSilentVolume) return {};
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return {};
    int channel = -1;
    // Reuses the first idle channel; its old serial stays until overwritten below.
    for (size_t i = 0; i < owners_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) {
            channel = static_cast<int>(i);
            break;
        }
    if (channel < 0) {
        const int next = static_cast<int>(owners_.size());
        if (!EnsureChannels(next + 1)) {
            Log::Warning("all " + std::to_string(kMaxChannels) + " sound channels are busy; '" + clip.Name() +
                         "' is not played");
            return {};
        }
        channel = next;
    }
    // Set before playing, so the effect does not begin at the volume the channel's previous effect
    // left.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("'" + clip.Name() + "' does not play: " + std::string(Mix_GetError()));
        return {};
    }
    Voice v{channel, nextSerial_++};
    owners_[static_cast<size_t>(channel)] = v.serial;
    return v;
}

bool AudioSystem::IsSounding(const Voice& v) const {
    if (v.channel < 0 || v.channel >= static_cast<int>(owners_.size())) return false;
    // Both tests are needed: voice {3, 7} is dead once channel 3 carries serial 8, and also when
    // serial 7 has simply finished.
    return owners_[static_cast<size_t>(v.channel)] == v.serial && Mix_Playing(v.channel) != 0;
}

void AudioSystem::StopVoice(const Voice& v) {
    if (IsSounding(v)) Mix_HaltChannel(v.channel);
}

void AudioSystem::SetVoiceVolume(const Voice& v, float volume) {
    if (IsSounding(v)) Mix_Volume(v.channel, MixerVolume(volume));
}

void AudioSystem::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (!IsOpen()) return;
    if (suspended) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int AudioSystem::SoundingCount() const {
    if (!IsOpen()) return 0;
    int n = 0;
    for (size_t i = 0; i < owners_.size(); ++i)
        if (Mix_Playing(static_cast<int>(i))) ++n;
    return n;
}

}  // namespace engine::audio
