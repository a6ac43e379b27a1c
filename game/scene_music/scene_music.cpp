/*
 * Picks the background music from the current scene's name by polling in Update, and has
 * SoundManager's player start or fade to it when the wanted id changes. The same poll tells
 * SoundManager when a full-screen ad appears or goes. The last scene, id and ad state are
 * remembered, so an unchanged frame triggers nothing.
 */
#include "game/scene_music/scene_music.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/music_channel.h"
#include "engine/platform/state_report.h"
#include "engine/resources/component_registry.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_player.h"
#include "game/persistence/stats_manager.h"
#include "game/services/ad_network_controller.h"

namespace game {

namespace {

bool MusicSwitchOn() {
    // The order matters: OpenBackground throws until StatsManager is initialized.
    return StatsManager::IsInitialized() && StatsManager::OpenBackground();
}

bool FullScreenAdShowing() {
    return AdNetworkController::IsInterstitialShowing() || AdNetworkController::IsRewardedShowing();
}

}  // namespace

std::int64_t SceneMusic::MusicFor(const std::string& sceneName) const {
    // No current scene counts as home; a name not listed in homeScenes gets the level music.
    if (sceneName.empty()) return homeMusicId;
    const bool home = std::find(homeScenes.begin(), homeScenes.end(), sceneName) != homeScenes.end();
    return home ? homeMusicId : levelMusicId;
}

void SceneMusic::Start() {
    // The callback captures this, so OnDestroy has to remove the section.
    engine::StateReport::Current().SetSection("music", [this] {
        const auto& channel = engine::audio::AudioSystem::Current().Music();
        auto* player = SoundManager::Player();
        return nlohmann::json{
            {"scene", sceneName_},
            {"wanted", wanted_},
            {"clip", channel.Clip() ? nlohmann::json(channel.Clip()->Name()) : nlohmann::json()},
            {"playing", channel.IsPlaying()},
            {"volume", channel.Volume()},
            {"held", player && player->IsMusicHeld()},
            {"fullScreenAd", adHolds_}};
    });
}

void SceneMusic::OnDestroy() {
    // Without this, a component destroyed during an ad would leave SoundManager told that the ad
    // is still showing.
    if (adHolds_) SoundManager::SetFullScreenAdShowing(false);
    engine::StateReport::Current().RemoveSection("music");
}

void SceneMusic::Update() {
    // Nothing to do until the sound manager has made its player.
    if (!SoundManager::Instance() || !SoundManager::Player()) return;

    const bool ad = FullScreenAdShowing();
    // Only changes are passed on, not the state of every frame.
    if (ad != adHolds_) {
        adHolds_ = ad;
        SoundManager::SetFullScreenAdShowing(ad);
    }

    const auto scene = SceneManagementSystem::CurrentScene();
    const std::string name = scene ? scene->Name() : std::string();
    const bool on = MusicSwitchOn();
    // sceneKnown_ lets the first pass through even if the name equals the initial sceneName_, as
    // it may with no scene loaded.
    if (!sceneKnown_ || name != sceneName_) {
        sceneKnown_ = true;
        sceneName_ = name;
        const std::int64_t id = MusicFor(name);
        // Moving between two home scenes keeps the id, so the music runs on. With the switch off,
        // the new id is only noted.
        if (id != wanted_) {
            wanted_ = id;
            if (on) Follow(id);
        }
    }
}

void SceneMusic::Follow(std::int64_t id) {
    auto* player = SoundManager::Player();
    auto* manager = SoundManager::Instance();
    const auto clip = manager->getClipFromId(id);
    // An id without a clip leaves the current music as it is.
    if (!clip) return;
    const auto& channel = player->_background();
    // Restarting the clip that is already playing would make it jump back to its beginning.
    if (channel.Clip() == clip && channel.IsPlaying()) return;
    // Music already playing fades over to the new one; silence simply starts it.
    if (channel.IsPlaying())
        player->SwitchBackgroundMusic(clip);
    else
        player->PlayBackgroundMusic(clip);
}

void RegisterSceneMusicKinds(engine::resources::ComponentRegistry& components,
                             engine::resources::DataAssetRegistry&) {
    // All three fields are required from content.
    components.Register<SceneMusic>("SceneMusic", [](SceneMusic& m, engine::resources::FieldReader& r) {
        r.Required("homeScenes", m.homeScenes)
            .Required("homeMusicId", m.homeMusicId)
            .Required("levelMusicId", m.levelMusicId);
    });
}

}  // namespace game
