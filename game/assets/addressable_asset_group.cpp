/*
 * Gives an asset group its entity and works out which asset records belong to it. InitEntity()
 * creates the entity and its name, then InitEntityComponents() adds the marker and the key list,
 * which comes from GetChildAssets(), so keys of nested groups are already flattened into it.
 */
#include "game/assets/addressable_asset_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "game/assets/asset_components.h"
#include "game/assets/asset_data.h"

namespace game {

// Does nothing once the entity exists. A refused name leaves entity_ null, so a later call tries
// again.
void AddressableAssetGroup::InitEntity(engine::ecs::World& world) {
    if (!entity_.IsNull()) return;
    auto name = engine::ecs::FixedText::TryMake(Name());
    if (!name || Name().empty()) {
        engine::Log::Error("group name '" + Name() + "' is empty or too long: it gets no entity");
        return;
    }
    // manager and entity_ must be set before InitEntityComponents(), which uses both.
    manager = &world;
    entity_ = world.CreateEntity();
    world.Add(entity_, NameCpn{*name});
    InitEntityComponents();
}

void AddressableAssetGroup::InitEntityComponents() {
    manager->Add(entity_, AddressableAssetGroupDataCpn{});
    std::vector<RelatedEntityNameBuffer_1> keys;
    for (auto& record : GetChildAssets()) keys.push_back({engine::ecs::FixedText(record->Key)});
    manager->AddBuffer<RelatedEntityNameBuffer_1>(entity_, std::move(keys));
}

const std::vector<std::shared_ptr<AssetData>>& AddressableAssetGroup::GetChildAssets() {
    if (allAssets_) return *allAssets_;
    std::vector<std::shared_ptr<AssetData>> all;
    // Compares record pointers, not keys, and skips null. Keys a, b, a plus a nested group holding
    // b and c give a, b, c.
    auto addOnce = [&all](const std::shared_ptr<AssetData>& record) {
        if (record && std::find(all.begin(), all.end(), record) == all.end()) all.push_back(record);
    };
    for (auto& key : childAssetsKey) addOnce(AssetData::GetAsset(key));
    for (auto& group : childGroups)
        if (group)
            for (auto& record : group->GetChildAssets()) addOnce(record);
    allAssets_ = std::move(all);
    return *allAssets_;
}

void ReadAddressableAssetGroup(AddressableAssetGroup& group, engine::resources::FieldReader& reader) {
    reader.Optional("childAssetsKey", group.childAssetsKey).Optional("childGroups", group.childGroups);
}

}  // namespace game
