#pragma once
// SceneMusic: the music that goes with the screen. The home and the level selection play
// the home music; a level plays the level music. When the scene changes to one with other
// music, the music switches over (out, a second of silence, in); with the player's music
// switch off nothing plays (the switch is on the home screen, whose music is the default
// one the settings panel starts). While a
// full-screen advertisement (an interstitial or a rewarded video) shows, the music is
// held silent, as it is while the game is in the background.
//
// Content, on an object of the engine scene:
//   { "type": "SceneMusic", "homeScenes": ["Home", "LevelSelection"],
//     "homeMusicId": 10000, "levelMusicId": 10001 }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::resources {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine::resources

namespace game {

class SceneMusic : public engine::Component {
  public:
    std::vector<std::string> homeScenes;
    std::int64_t homeMusicId = 0;
    std::int64_t levelMusicId = 0;

    // The music for a scene of this name (an empty name: no scene yet, the home music).
    std::int64_t MusicFor(const std::string& sceneName) const;
    // The music chosen for the current scene (0 before the game has a scene).
    std::int64_t WantedMusic() const { return wanted_; }
    bool FullScreenAdHolds() const { return adHolds_; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Follow(std::int64_t id);

    std::string sceneName_;
    bool sceneKnown_ = false;
    std::int64_t wanted_ = 0;
    bool adHolds_ = false;
};

void RegisterSceneMusicKinds(engine::resources::ComponentRegistry& components,
                             engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
