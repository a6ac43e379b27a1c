/*
 * Looks a text up by walking the pairs from the front, so with duplicate keys the earlier pair
 * hides the later one.
 */
#include "game/localization/new_language_table.h"

#include "game/localization/text_fallbacks.h"

namespace game {

const NewLanguageTable::LanguagePair* NewLanguageTable::Find(std::int64_t Id) const {
    for (const auto& pair : languagePairs)
        if (pair.Key == Id) return &pair;
    return nullptr;
}

std::string NewLanguageTable::GetString(std::int64_t Id) const {
    const LanguagePair* pair = Find(Id);
    return pair ? pair->Value.ToString() : std::string(kLookupFailedText);
}

}  // namespace game
