/*
 * Plays music on the audio system's single music channel and effects on a growing pool of audio
 * sources. Bind() connects it to the volume streams, and Awake() to the platform's pause notices.
 * Music changes go through a remembered target volume, so a hold can silence the channel and a
 * release can return to where the music was heading. A switch of music is a chain of timed steps
 * kept in pendingSwitch_, which a new play, switch or stop cancels. Overloads that take an id look
 * up the clip in the current SoundManager and do nothing without one.
 */
#include "game/audio/sound_player.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "engine/rx/scheduler.h"

namespace game {

using engine::audio::AudioClipRef;
using engine::audio::AudioSource;

engine::audio::MusicChannel& SoundManager::SoundPlayer::_background() const {
    return engine::audio::AudioSystem::Current().Music();
}

void SoundManager::SoundPlayer::Awake() {
    // The callback holds a checked reference, not a bare pointer, and does nothing once the player
    // is gone.
    engine::Ref<SoundPlayer> self(this);
    subscriptions_.Add(engine::Platform::Current().OnApplicationPause().Subscribe([self](bool paused) {
        if (auto* p = self.Get()) p->HoldMusic(MusicHold::Background, paused);
    }));
    // A player created while the application is already paused has missed that notice, so the
    // state is read once here.
    if (engine::Platform::Current().IsPaused()) HoldMusic(MusicHold::Background, true);
}

void SoundManager::SoundPlayer::OnDestroy() {
    subscriptions_.Dispose();
    // Without this the timers of a half-done switch would outlive the player.
    CancelSwitch();
}

void SoundManager::SoundPlayer::Bind(engine::rx::Observable<float> musicVolume,
                                     engine::rx::Observable<float> effectVolume) {
    engine::Ref<SoundPlayer> self(this);
    subscriptions_.Add(musicVolume.Subscribe([self](float v) {
        auto* p = self.Get();
        if (!p) return;
        p->musicVolume_ = v;
        // Muted at (about) 0: a fade in progress ends there too.
        p->SetMusicVolume(SoundManager::IsApproximatelyZero(v) ? 0.f : v);
    }));
    subscriptions_.Add(effectVolume.Subscribe([self](float v) {
        auto* p = self.Get();
        if (!p) return;
        p->effectVolume_ = v;
        // Sources in the list may have been destroyed, so each reference is checked. Sounds
        // already playing change volume too.
        for (auto& source : p->sourceList_)
            if (auto* s = source.Get()) p->ApplyEffectVolume(*s);
    }));
}

void SoundManager::SoundPlayer::ApplyEffectVolume(AudioSource& source) const {
    source.SetVolume(effectVolume_);
    source.SetMute(SoundManager::IsApproximatelyZero(effectVolume_));
}

// ---- music ----

void SoundManager::SoundPlayer::SetMusicVolume(float volume) {
    // Recorded even while held. If the volume is set to 0.8 during a hold, the channel stays
    // silent and fades to 0.8 on release.
    musicTarget_ = volume;
    if (!IsMusicHeld()) _background().SetVolume(volume);
}

void SoundManager::SoundPlayer::FadeMusic(float volume, float seconds) {
    musicTarget_ = volume;
    if (!IsMusicHeld()) _background().FadeTo(volume, seconds);
}

void SoundManager::SoundPlayer::CancelSwitch() {
    if (pendingSwitch_) pendingSwitch_->Dispose();
    pendingSwitch_.reset();
}

void SoundManager::SoundPlayer::PlayBackgroundMusic(const AudioClipRef& ac) {
    if (!ac) return;
    CancelSwitch();
    // Starts silent and looping, so the fade that follows does the whole rise to the saved volume.
    _background().Play(ac, 0.f, true);
    FadeMusic(SoundManager::IsApproximatelyZero(musicVolume_) ? 0.f : musicVolume_, kFadeSeconds);
}

void SoundManager::SoundPlayer::PlayBackgroundMusic(std::int64_t id) {
    if (auto* m = SoundManager::Instance()) PlayBackgroundMusic(m->getClipFromId(id));
}

void SoundManager::SoundPlayer::StopBackgroundMusic() {
    // A switch waiting to start its new music must not start it after a stop.
    CancelSwitch();
    _background().Stop();
}

void SoundManager::SoundPlayer::SwitchBackgroundMusic(const AudioClipRef& sound) {
    // A missing clip leaves both the current music and a pending switch untouched.
    if (!sound) return;
    CancelSwitch();
    // The sequence is a fade-out of kFadeSeconds, one second of silence, then the new music with a
    // fade-in of kFadeSeconds.
    FadeMusic(0.f, kFadeSeconds);
    auto steps = std::make_shared<engine::rx::CompositeDisposable>();
    pendingSwitch_ = steps;
    engine::Ref<SoundPlayer> self(this);
    // The steps own the subscriptions whose callbacks refer back to them. A strong pointer in a
    // callback would form a cycle, and a cancelled switch could not be told from a live one.
    std::weak_ptr<engine::rx::CompositeDisposable> weakSteps = steps;
    // Timers run before the audio system's step of their frame: each change is made as
    // that frame's step would see it, so the fades keep their exact lengths.
    steps->Add(engine::rx::Timer(kFadeSeconds).Subscribe([self, sound, weakSteps](engine::rx::Unit) {
        auto* p = self.Get();
        auto live = weakSteps.lock();
        if (!p || !live) return;
        p->SetMusicVolume(0.f);  // the fade-out is over
        p->_background().Stop();
        live->Add(engine::rx::Timer(1.0).Subscribe([self, sound, weakSteps](engine::rx::Unit) {
            auto again = weakSteps.lock();
            if (!again) return;
            // After this frame's audio step, so the fade-in moves from the next frame on.
            again->Add(engine::rx::MainThreadScheduler::Current().AtEndOfFrame([self, sound] {
                auto* player = self.Get();
                if (!player) return;
                // The switch is over once its music starts, so it is forgotten before playback
                // begins.
                player->pendingSwitch_.reset();
                player->_background().Play(sound, 0.f, true);
                player->FadeMusic(
                    SoundManager::IsApproximatelyZero(player->musicVolume_) ? 0.f : player->musicVolume_,
                    kFadeSeconds);
            }));
        }));
    }));
}

void SoundManager::SoundPlayer::SwitchBackgroundMusic(std::int64_t id) {
    if (auto* m = SoundManager::Instance()) SwitchBackgroundMusic(m->getClipFromId(id));
}

void SoundManager::SoundPlayer::HoldMusic(MusicHold reason, bool hold) {
    // Only the first hold and the last release touch the channel. If an advertisement shows and
    // the game then goes to the background, ending the advertisement alone keeps the music silent.
    const bool wasHeld = IsMusicHeld();
    if (hold) {
        holds_ |= static_cast<unsigned>(reason);
    } else {
        holds_ &= ~static_cast<unsigned>(reason);
    }
    if (!wasHeld && IsMusicHeld()) {
        // musicTarget_ keeps where the music was heading; it is silent meanwhile.
        _background().SetVolume(0.f);
    } else if (wasHeld && !IsMusicHeld()) {
        // Fades to the latest target, which may have changed during the hold.
        _background().FadeTo(musicTarget_, kResumeFadeSeconds);
    }
}

// ---- effects ----

AudioSource& SoundManager::SoundPlayer::AddSource() {
    auto& source = gameObject().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(false);
    sourceList_.emplace_back(&source);
    ApplyEffectVolume(source);  // a new source starts from the current volume
    return source;
}

void SoundManager::SoundPlayer::PlayEffectSound(const AudioClipRef& sound, float soundVolume, bool loop) {
    if (!sound) return;
    AudioSource* chosen = nullptr;
    // Reuses the first idle source, so the pool grows only when all its sources are busy: three
    // overlapping sounds need three sources, and a fourth played later takes one of them.
    for (auto& s : sourceList_)
        if (s && !s->IsPlaying()) {
            chosen = s.Get();
            break;
        }
    if (!chosen) chosen = &AddSource();
    // Replaces the volume left by the previous sound, while the mute flag stays as
    // ApplyEffectVolume set it.
    chosen->SetVolume(soundVolume);
    chosen->SetLoop(loop);
    chosen->SetClip(sound);
    chosen->Play();
}

void SoundManager::SoundPlayer::PlayEffectSound(std::int64_t id, float soundVolume, bool isLoop) {
    if (auto* m = SoundManager::Instance()) PlayEffectSound(m->getClipFromId(id), soundVolume, isLoop);
}

void SoundManager::SoundPlayer::StopEffectSound(const AudioClipRef& sound) {
    if (!sound) return;
    // Stops each playing source with this clip, since the same sound can overlap itself.
    for (auto& s : sourceList_)
        if (s && s->Clip() == sound && s->IsPlaying()) s->Stop();
}

void SoundManager::SoundPlayer::StopEffectSound(std::int64_t id) {
    if (auto* m = SoundManager::Instance()) StopEffectSound(m->getClipFromId(id));
}

void SoundManager::SoundPlayer::StopAllEffectSound() {
    // Stopped sources stay in the list, looping ones included, and are free for the next effect.
    for (auto& s : sourceList_)
        if (s && s->IsPlaying()) s->Stop();
}

}  // namespace game
