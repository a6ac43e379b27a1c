#pragma once
// The content kinds of the asset and scene layer, and the set-up of its entity systems.
//
// Content:
//   component "PrefabAsset" on a template's root: { "RootType": "Ui", "ForceReset": false }
//   data assets "AddressableAssetGroup" and "SceneInfo" (see their headers)
//   registry records (inside GameManager): { "Key": "HomeScreen", "Persistent": false,
//                                            "InstantiateOrder": 0 }

#include <memory>

#include "engine/ecs/world.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scriptable_asset_data.h"

namespace game {

void RegisterAssetKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets);

// Adds the four entity systems (related-entity search, asset loading, scene management,
// timers) to the world unless it has them.
void InstallAssetSystems(engine::ecs::World& world);

bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, std::shared_ptr<PrefabAsset::PrefabAssetData>& out);
bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx,
               std::shared_ptr<ScriptableAsset::ScriptableAssetData>& out);

}  // namespace game
