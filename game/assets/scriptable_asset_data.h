#pragma once
// The registry's record of a loadable data asset: it keeps the loaded asset and passes
// the load and release notices on to it (an initialisable asset runs its Init()).

#include <memory>

#include "game/assets/asset_data.h"
#include "game/startup/scriptable_asset.h"

namespace game {

class ScriptableAsset::ScriptableAssetData : public AssetData {
  public:
    // The loaded asset, or null.
    const std::shared_ptr<ScriptableAsset>& Asset() const { return asset_; }

    void InitEntityComponents() override;
    void OnLoadToMemory(const AssetNotice& loaded) override;
    void OnReleaseFromMemory(const AssetNotice& released) override;

  private:
    std::shared_ptr<ScriptableAsset> asset_;
};

}  // namespace game
