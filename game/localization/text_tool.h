#pragma once
// Cuts a long text into pages that each fit a text box (the talk dialogue types one
// page at a time).
//
// A page holds exactly the characters that the box shows of the text that is left: a
// character that does not fit starts the next page rather than being typed out of
// sight. Every page holds at least one character, so a box too small for anything still
// pages through the text. Rich-text tags (those the interface draws: <b>, <color=...>
// and their closing forms) count as no characters and are never cut: an opening tag goes
// with the character after it, closing tags and line breaks right after the cut stay on
// the page they end. Nothing is added or dropped: the pages put together are the text.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

// How many characters of `text` the box shows, counted from its start: drawn
// characters, rich-text tags not counted.
using VisibleCharacterCount = std::function<size_t(std::string_view text)>;

// A rich-text tag at bytes [begin, end) of a text.
struct RichTextTag {
    size_t begin = 0;
    size_t end = 0;
    bool closing = false;
};

// The tags of `text` as the interface reads them, in order; none without rich text.
std::vector<RichTextTag> FindRichTextTags(std::string_view text, bool richText = true);
// The characters drawn (code points outside tags).
size_t VisibleLength(std::string_view text, bool richText = true);

class TextTool {
  public:
    static TextTool& Instance();

    // The pages of `st` for the text field `talkInfo`: its box, font, size, spacing,
    // wrapping and tags as the field has them. None for an empty text.
    std::vector<std::string> CutText(std::string_view st, const engine::ui::Text& talkInfo) const;
    // The same for a box whose layout is `visible`.
    std::vector<std::string> CutText(std::string_view st, const VisibleCharacterCount& visible,
                                     bool richText = true) const;
};

}  // namespace game
