#pragma once
// The music channel: one clip at a time, looping by default, with a volume that can be
// set or faded over seconds of game time. Music asked to play at volume 0 (a fade-in
// from silence) starts sounding only when its volume rises.

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

class AudioSystem;

class MusicChannel {
  public:
    explicit MusicChannel(AudioSystem& system) : system_(system) {}
    ~MusicChannel();
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Plays `clip` from its start at `volume`; a fade in progress is dropped.
    void Play(AudioClipRef clip, float volume = 1.f, bool loop = true);
    // The current clip again from its start.
    void Restart();
    void Stop();
    // The volume now (a fade in progress is dropped).
    void SetVolume(float volume);
    // Changes the volume linearly to `volume` over `seconds`; `onDone` runs when it gets
    // there (not when the fade is replaced or the music stopped first).
    void FadeTo(float volume, float seconds, std::function<void()> onDone = {});

    const AudioClipRef& Clip() const { return clip_; }
    float Volume() const { return volume_; }
    bool IsPlaying() const { return playing_; }
    bool IsFading() const { return fading_; }
    // A channel is really sounding (not silent, device open).
    bool IsSounding() const { return sounding_; }

    // Called every frame by the audio system.
    void Step(float dt);

  private:
    void ApplyVolume();
    void StartSounding();
    void StopSounding();

    AudioSystem& system_;
    AudioClipRef clip_;
    bool loop_ = true;
    bool playing_ = false;
    bool sounding_ = false;
    float volume_ = 1.f;
    bool fading_ = false;
    float fadeFrom_ = 0.f, fadeTo_ = 0.f, fadeSeconds_ = 0.f, fadeElapsed_ = 0.f;
    std::function<void()> onFadeDone_;
};

}  // namespace engine::audio
