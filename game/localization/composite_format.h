#pragma once
// Composite formats as the content writes them: "{0}" is the first argument, "{{" and
// "}}" are plain braces, "{0,6}" pads to six characters on the left ("{0,-6}" on the
// right), and a format after a colon ("{0:00}") leaves a text argument unchanged.
//
//     FormatComposite("{0}×3", {"雨傘"})     -> "雨傘×3"
//     FormatComposite("{{0}}×{0}", {"3"})    -> "{0}×3"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// Nothing when the format is malformed (an unclosed or stray brace, a missing or bad
// index, an argument that is not given).
std::optional<std::string> FormatComposite(std::string_view format, std::span<const std::string> args);

// One argument. A malformed format is logged and the text alone is shown instead.
std::string FormatText(std::string_view format, const std::string& text);

}  // namespace game
