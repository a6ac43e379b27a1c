#pragma once
// The sound manager's player: a component on the persistent "SoundPlayer" object. The
// music plays on the audio system's one music channel; effects play on audio sources of
// the player object, made when every one is busy and kept (there are as many as the most
// effects that ever sounded together). Every source follows the effect volume, the music
// follows the music volume.
//
// The music is held silent while the game is in the background or a full-screen
// advertisement shows, and comes back (with a short fade) when neither holds it.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/music_channel.h"
#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/audio/sound_manager.h"

namespace game {

class SoundManager::SoundPlayer : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 1.f;         // music in and out
    static constexpr float kResumeFadeSeconds = 0.5f;  // music back after a hold

    enum class MusicHold : unsigned { Background = 1u, FullScreenAd = 2u };

    // Follows these volume streams (the current value arrives at once).
    void Bind(engine::rx::Observable<float> musicVolume, engine::rx::Observable<float> effectVolume);

    void PlayBackgroundMusic(const engine::audio::AudioClipRef& ac);
    void PlayBackgroundMusic(std::int64_t id);
    void StopBackgroundMusic();
    // Fades out, a second of silence, then fades the new music in.
    void SwitchBackgroundMusic(const engine::audio::AudioClipRef& sound);
    void SwitchBackgroundMusic(std::int64_t id);

    void PlayEffectSound(const engine::audio::AudioClipRef& sound, float soundVolume, bool loop);
    void PlayEffectSound(std::int64_t id, float soundVolume, bool isLoop);
    void StopEffectSound(const engine::audio::AudioClipRef& sound);
    void StopEffectSound(std::int64_t id);
    void StopAllEffectSound();

    void HoldMusic(MusicHold reason, bool hold);
    bool IsMusicHeld() const { return holds_ != 0; }

    engine::audio::MusicChannel& _background() const;
    const std::vector<engine::Ref<engine::audio::AudioSource>>& _sourceList() const { return sourceList_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::audio::AudioSource& AddSource();
    void SetMusicVolume(float volume);
    void FadeMusic(float volume, float seconds);
    void CancelSwitch();
    void ApplyEffectVolume(engine::audio::AudioSource& source) const;

    std::vector<engine::Ref<engine::audio::AudioSource>> sourceList_;
    float effectVolume_ = 1.f;  // the saved effect volume, for every source
    engine::rx::CompositeDisposable subscriptions_;
    std::shared_ptr<engine::rx::CompositeDisposable> pendingSwitch_;
    float musicVolume_ = 1.f;  // the saved music volume
    float musicTarget_ = 1.f;  // where the music's volume is heading when nothing holds it
    unsigned holds_ = 0;
};

}  // namespace game
