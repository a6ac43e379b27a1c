/*
 * These specialisations give the content reader the spelling of each enum value. They must be
 * visible wherever such a field is read, so a source that reads one includes this header, as
 * localization_content.cpp does. The strings are part of the content format: changing one makes
 * files that use the old spelling unreadable, even if the enumerator stays.
 */
#pragma once
// Content names of the language enums, so table and hub files can write them by name
// ("tableType": "KestE_Talk", "hubType": "UI").

#include <string_view>
#include <utility>

#include "engine/resources/field_reader.h"
#include "game/localization/multi_language_string.h"
#include "game/startup/game_enum.h"

namespace engine {

template <>
struct EnumTraits<game::GameEnum::LanguageHubType> {
    using E = game::GameEnum::LanguageHubType;
    // A UITextFromLanguageTable label writes one of these too, and it decides the hub its stringId
    // is looked up in.
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::KestT, "KestT"},
        {E::KestU, "KestU"},
        {E::KestE, "KestE"},
        {E::TalkName, "TalkName"},
        {E::TutorialText, "TutorialText"},
        {E::UI, "UI"},
    };
};

template <>
struct EnumTraits<game::GameEnum::LanguageTableType> {
    using E = game::GameEnum::LanguageTableType;
    // Apart from Default, a name joins a KestT, KestU or KestE prefix to _Question, _Talk or
    // _LevelName.
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::Default, "Default"},
        {E::KestT_Question, "KestT_Question"},
        {E::KestU_Question, "KestU_Question"},
        {E::KestE_Question, "KestE_Question"},
        {E::KestT_Talk, "KestT_Talk"},
        {E::KestU_Talk, "KestU_Talk"},
        {E::KestE_Talk, "KestE_Talk"},
        {E::KestT_LevelName, "KestT_LevelName"},
        {E::KestU_LevelName, "KestU_LevelName"},
        {E::KestE_LevelName, "KestE_LevelName"},
    };
};

template <>
struct EnumTraits<game::SupportLanguageType> {
    using E = game::SupportLanguageType;
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::UNKNOWN, "UNKNOWN"},
        {E::Chinese, "Chinese"},
        {E::English, "English"},
        {E::ChineseTraditional, "ChineseTraditional"},
    };
};

}  // namespace engine
