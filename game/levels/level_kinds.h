#pragma once
// The content kinds of the levels (catalogue, level scenes, the components of a level's
// template, the camera controller) and the "levels" section of the state report.

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterLevelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets);

// Each chapter's levels with state, progress and pieces taken, the current level, the
// tap and tip flags and the camera.
nlohmann::json LevelsStateSection();

}  // namespace game
