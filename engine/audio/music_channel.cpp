/*
 * Runs the single music stream and its volume fades. playing_ says that music was requested,
 * sounding_ that the mixer was started for it; they differ while music waits at silent volume or
 * cannot start. Step moves a fade forward, and ApplyVolume passes each new volume on, starting the
 * stream once it is audible. Play, Stop and SetVolume drop a running fade together with its
 * callback.
 */
#include "engine/audio/music_channel.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine::audio {

MusicChannel::~MusicChannel() {
    StopSounding();
}

void MusicChannel::Play(AudioClipRef clip, float volume, bool loop) {
    // Halts the old stream before clip_ is replaced, since dropping the last reference to a clip
    // frees the music it owns.
    StopSounding();
    clip_ = std::move(clip);
    loop_ = loop;
    volume_ = std::clamp(volume, 0.f, 1.f);
    fading_ = false;
    onFadeDone_ = nullptr;
    playing_ = clip_ != nullptr;
    if (playing_ && volume_ > kSilentVolume) StartSounding();
    system_.Report(
        {AudioRequestKind::Play, true, clip_ ? clip_->Name() : std::string(), volume_, loop_, sounding_});
}

void MusicChannel::Restart() {
    if (clip_) Play(clip_, volume_, loop_);
}

void MusicChannel::Stop() {
    const bool was = playing_;
    StopSounding();
    playing_ = false;
    fading_ = false;
    onFadeDone_ = nullptr;
    if (was)
        system_.Report(
            {AudioRequestKind::Stop, true, clip_ ? clip_->Name() : std::string(), volume_, loop_, false});
}

void MusicChannel::SetVolume(float volume) {
    fading_ = false;
    onFadeDone_ = nullptr;
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
    system_.Report(
        {AudioRequestKind::Volume, true, clip_ ? clip_->Name() : std::string(), volume_, loop_, sounding_});
}

void MusicChannel::FadeTo(float volume, float seconds, std::function<void()> onDone) {
    // Starts from the volume reached so far, so replacing a fade halfway causes no jump.
    fadeFrom_ = volume_;
    fadeTo_ = std::clamp(volume, 0.f, 1.f);
    fadeSeconds_ = std::max(0.f, seconds);
    fadeElapsed_ = 0.f;
    fading_ = true;
    onFadeDone_ = std::move(onDone);
    system_.Report(
        {AudioRequestKind::Volume, true, clip_ ? clip_->Name() : std::string(), fadeTo_, loop_, sounding_});
    // A fade of zero seconds ends here, so onDone runs before FadeTo returns.
    if (fadeSeconds_ <= 0.f) Step(0.f);
}

void MusicChannel::Step(float dt) {
    if (sounding_ && !loop_ && !Mix_PlayingMusic()) {
        // A clip played once has run out.
        sounding_ = false;
        // Without this, a later volume change would start the finished clip again through
        // ApplyVolume.
        playing_ = false;
    }
    if (!fading_) return;
    fadeElapsed_ += dt;
    const float t = fadeSeconds_ > 0.f ? std::min(1.f, fadeElapsed_ / fadeSeconds_) : 1.f;
    // Fading from 1 to 0 over 2 seconds, after 0.5 seconds t is 0.25 and the volume 0.75.
    volume_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    ApplyVolume();
    if (t < 1.f) return;
    fading_ = false;
    // The callback is moved out and the fade state cleared first, so it may itself start a new
    // fade.
    auto done = std::move(onFadeDone_);
    onFadeDone_ = nullptr;
    if (done) done();
}

void MusicChannel::ApplyVolume() {
    if (!playing_) return;
    if (!sounding_ && volume_ > kSilentVolume) {
        StartSounding();  // music that waited in silence becomes audible
        return;
    }
    // Sounding music that drops to 0 is not halted; it runs on silently and keeps its position.
    if (sounding_) Mix_VolumeMusic(MixerVolume(volume_));
}

void MusicChannel::StartSounding() {
    if (!system_.IsOpen() || !clip_) return;
    Mix_Music* music = clip_->Music();
    if (!music) return;
    Mix_VolumeMusic(MixerVolume(volume_));
    // Mix_PlayMusic counts plays, so 1 means once, unlike Mix_PlayChannel, where 0 means no
    // repeat.
    if (Mix_PlayMusic(music, loop_ ? -1 : 1) != 0) {
        Log::Warning("the music '" + clip_->Name() + "' does not play: " + std::string(Mix_GetError()));
        return;
    }
    sounding_ = true;
}

void MusicChannel::StopSounding() {
    if (sounding_) Mix_HaltMusic();
    sounding_ = false;
}

}  // namespace engine::audio
