/*
 * Plays one clip per source through the audio system and keeps time for sources that make no
 * sound. Play asks for a voice when the effective volume is audible, and the other methods act on
 * that voice, which may be empty. An empty voice on a playing source marks the silent case, where
 * the clip's length stands in for the mixer. Play and Stop are reported to the system's observers.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"

namespace engine::audio {

namespace {
// The audio system if one runs: a source that never played has nothing to stop.
AudioSystem* Running() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    AudioSystem* sys = Running();
    if (!playing_ || !sys) return;
    // Muting a sounding source only sets its mixer volume to 0. The channel is kept, so the sound
    // goes on from its current position when unmuted.
    if (sys->IsSounding(voice_)) {
        sys->SetVoiceVolume(voice_, Effective());
    } else if (loop_ && clip_ && Effective() > kSilentVolume && voice_.channel < 0) {
        // A loop that was silent becomes audible; a one-shot that began silent stays so.
        voice_ = sys->StartEffect(*clip_, Effective(), true);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Passing the unchanged volume makes SetVolume apply the new effective one, or start a loop
    // that was muted when played.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    auto& sys = AudioSystem::Current();
    // The old voice is stopped first; once voice_ is overwritten nothing could stop it.
    sys.StopVoice(voice_);
    voice_ = {};
    playing_ = true;
    startedAt_ = Time::Seconds();
    if (Effective() > kSilentVolume) {
        voice_ = sys.StartEffect(*clip_, Effective(), loop_);
    } else {
        clip_->Decode();  // no channel, but its length tells how long it "plays"
    }
    Report(AudioRequestKind::Play, voice_.channel >= 0);
}

void AudioSource::Stop() {
    if (AudioSystem* sys = Running()) sys->StopVoice(voice_);
    voice_ = {};
    playing_ = false;
    if (clip_) Report(AudioRequestKind::Stop, false);
}

bool AudioSource::IsSounding() const {
    AudioSystem* sys = Running();
    return playing_ && sys && sys->IsSounding(voice_);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip_) return false;
    // With a channel, the mixer decides when the sound is over, not the clock.
    if (voice_.channel >= 0) return IsSounding();
    // Silent: it plays as long as it would have sounded.
    return loop_ || Time::Seconds() - startedAt_ < clip_->Duration();
}

void AudioSource::Report(AudioRequestKind kind, bool audible) const {
    if (AudioSystem* sys = Running())
        sys->Report({kind, false, clip_ ? clip_->Name() : std::string(), Effective(), loop_, audible});
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    // A one-shot that has already ended reports no Stop here.
    if (IsPlaying()) Stop();
}

void AudioSource::Read(AudioSource& s, resources::FieldReader& r) {
    r.Optional("clip", s.clip_)
        .Optional("volume", s.volume_)
        .Optional("mute", s.mute_)
        .Optional("loop", s.loop_);
    r.Optional("playOnAwake", s.playOnAwake_);
    r.Finish();
    if (s.volume_ < 0.f || s.volume_ > 1.f) {
        r.Fail("volume", "a volume goes from 0 to 1");
        // The clamp keeps volume_ within 0 to 1 even though the field was reported as wrong.
        s.volume_ = std::clamp(s.volume_, 0.f, 1.f);
    }
}

void RegisterAudioComponents() {
    RegisterAudioComponents(resources::ComponentRegistry::Global());
}

void RegisterAudioComponents(resources::ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource", &AudioSource::Read);
}

}  // namespace engine::audio
