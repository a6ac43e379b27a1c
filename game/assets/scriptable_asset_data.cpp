/*
 * Ties a data asset's record to loading: set-up puts its persistence flag on the entity, loading
 * fills the pointer and release empties it.
 */
#include "game/assets/scriptable_asset_data.h"

#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "game/assets/asset_components.h"
#include "game/startup/message_faces.h"

namespace game {

void ScriptableAsset::ScriptableAssetData::InitEntityComponents() {
    manager->Add(entity_, AddressableAssetDataCpn{Persistent});
}

void ScriptableAsset::ScriptableAssetData::OnLoadToMemory(const AssetNotice& loaded) {
    asset_ = loaded.ObjectAs<ScriptableAsset>();
    if (!asset_) {
        engine::Log::Error("asset '" + Key + "' was loaded but is not one of the game's data assets");
        return;
    }
    asset_->OnLoadToMemory();
}

void ScriptableAsset::ScriptableAssetData::OnReleaseFromMemory(const AssetNotice&) {
    // Told before the reset, while asset_ still holds it; after a load of the wrong type there is
    // nothing to tell.
    if (asset_) asset_->OnReleaseFromMemory();
    asset_.reset();
}

}  // namespace game
