#pragma once
// Bases of the game's loadable data assets.
//
// ScriptableAsset receives the load and release notices from its asset record.
// DataAsset_Init turns the load notice into one Init() call with error logging.
// InfoControllerBase holds one ordered list of infos per chapter.

#include <memory>
#include <vector>

#include "engine/core/asset.h"

namespace game {

class ScriptableAsset : public engine::Asset {
  public:
    // The registry's record of a loadable data asset (defined with the asset records,
    // game/assets/scriptable_asset_data.h).
    class ScriptableAssetData;

    // Called once each time the asset has been loaded into memory.
    virtual void OnLoadToMemory() = 0;
    // Called once each time the asset is released from memory.
    virtual void OnReleaseFromMemory() = 0;
};

class DataAsset_Init : public ScriptableAsset {
  public:
    // Runs Init(); an error is logged (the asset's name, then the error) and propagates.
    void OnLoadToMemory() override;
    void OnReleaseFromMemory() override {}
    virtual void Init() = 0;
};

template <class T>
class InfoControllerBase : public DataAsset_Init {
  public:
    std::vector<std::shared_ptr<T>> infoList_KU;  // chapter KestU
    std::vector<std::shared_ptr<T>> infoList_KT;  // chapter KestT
    std::vector<std::shared_ptr<T>> infoList_KE;  // chapter KestE
};

}  // namespace game
