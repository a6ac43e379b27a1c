#pragma once
// Content kinds of the common panels: CommonPanelScript, SwitchButton,
// SettingPanelScipts and SharaPanaleScript.

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterPanelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
