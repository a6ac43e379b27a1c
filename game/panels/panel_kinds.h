#pragma once
// Content kinds of the common panels: CommonPanelScript, SwitchButton,
// SettingPanelScipts and SharaPanaleScript.

#include <cstdint>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/field_reader.h"

namespace game {

enum class PanelType : std::int32_t;
class CommonPanelScript;

// Reads a panel type by its name ("SignUpPanel"); a missing field leaves `out` as it is.
bool ReadPanelType(engine::resources::FieldReader& r, const char* field, PanelType& out);

// Reads the fields of a panel of the menus and the finished panel (defaultActive,
// targetType, anim): such a panel starts hidden unless its content says otherwise.
void ReadMenuPanel(CommonPanelScript& p, engine::resources::FieldReader& r);

void RegisterPanelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
