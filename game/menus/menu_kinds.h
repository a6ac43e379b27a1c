#pragma once
// The content kinds of the menus.

#include <cstdint>

#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

enum class PanelType : std::int32_t;

// Reads a panel type by its name ("SignUpPanel"); a missing field leaves `out` as it is.
bool ReadPanelType(engine::resources::FieldReader& r, const char* field, PanelType& out);

void RegisterMenuKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
