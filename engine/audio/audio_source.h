#pragma once
// An effect source on an object: a clip, a volume from 0 to 1, mute and loop. Playing
// takes a free mixer channel (more are made as needed); a muted or silent source takes
// none and only keeps time. Disabling or destroying the object stops it.
//
//     { "type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8, "loop": false,
//       "mute": false, "playOnAwake": false }

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine::resources {
class ComponentRegistry;
class FieldReader;
}  // namespace engine::resources

namespace engine::audio {

class AudioSource : public Component {
  public:
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    const AudioClipRef& Clip() const { return clip_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from its start (a sound already playing on this source restarts).
    void Play();
    void Stop();
    // Sounding, or — muted or silent — still within the clip's length (or looping).
    bool IsPlaying() const;
    // A channel is really sounding for it.
    bool IsSounding() const;

    static void Read(AudioSource& s, resources::FieldReader& r);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    float Effective() const { return mute_ ? 0.f : volume_; }
    void Report(AudioRequestKind kind, bool audible) const;

    AudioClipRef clip_;
    float volume_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0;
    Voice voice_;
};

// Registers "AudioSource" with the content registry (the global one by default).
void RegisterAudioComponents();
void RegisterAudioComponents(resources::ComponentRegistry& registry);

}  // namespace engine::audio
