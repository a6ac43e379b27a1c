#include "game/localization/text_tool.h"

#include <algorithm>
#include <array>

#include "game/localization/utf8.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 4> kTagNames = {"b", "i", "color", "size"};
constexpr std::array<std::string_view, 2> kTagsWithValue = {"color", "size"};

// The length of the tag starting at `at` (text[at] == '<'), or 0 when none starts there.
size_t TagLengthAt(std::string_view text, size_t at, bool& closing) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    const size_t eq = inner.find('=');
    const std::string_view name = inner.substr(0, eq);
    if (std::find(kTagNames.begin(), kTagNames.end(), name) == kTagNames.end()) return 0;
    if (eq != std::string_view::npos) {
        // Only opening tags of the kinds that take a value carry one, and it is not empty.
        if (closing || eq + 1 == inner.size()) return 0;
        if (std::find(kTagsWithValue.begin(), kTagsWithValue.end(), name) == kTagsWithValue.end()) return 0;
        if (inner.find('<') != std::string_view::npos) return 0;
    } else if (!closing &&
               std::find(kTagsWithValue.begin(), kTagsWithValue.end(), name) != kTagsWithValue.end()) {
        return 0;
    }
    return close - at + 1;
}

// Walks a text as visible characters and tags.
class RichTextWalker {
  public:
    explicit RichTextWalker(std::string_view text, size_t offset = 0) : text_(text), offset_(offset) {}

    bool AtEnd() const { return offset_ >= text_.size(); }
    size_t Offset() const { return offset_; }
    // The tag starting here, if any.
    bool TagHere(RichTextTag& tag) const {
        if (AtEnd() || text_[offset_] != '<') return false;
        bool closing = false;
        const size_t length = TagLengthAt(text_, offset_, closing);
        if (length == 0) return false;
        tag = {offset_, offset_ + length, closing};
        return true;
    }
    // Moves past one tag or one character; true for a character.
    bool Step() {
        RichTextTag tag;
        if (TagHere(tag)) {
            offset_ = tag.end;
            return false;
        }
        Utf8Cursor c(text_, offset_);
        c.Next();
        offset_ = c.Offset();
        return true;
    }

  private:
    std::string_view text_;
    size_t offset_;
};

}  // namespace

std::vector<RichTextTag> FindRichTextTags(std::string_view text) {
    std::vector<RichTextTag> tags;
    RichTextWalker w(text);
    while (!w.AtEnd()) {
        RichTextTag tag;
        if (w.TagHere(tag)) tags.push_back(tag);
        w.Step();
    }
    return tags;
}

size_t VisibleLength(std::string_view text) {
    size_t n = 0;
    for (RichTextWalker w(text); !w.AtEnd();)
        if (w.Step()) ++n;
    return n;
}

TextTool& TextTool::Instance() {
    static TextTool tool;
    return tool;
}

std::vector<std::string> TextTool::CutText(std::string_view st, const VisibleCharacterCount& visible) const {
    std::vector<std::string> pages;
    size_t start = 0;
    while (start < st.size()) {
        const std::string_view rest = st.substr(start);
        const size_t left = VisibleLength(rest);
        if (left == 0) {
            // Only tags remain (closing tags after the last character): they end the text.
            if (pages.empty())
                pages.emplace_back(rest);
            else
                pages.back() += rest;
            break;
        }
        const size_t take = std::clamp<size_t>(visible ? visible(rest) : left, 1, left);

        RichTextWalker w(st, start);
        for (size_t taken = 0; taken < take;)
            if (w.Step()) ++taken;
        // What ends this page stays on it: closing tags, and line breaks that would
        // otherwise open the next page with an empty line.
        for (RichTextTag tag; !w.AtEnd();) {
            if (w.TagHere(tag) && tag.closing)
                w.Step();
            else if (st[w.Offset()] == '\n')
                w.Step();
            else
                break;
        }
        size_t end = w.Offset();
        if (VisibleLength(st.substr(end)) == 0) end = st.size();
        pages.emplace_back(st.substr(start, end - start));
        start = end;
    }
    return pages;
}

}  // namespace game
