#pragma once
// The content kinds of the tutorial: the TutorialManager component with its steps, and
// event messages written in content (a step's trigger and finish messages):
//   { "messageType": "ClosePanel", "passingString": "LevelStartPanel",
//     "eventType": { "kind": "PanelType", "value": "LevelStartPanel" }, "passingBool": false }
// Only "messageType" is required. Steps are checked once when the template is read:
// unique IDs, follow-ups that name a step, gesture indices inside the manager's list,
// holes of a positive size.

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "game/startup/event_message.h"
#include "game/tutorial/tutorial_manager.h"

namespace game {

void RegisterTutorialKinds(engine::resources::ComponentRegistry& components,
                           engine::resources::DataAssetRegistry& dataAssets);

bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, EventMessage& out);
bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, TutorialManager::TutorialData& out);

}  // namespace game
