#pragma once
// The content kinds of the localisation: language tables, hubs, the hub manager, the
// string collection and the clue-tag collection (data assets), and the text providers
// TextMlsProvider, UITextFromLanguageTable and the statistics counter StatsText
// (components):
//
//     { "type": "StatsText", "statsType": "TipCount", "formatWithMls": true, "mlsId": 100101 }
//
// Call once at start-up,
// before the first load; the content checker calls it on its own registries.

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

void RegisterLocalizationContent();
void RegisterLocalizationContent(engine::resources::ComponentRegistry& components,
                                 engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
