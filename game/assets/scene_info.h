#pragma once
// SceneInfo: a scene of the game (not an engine scene): an asset group whose children
// are object templates, plus the scenes to keep loaded while it is current. Entering it
// goes through SceneManagementSystem::EnterScene. Content:
//
//     { "type": "SceneInfo", "childAssetsKey": ["HomeScreen"], "relatedScenes": ["LevelSelection"] }
//
// Related scenes are named, not referred to, since two scenes may name each other.
// Levels derive from SceneInfo and may change how it instantiates.

#include <string>
#include <vector>

#include "game/assets/addressable_asset_group.h"

namespace game {

class SceneInfo : public AddressableAssetGroup {
  public:
    std::vector<std::string> relatedScenes;
    // One template per language instead of a set: child 0 for every language but
    // English, child 1 for English.
    bool HaveMLS = false;

    // The group's set-up, the scene marker and related names; registers the scene by
    // name for the scene management system.
    void InitEntityComponents() override;
    // Places every child template that is loaded, in ascending InstantiateOrder (equal
    // orders keep their list order), then reports progress 0.1 to the loading panel.
    virtual void Instantiate();
    // Takes the instances of its templates off the screen, except those the current
    // scene shares.
    virtual void Destroy();

  private:
    void LoadMLSPrefab();
    void LoadPrefab(AssetData& ad);
};

void ReadSceneInfo(SceneInfo& scene, engine::resources::FieldReader& reader);

}  // namespace game
