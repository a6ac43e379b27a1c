/*
 * Finds a text across the hub's tables in list order, either in whichever table holds the id or in
 * the first table with a given tag.
 */
#include "game/localization/new_language_table_hub.h"

#include "engine/core/log.h"
#include "game/localization/text_fallbacks.h"

namespace game {

const NewLanguageTable* NewLanguageTableHub::TableOf(std::int64_t Id) const {
    for (const auto& table : languageTables)
        if (table && table->Contains(Id)) return table.Get();
    return nullptr;
}

std::string NewLanguageTableHub::GetString(std::int64_t Id) const {
    const NewLanguageTable* table = TableOf(Id);
    return table ? table->GetString(Id) : std::string(kLookupFailedText);
}

std::string NewLanguageTableHub::GetString(GameEnum::LanguageTableType tableTag, std::int64_t Id) const {
    // The search ends at the first table with the tag. If that table lacks the id, the failure
    // text comes back without a log entry, even when a later table with the same tag holds it.
    for (const auto& table : languageTables)
        if (table && table->tableType == tableTag) return table->GetString(Id);
    engine::Log::Error("NewLanguageTableHub " + Name() + ": no table of type " + game::Name(tableTag) +
                       " (id " + std::to_string(Id) + ")");
    return std::string(kLookupFailedText);
}

}  // namespace game
