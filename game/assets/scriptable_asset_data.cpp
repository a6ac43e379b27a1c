/*
 * Keeps the loaded asset between the load and release notices and forwards both to it; a load
 * message with another kind of asset is logged and leaves the record empty.
 */
#include "game/assets/scriptable_asset_data.h"

#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "game/assets/asset_components.h"

namespace game {

void ScriptableAsset::ScriptableAssetData::InitEntityComponents() {
    manager->Add(entity_, AddressableAssetDataCpn{Persistent});
}

void ScriptableAsset::ScriptableAssetData::OnLoadToMemory(const EventMessage& data) {
    asset_ = data.PassingAs<ScriptableAsset>();
    if (!asset_) {
        engine::Log::Error("asset '" + Key + "' was loaded but is not one of the game's data assets");
        return;
    }
    asset_->OnLoadToMemory();
}

void ScriptableAsset::ScriptableAssetData::OnReleaseFromMemory(const EventMessage&) {
    // The asset hears of the release while this reference still holds it.
    if (asset_) asset_->OnReleaseFromMemory();
    asset_.reset();
}

}  // namespace game
