#include "game/localization/text_tool.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "game/localization/utf8.h"

namespace game {
namespace {

// Byte offset of every code point of `text`, and of its end.
std::vector<size_t> CodePointOffsets(std::string_view text) {
    std::vector<size_t> offsets;
    Utf8Cursor c(text);
    for (; !c.AtEnd(); c.Next()) offsets.push_back(c.Offset());
    offsets.push_back(c.Offset());
    return offsets;
}

std::vector<engine::ui::StyledChar> Parse(std::string_view text, bool richText) {
    return engine::ui::ParseRichText(std::string(text), richText);
}

}  // namespace

std::vector<RichTextTag> FindRichTextTags(std::string_view text, bool richText) {
    std::vector<RichTextTag> tags;
    if (!richText) return tags;
    const auto chars = Parse(text, true);
    const auto offsets = CodePointOffsets(text);
    // Tags fill the gaps between drawn characters; a gap may hold several, each "<...>".
    auto addGap = [&](size_t fromCp, size_t toCp) {
        size_t at = offsets[fromCp];
        const size_t end = offsets[toCp];
        while (at < end) {
            const size_t close = text.find('>', at);
            const size_t tagEnd = std::min(close == std::string_view::npos ? end : close + 1, end);
            tags.push_back({at, tagEnd, text.compare(at, 2, "</") == 0});
            at = tagEnd;
        }
    };
    size_t next = 0;
    for (const auto& c : chars) {
        const auto raw = static_cast<size_t>(c.raw);
        if (raw > next) addGap(next, raw);
        next = raw + 1;
    }
    if (next + 1 < offsets.size()) addGap(next, offsets.size() - 1);
    return tags;
}

size_t VisibleLength(std::string_view text, bool richText) {
    return Parse(text, richText).size();
}

TextTool& TextTool::Instance() {
    static TextTool tool;
    return tool;
}

std::vector<std::string> TextTool::CutText(std::string_view st, const engine::ui::Text& talkInfo) const {
    const engine::ui::RectTransform* box = talkInfo.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 size =
        box ? engine::Vec2{box->GetRect().width, box->GetRect().height} : engine::Vec2{};
    const bool richText = talkInfo.Style().richText;
    // The field reports code points of the raw text (tags included); the pages count the
    // drawn characters among them.
    const VisibleCharacterCount visible = [&talkInfo, size, richText](std::string_view text) {
        const std::string raw(text);
        const int fit = talkInfo.CharactersThatFit(raw, size);
        const auto chars = engine::ui::ParseRichText(raw, richText);
        return static_cast<size_t>(std::count_if(
            chars.begin(), chars.end(), [fit](const engine::ui::StyledChar& c) { return c.raw < fit; }));
    };
    return CutText(st, visible, richText);
}

std::vector<std::string> TextTool::CutText(std::string_view st, const VisibleCharacterCount& visible,
                                           bool richText) const {
    std::vector<std::string> pages;
    size_t start = 0;
    while (start < st.size()) {
        const std::string_view rest = st.substr(start);
        const auto chars = Parse(rest, richText);
        if (chars.empty()) {
            // Only tags remain (closing tags after the last character): they end the text.
            if (pages.empty())
                pages.emplace_back(rest);
            else
                pages.back() += rest;
            break;
        }
        size_t take = std::clamp<size_t>(visible ? visible(rest) : chars.size(), 1, chars.size());
        // A line break right after the cut shows nothing here and would open the next
        // page with an empty line.
        while (take < chars.size() && chars[take].cp == U'\n') ++take;
        size_t cut = rest.size();
        if (take < chars.size()) {
            // Where the tags in front of the next page's first character begin: closing
            // tags stay behind with the text they close.
            const auto offsets = CodePointOffsets(rest);
            cut = offsets[static_cast<size_t>(chars[take].rawBefore)];
        }
        pages.emplace_back(rest.substr(0, cut));
        start += cut;
    }
    return pages;
}

}  // namespace game
