#pragma once
// Content kinds of the level interface: LevelUiRootScript (with its talk box), the
// cells ProgressCellController, ImageCellScript and TagUiCellScript, the tip panel
// KanTishiPanel and the level start panel LevelStartPanelScript.

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterLevelInterfaceKinds(engine::resources::ComponentRegistry& components,
                                 engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
