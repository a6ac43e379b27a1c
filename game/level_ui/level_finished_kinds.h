#pragma once
// The content kinds of the level finished panel and the offer to enter with a video.

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterLevelFinishedKinds(engine::resources::ComponentRegistry& components,
                                engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
