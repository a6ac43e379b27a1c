#pragma once
// What a lookup shows when the text is not there. Both are meant to be seen: a missing
// text shows up on screen as such instead of as an empty label.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A hub or table lookup of an id that no table holds.
inline constexpr std::string_view kLookupFailedText = "取值失败";

// A string-collection lookup of an id that is missing or has no traditional text:
// "ID-" and the id in decimal (a negative id keeps its minus sign).
std::string MissingMlsText(std::int64_t id);

}  // namespace game
