#pragma once
// GameManager: the game's data registry, the data asset at the address "GameManager".
// It names the scenes the menus return to, the data assets every part reaches through
// it, and the three lists of everything the asset loader may load: object templates,
// data assets and scene descriptions. Its static Main is the one way the rest of the
// game reaches it; it is set once the registry has loaded and never changes.
//
// The start-up chain: the loading panel's first frame calls OnGameStart, which switches
// the log output off, sets 60 frames per second and loads the registry; then Init runs
// in its fixed order (save store, slot 0, statistics, player data, language hubs, one
// entity per registered template, data asset and scene) and one frame later the home
// scene is entered with the Normal look.
//
// Content (assets/GameManager.json):
//   { "type": "GameManager", "_statsManager": "StatsManager",
//     "homeScene": "Home", "levelSelectionScene": "LevelSelection",
//     "PrefabAssets": [ { "Key": "HomeScreen", "Persistent": false, "InstantiateOrder": 0 } ],
//     "ScriptableAssets": [ { "Key": "SoundManager", "Persistent": true } ],
//     "SceneInfos": [ "Home", "LevelSelection" ] }
// `_mlsCollection`, `_objectTagCollection` and `hubManager` name the language assets,
// `_playerDataMgr` the player data. Init notes each one it skips.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/content_pack.h"
#include "engine/resources/json_path.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_info.h"
#include "game/assets/scriptable_asset_data.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/object_tag_collection.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/stats_manager.h"

namespace game {

// A problem of the registry's content, for the content checker.
struct ContentIssue {
    std::string address;  // the asset whose file it is in
    std::string path;     // JSON path inside that file
    std::string message;
};

class GameManager : public engine::Asset {
  public:
    engine::resources::AssetRef<StatsManager> _statsManager;
    engine::resources::AssetRef<MLSCollection> _mlsCollection;
    engine::resources::AssetRef<ObjectTagCollection> _objectTagCollection;
    engine::resources::AssetRef<PlayerDataMgr> _playerDataMgr;
    engine::resources::AssetRef<NewLanguageHubManager> hubManager;
    std::string homeScene;
    std::string levelSelectionScene;
    std::vector<std::shared_ptr<PrefabAsset::PrefabAssetData>> PrefabAssets;
    std::vector<std::shared_ptr<ScriptableAsset::ScriptableAssetData>> ScriptableAssets;
    std::vector<engine::resources::AssetRef<SceneInfo>> SceneInfos;

    // The loaded registry; null until it has loaded.
    static std::shared_ptr<GameManager> Main();
    // The start-up entry (the loading panel's first frame).
    static void OnGameStart();
    void Init();

    // The text of a language id from the registry's string collection (TextLookup); "ID-<id>" when it
    // has none, or only blanks, and before the registry has loaded.
    static std::string GetMls(std::int64_t id);
    // The text id of a clue tag from the registry's tag collection (0 when none).
    static std::int64_t GetTagMlsId(std::int32_t tag);

    // ---- hooks for parts that come later (per runtime)
    // Called when the start-up cannot go on (no registry, no home scene); the failure is
    // also always written to the log as critical. The program ends a headless run here.
    static void SetStartFailureHandler(std::function<void(const std::string&)> handler);

    // Checks the registry's content against the pack: record keys name templates or data
    // assets of the right kind and are unique, the scenes are unique and their children
    // and related scenes are registered, the two menu scenes are listed, and every
    // listed template's root carries a PrefabAsset.
    std::vector<ContentIssue> Validate(
        const engine::resources::ContentPack& pack,
        const std::function<const engine::Asset*(const std::string&)>& loaded) const;
};

void ReadGameManager(GameManager& registry, engine::resources::FieldReader& reader);

}  // namespace game
