#pragma once
// LevelSceneManager: the level catalogue. One ordered list of levels per chapter, in play
// order, as the content lists them; picking a chapter numbers its enabled levels and
// binds their saved values. The catalogue is a data asset that publishes itself as
// Instance() when it is loaded (its record in the registry is persistent).
//
// Content (assets/levels/LevelSceneManager.json):
//   { "type": "LevelSceneManager", "infoList_KU": ["Level_KestU_01", ...],
//     "infoList_KT": [...], "infoList_KE": ["Level_KestE_01", ...] }
//
// Disabled entries are skipped for everything a player sees: numbering, the next-level
// links (a level links to the next enabled one) and the first level of a chapter.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/asset_ref.h"
#include "game/levels/level_scene_info.h"
#include "game/startup/game_enum.h"
#include "game/startup/scriptable_asset.h"

namespace game {

class LevelSceneManager : public InfoControllerBase<LevelSceneInfo>,
                          public std::enable_shared_from_this<LevelSceneManager> {
  public:
    using KestType = GameEnum::KestType;

    // The chapter numbered last.
    KestType currentKestList = KestType::KestE;

    // The runtime's catalogue (null before it has loaded, or after it is gone).
    static LevelSceneManager* Instance();
    // The scene a level is left for (the level selection); the data registry tells it at
    // start-up, as it tells the scene system the home scene.
    static void SetLevelSelectionSceneName(std::string name);
    static const std::string& LevelSelectionSceneName();

    void Init() override;
    void OnReleaseFromMemory() override;
    ~LevelSceneManager() override;

    // Numbers the chapter's enabled levels from 0 and binds their saved values; a value
    // outside the three chapters is only stored.
    void LoadLevelSceneInfoList(KestType kestType);
    void LoadLevelSceneInfoList(std::int32_t kestValue);
    // The list of currentKestList; null for a value outside the chapters.
    const std::vector<std::shared_ptr<LevelSceneInfo>>* sceneInfos() const;
    // Entries of the chapter's list, disabled ones included; 0 outside the chapters.
    std::int32_t getLevelTotalCount(KestType kestType) const;
    std::int32_t getLevelTotalCount(std::int32_t kestValue) const;

    // The chapter's list (null outside the chapters).
    const std::vector<std::shared_ptr<LevelSceneInfo>>* ListOf(std::int32_t kestValue) const;
    // The first enabled level of a chapter, or null.
    std::shared_ptr<LevelSceneInfo> FirstLevel(KestType kestType) const;
    // The enabled level at a LevelIndex of a chapter (numbers the chapter if needed).
    std::shared_ptr<LevelSceneInfo> LevelAt(KestType kestType, std::int32_t levelIndex);
    // How many enabled levels a chapter has.
    std::int32_t EnabledCount(KestType kestType) const;

    // Content: the lists as read (addresses), bound by the loader.
    std::vector<engine::resources::AssetRef<LevelSceneInfo>> refs_KU, refs_KT, refs_KE;
    // Copies the bound references into the three lists (the reader's last step).
    void BindLists();
    // The state report's "levels" section.
    nlohmann::json StateJson() const;
};

void ReadLevelSceneManager(LevelSceneManager& manager, engine::resources::FieldReader& reader);

}  // namespace game
