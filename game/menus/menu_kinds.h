#pragma once
// The content kinds of the menus.

#include <cstdint>

#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

enum class PanelType : std::int32_t;
class MenuPanelBase;

// Reads a panel type by its name ("SignUpPanel"); a missing field leaves `out` as it is.
bool ReadPanelType(engine::resources::FieldReader& r, const char* field, PanelType& out);

// Reads the fields every menu panel has (defaultActive, targetType, anim).
void ReadMenuPanel(MenuPanelBase& p, engine::resources::FieldReader& r);

void RegisterMenuKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
