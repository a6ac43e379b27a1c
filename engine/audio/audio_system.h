#pragma once
// The sound of the runtime: the device, effect voices on mixer channels allocated on
// demand, the one music channel, and the inspection hook through which tests see every
// play and stop request. Made on the main thread on first use (the game asks for it at
// start-up); it opens the device then and closes it with the runtime.
//
// Headless runs use SDL's dummy driver. When the device cannot be opened everything keeps
// working without sound and the failure is logged once. A sound asked to play at volume
// 0 (or muted) takes no channel at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine::audio {

class MusicChannel;

enum class AudioRequestKind { Play, Stop, Volume };

// One request the audio layer was given, as tests of the game see it.
struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;
    bool music = false;  // the music channel, else an effect
    std::string clip;    // the clip's name (its content path)
    float volume = 0.f;  // the volume asked for (Volume: the target of a change or fade)
    bool loop = false;
    bool audible = false;  // a channel is sounding for it (false: muted, volume 0 or no device)
};

// A handle on an effect that is sounding: a mixer channel, valid while the channel
// still plays this effect.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
};

// Volumes at or below this count as silent.
constexpr float kSilentVolume = 1e-4f;

class AudioSystem {
  public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();

    bool IsOpen() const { return device_.IsOpen(); }

    // Effects. Start returns an empty voice when nothing sounds (silent volume, no
    // device, no free channel).
    Voice StartEffect(AudioClip& clip, float volume, bool loop);
    bool IsSounding(const Voice& v) const;
    void StopVoice(const Voice& v);
    void SetVoiceVolume(const Voice& v, float volume);
    int ChannelCount() const { return static_cast<int>(owners_.size()); }
    int SoundingCount() const;

    MusicChannel& Music() { return *music_; }

    // The application in the background: every channel and the music stop where they are
    // and go on from there when it comes back.
    void Suspend(bool suspended);
    bool IsSuspended() const { return suspended_; }

    // Every play, stop and volume request, for inspection.
    rx::Observable<AudioRequest> Requests() const { return requests_.AsObservable(); }
    void Report(AudioRequest request);

  private:
    friend class MusicChannel;
    bool EnsureChannels(int wanted);

    AudioDevice device_;
    std::vector<std::uint64_t> owners_;  // serial of the voice on each channel
    std::uint64_t nextSerial_ = 1;
    bool suspended_ = false;
    std::unique_ptr<MusicChannel> music_;
    rx::Subject<AudioRequest> requests_;
    int hook_ = 0;
};

}  // namespace engine::audio
