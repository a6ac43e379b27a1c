/*
 * FormatComposite walks the format once, copying plain characters and handing the inside of each
 * brace pair to AppendItem, which parses it with ParseInt. A failure at any level gives up the
 * whole result, so no half-filled text gets out. FormatText is the variant that always returns
 * something to show.
 */
#include "game/localization/composite_format.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "game/localization/utf8.h"

namespace game {
namespace {

// Surrounding spaces are allowed, but the rest must be a number to its last character: " 2 " gives
// 2, while "2x", an empty text or a value too big for long fails.
bool ParseInt(std::string_view text, long& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "{index[,alignment][:format]}" with the braces taken off.
bool AppendItem(std::string_view item, std::span<const std::string> args, std::string& out) {
    // The colon is cut off first, so a comma inside the format part is not taken for an alignment:
    // "0:0,0" has the head "0".
    const size_t colon = item.find(':');
    std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    long index = 0, alignment = 0;
    if (!ParseInt(head.substr(0, comma), index) || index < 0 || static_cast<size_t>(index) >= args.size())
        return false;
    if (comma != std::string_view::npos && !ParseInt(head.substr(comma + 1), alignment)) return false;
    const std::string& value = args[static_cast<size_t>(index)];
    // With the value "abc", alignment 6 puts three spaces before it and -6 puts three after; a
    // value longer than the width is never cut.
    const size_t width = static_cast<size_t>(std::labs(alignment));
    const size_t length = Utf8Length(value);
    const std::string pad = length < width ? std::string(width - length, ' ') : std::string();
    if (alignment > 0) out += pad;
    out += value;
    if (alignment < 0) out += pad;
    return true;
}

}  // namespace

std::optional<std::string> FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            // The first closing brace ends the item, so "{0}}}" with "3" reads {0}, then a doubled
            // brace, and gives "3}".
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view item = format.substr(i + 1, close - i - 1);
            // An opening brace inside an item, as in "{0{1}", means the first one was never
            // closed.
            if (item.find('{') != std::string_view::npos || !AppendItem(item, args, out)) return std::nullopt;
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormatText(std::string_view format, const std::string& text) {
    if (auto formatted = FormatComposite(format, std::span<const std::string>(&text, 1)))
        return std::move(*formatted);
    engine::Log::Error("the text format '" + std::string(format) + "' is malformed; the text is shown alone");
    return text;
}

}  // namespace game
