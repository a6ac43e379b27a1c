#pragma once
// A language hub: the tables that hold one kind of texts (a chapter's level texts, the
// speakers' names, the tutorial, the interface labels), searched in order. When several
// tables hold one id, the first of them wins.
//
//     { "type": "NewLanguageTableHub", "name": "LanguageHub_KestE", "hubType": "KestE",
//       "languageTables": ["KestE_LevelName", "KestE_StartText", "KestE_Question"] }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/asset_ref.h"
#include "game/localization/new_language_table.h"
#include "game/startup/game_enum.h"

namespace game {

class NewLanguageTableHub : public engine::Asset {
  public:
    GameEnum::LanguageHubType hubType = GameEnum::LanguageHubType::KestT;
    std::vector<engine::resources::AssetRef<NewLanguageTable>> languageTables;

    // The text of `Id` in the first table that holds it, or "取值失败".
    std::string GetString(std::int64_t Id) const;
    // The text of `Id` in the first table tagged `tableTag`. No table with that tag is a
    // configuration error: it is logged and the lookup fails with "取值失败".
    std::string GetString(GameEnum::LanguageTableType tableTag, std::int64_t Id) const;

    // The first table holding `Id`, or null.
    const NewLanguageTable* TableOf(std::int64_t Id) const;
};

}  // namespace game
