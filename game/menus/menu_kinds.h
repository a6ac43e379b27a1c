#pragma once
// The content kinds of the menus.

#include <cstdint>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/field_reader.h"

namespace game {

void RegisterMenuKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
