#pragma once
// The game's language hubs, one per hub type. The data registry holds the one manager
// and calls Init() during start-up, before anything looks a text up; from then on
// Instance() is the manager.
//
//     { "type": "NewLanguageHubManager", "name": "NewLanguageHubManager", "commonHub": null,
//       "languageHubs": ["LanguageHub_KestT", "LanguageHub_KestU", "LanguageHub_KestE",
//                        "LanguageHub_TalkName", "LanguageHub_TutorialText", "LanguageHub_UI"] }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/asset_ref.h"
#include "game/localization/new_language_table_hub.h"
#include "game/startup/game_enum.h"

namespace game {

class NewLanguageHubManager : public engine::Asset {
  public:
    NewLanguageHubManager() = default;
    ~NewLanguageHubManager() override;

    // Offered to the authoring side; no lookup uses it.
    engine::resources::AssetRef<NewLanguageTableHub> commonHub;
    std::vector<engine::resources::AssetRef<NewLanguageTableHub>> languageHubs;

    // Logs "NewLanguageHubManager.init" and makes this the Instance().
    void Init();
    // The manager set by the last Init(); null before, and after that manager is gone.
    static NewLanguageHubManager* Instance();

    // The first hub of the type, or null.
    const NewLanguageTableHub* FirstHub(GameEnum::LanguageHubType hubType) const;
    // The text of `id` in the first hub of `hubType`. The data must hold a hub of every
    // type the game asks for; a missing one is logged and the lookup fails with "取值失败".
    std::string GetString(GameEnum::LanguageHubType hubType, std::int64_t id) const;
};

}  // namespace game
