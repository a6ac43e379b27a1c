#pragma once
// A language table: an ordered list of (text id, multi-language string) pairs, tagged
// with the kind of texts it holds. Tables are data assets; hubs list them by address.
//
//     { "type": "NewLanguageTable", "name": "KestE_Talk", "tableType": "KestE_Talk",
//       "languagePairs": [ { "Key": 2012000, "Value": { "Chinese": ..., "English": ...,
//                                                        "ChineseTraditional": ... } } ] }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "game/localization/multi_language_string.h"
#include "game/startup/game_enum.h"

namespace game {

class NewLanguageTable : public engine::Asset {
  public:
    struct LanguagePair {
        std::int64_t Key = 0;
        MultiLanguageString Value;

        LanguagePair() = default;
        LanguagePair(std::int64_t key, MultiLanguageString str) : Key(key), Value(std::move(str)) {}
    };

    GameEnum::LanguageTableType tableType = GameEnum::LanguageTableType::Default;
    std::vector<LanguagePair> languagePairs;

    // The first pair with this key, or null.
    const LanguagePair* Find(std::int64_t Id) const;
    bool Contains(std::int64_t Id) const { return Find(Id) != nullptr; }
    // The text form of the first pair with this key; the lookup failure text "取值失败"
    // when the table has none.
    std::string GetString(std::int64_t Id) const;
};

}  // namespace game
