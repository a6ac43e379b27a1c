#pragma once
// Laying out interface text: rich-text tags, line breaking and measurement. Layout is done
// in layout units with the font opened at the text's own size, so where lines break and
// how many characters fit a box do not depend on the window; drawing then renders the
// same lines at the on-screen pixel size.
//
// Tags (when rich text is on): <color=yellow>…</color>, <color=#RRGGBB> or #RRGGBBAA,
// <b>…</b>. Anything else in angle brackets is text. Lines break between Chinese
// characters and at spaces; closing punctuation never starts a line and opening
// punctuation never ends one; a word longer than the line breaks where it must.
//
// Character counts are counted in the raw text (tags included, as code points), so the
// first N of them are a prefix that can be cut off the string (talk pages).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font_library.h"
#include "engine/ui/layout.h"

namespace engine::ui {

struct TextStyle {
    std::string font = kDefaultFont;
    int fontSize = 28;        // layout units
    bool bold = false;        // the whole text
    float lineSpacing = 1.f;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: lines run past the box
    bool truncate = true;  // false: lines below the box still show
    bool richText = true;
    bool bestFit = false;  // shrink (or grow) the size within the limits to fit the box
    int bestFitMin = 10;
    int bestFitMax = 40;
    int fitMinSize = 0;         // > 0: shrink down to this size before wrapping (see above)
    bool balancedWrap = false;  // wrapped lines of about equal length, no lone last character
    bool operator==(const TextStyle&) const = default;
};

struct StyledChar {
    char32_t cp = 0;
    int raw = 0;        // index of this code point in the raw text
    int rawBefore = 0;  // where the opening tags in front of it begin
    Color color;
    bool hasColor = false;
    bool bold = false;
};

// Splits the text into drawn characters with their styles.
std::vector<StyledChar> ParseRichText(const std::string& utf8, bool richText, int* rawCount = nullptr);
// A named or #hex colour of a colour tag; false for an unknown one.
bool ParseTagColor(const std::string& value, Color* out);

struct TextLine {
    int first = 0, last = 0;  // drawn characters [first, last)
    float width = 0.f;        // layout units, trailing spaces left out
    int rawEnd = 0;           // raw code points up to the start of the next line
};

struct TextLayoutResult {
    int fontSize = 0;  // the size used (best fit may change it)
    float lineHeight = 0.f;
    std::vector<StyledChar> chars;
    std::vector<TextLine> lines;
    int visibleLines = 0;  // lines inside the box's height (all, without truncation)
    float width = 0.f;     // widest visible line
    float height = 0.f;    // visible lines' height
    int visibleRawCount = 0;
    int rawCount = 0;
    bool fits = true;  // every line shows and none runs past the width
    bool hasColorTags = false;
    int drawnLimit = -1;  // >= 0: only the first this many characters are drawn (typing)
};

// Whether a character may not start a line (closing punctuation) or end one (opening).
bool NeverStartsALine(char32_t c);
bool NeverEndsALine(char32_t c);
// The characters of a line that count as characters a reader sees as standing alone
// (spaces and closing punctuation left out).
int SubstantialCharacters(const TextLayoutResult& layout, const TextLine& line);
// A wrapped layout whose line (not the only one) holds one substantial character.
bool HasLoneCharacterLine(const TextLayoutResult& layout);

// Lays out `text` in a box of `size` layout units; a width of 0 or less does not wrap.
TextLayoutResult LayoutText(const std::string& text, const TextStyle& style, Vec2 size);

// The style at another font size, its fitting limits moved in proportion.
TextStyle StyleAtSize(const TextStyle& style, int fontSize);
// The text at a reading size of `scale` times its own: the largest size from the style's
// own up to that at which it still lays out in its box as the style asks (within the
// width, every line shown, no wrapped line holding one lone character); the style's own
// layout when no larger size does. A larger reading size therefore never cuts a text
// that shows whole at its own size.
TextLayoutResult LayoutTextScaled(const std::string& text, const TextStyle& style, Vec2 size, float scale);

// UTF-8 helpers.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);
std::string FirstCodePoints(const std::string& utf8, int count);

}  // namespace engine::ui
