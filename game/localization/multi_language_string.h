#pragma once
// One text in the three languages the tables carry. Whatever a string holds, the game
// shows its traditional-Chinese member: that is its text form, and no lookup takes a
// language argument. Simplified Chinese and English sit beside it for translators.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/resources/field_reader.h"

namespace game {

// Names the three members of a MultiLanguageString.
enum class SupportLanguageType : std::int32_t {
    UNKNOWN = 0,
    Chinese = 1,
    English = 2,
    ChineseTraditional = 3
};

struct MultiLanguageString {
    std::string Chinese;  // simplified Chinese
    std::string English;
    std::string ChineseTraditional;  // what the player sees

    MultiLanguageString() = default;
    MultiLanguageString(std::string ch, std::string en) : Chinese(std::move(ch)), English(std::move(en)) {}
    MultiLanguageString(std::string ch, std::string en, std::string fc)
        : Chinese(std::move(ch)), English(std::move(en)), ChineseTraditional(std::move(fc)) {}

    // The text form: the traditional member, unchanged (also when it is empty).
    const std::string& ToString() const { return ChineseTraditional; }
    // The member a language names; empty for UNKNOWN.
    const std::string& Member(SupportLanguageType language) const;

    // Two strings are the same text when their simplified members match: the other
    // members are translations of it.
    bool operator==(const MultiLanguageString& other) const { return Chinese == other.Chinese; }
};

// Content form: {"Chinese": ..., "English": ..., "ChineseTraditional": ...}; all three
// members are required (an empty text is written as "").
bool ReadValue(const engine::resources::Json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, MultiLanguageString& out);

// True when `text` is empty or holds only white space (Unicode spaces included, such as
// the ideographic space U+3000 that Chinese texts use).
bool IsBlankText(std::string_view text);

}  // namespace game

template <>
struct std::hash<game::MultiLanguageString> {
    size_t operator()(const game::MultiLanguageString& s) const noexcept {
        return std::hash<std::string>{}(s.Chinese);
    }
};
