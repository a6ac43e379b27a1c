#pragma once
// The content kinds of the start-up: the registry (GameManager), the scene root
// (SceneRootScript) and the statistics counters the registry names (StatsManager).

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterStartupKinds(engine::resources::ComponentRegistry& components,
                          engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
