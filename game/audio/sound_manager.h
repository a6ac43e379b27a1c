#pragma once
// The game's music and effect sounds. The sound manager is a data asset: its list of
// sounds with their ids, the four named ids (music, common click, right tap, wrong tap)
// and the save keys and defaults of the two volumes. Init(), each time it is loaded,
// publishes it as Instance, makes the persistent "SoundPlayer" object that owns the
// sources (SoundPlayer, sound_player.h), and starts the default music when the player's
// music switch is on.
//
//     { "type": "SoundManager",
//       "soundList": [ { "id": 10000, "clip": "sounds/music_home.ogg" }, ... ],
//       "backgroundMusicVolumeTitle": "backgroundMusicVolume", "defaultBackgroundMusicVolume": 1,
//       "effectSoundVolumeTitle": "effectSoundVolume", "defaultEffectSoundVolume": 1,
//       "InitBackgroundMusicId": 10000, "CommonClickSoundId": 10002,
//       "rightClickSoundId": 10003, "errorClickSoundId": 10004 }
//
// Volumes go from 0 to 1; a volume of (about) 0 mutes. A sound id that the list does not
// hold has no clip, and every operation ignores a missing clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/rx/observable.h"
#include "game/persistence/save_object.h"
#include "game/startup/scriptable_asset.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class SoundManager : public DataAsset_Init {
  public:
    struct SoundData {
        engine::audio::AudioClipRef clip;
        std::int64_t id = 0;
    };
    class SoundPlayer;

    // Authored.
    std::vector<SoundData> soundList;
    std::string backgroundMusicVolumeTitle;
    float defaultBackgroundMusicVolume = 1.f;
    std::string effectSoundVolumeTitle;
    float defaultEffectSoundVolume = 1.f;
    std::int64_t InitBackgroundMusicId = 0;
    std::int64_t CommonClickSoundId = 0;
    std::int64_t rightClickSoundId = 0;
    std::int64_t errorClickSoundId = 0;

    ~SoundManager() override;
    void Init() override;

    // Of the current runtime (the manager initialised last); null before Init.
    static SoundManager* Instance();
    static SoundPlayer* Player();
    // True once, when Init has finished (at once for a later subscriber).
    static engine::rx::Observable<bool> OnInitFinish();

    // The two saved volumes: the current value first, then each new one.
    engine::rx::Observable<float> OnBackgroundMusicVolumeChange() const;
    engine::rx::Observable<float> OnEffectSoundVolumeChange() const;
    float BackgroundMusicVolume() const;
    float EffectSoundVolume() const;
    bool IsBackgroundMusicMute() const { return IsApproximatelyZero(BackgroundMusicVolume()); }
    bool IsEffectSoundMute() const { return IsApproximatelyZero(EffectSoundVolume()); }
    // Set and saved at once (clamped to 0..1).
    void SetEffectSoundVolume(float volume);
    void SetBackgroundMusicVolume(float volume);

    void PlayClickSound();
    void playClickEffect(bool right);
    void PlaySoundEffect(std::int64_t id, bool isLoop);
    void PlayDefaultBackgroundMusic();
    engine::audio::AudioClipRef getClipFromId(std::int64_t id) const;

    // The advertisement layer calls this around a full-screen advertisement: the music
    // is held silent while one shows (as it is while the game is in the background).
    static void SetFullScreenAdShowing(bool showing);

    static bool IsApproximatelyZero(float volume);

  private:
    std::unique_ptr<SaveObject<float>> backgroundMusicVolume_;
    std::unique_ptr<SaveObject<float>> effectSoundVolume_;
};

bool ReadValue(const nlohmann::json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, SoundManager::SoundData& out);
void ReadSoundManager(SoundManager& asset, engine::resources::FieldReader& reader);

}  // namespace game
