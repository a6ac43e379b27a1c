#pragma once
// The one list of the game's content kinds: every game module's registration function.
// The program registers them before the first load, and the content checker checks the
// pack with the same list. A new module adds its function to kGameKinds in
// game_kinds.cpp.

#include <vector>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace app {

using KindRegistration = void (*)(engine::resources::ComponentRegistry&,
                                  engine::resources::DataAssetRegistry&);

const std::vector<KindRegistration>& GameKindRegistrations();
void RegisterGameKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry& dataAssets);

}  // namespace app
