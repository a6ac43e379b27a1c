/*
 * Turns a tagged UTF-8 string into lines of measured, styled characters. LayoutText parses the
 * string once and then picks a strategy from the style: shrink to fit, balanced wrap, best fit or
 * plain. Each strategy calls LayoutAtSize, the greedy line breaker, at one or more sizes or
 * widths; the balanced path then moves some breaks by clause and for a lone last character. Lines
 * are index ranges into the parsed characters, which LayoutText attaches to the result at the end,
 * so the helpers take both separately. LayoutTextScaled repeats the whole process at larger sizes.
 */
#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"

namespace engine::ui {
namespace {

struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};
// The colour names texts may use in colour tags.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(std::uint32_t v) {
    return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
            (v & 0xFF) / 255.f};
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// The ideographic space 0x3000 lies in the first range and also counts in IsSpace, so code that
// treats spaces differently has to test IsSpace first.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

}  // namespace

bool NeverStartsALine(char32_t c);
bool NeverEndsALine(char32_t c);

namespace {

// A line break is not a space here: it is never trimmed from a line or skipped at a wrap.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Measuring meets the same character many times over, so the static set limits the warning to one
// per code point for the life of the process.
void ReportMissingGlyph(char32_t c) {
    static std::set<char32_t> reported;
    if (!reported.insert(c).second) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    Log::Warning(std::string("the interface font has no glyph for ") + buf + "; it shows as a box");
}

// Widths come from fonts opened at the layout size, so they are in layout units. When the whole
// style is bold, `regular` is itself the bold face.
struct Measurer {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    float Advance(const StyledChar& c, const StyledChar* prev) {
        TTF_Font* f = c.bold && bold ? bold : regular;
        if (!f) return 0.f;
        // A tab is as wide as four spaces, without kerning.
        if (c.cp == U'\t') return Advance({U' ', 0, 0, {}, false, c.bold}, nullptr) * 4;
        int minx, maxx, miny, maxy, advance = 0;
        if (TTF_GlyphMetrics32(f, c.cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.f;
        if (!TTF_GlyphIsProvided32(regular, c.cp)) ReportMissingGlyph(c.cp);
        float kern = 0.f;
        // A kerning pair only means something within one face, so a change of weight gets none.
        // Callers pass null for the first character of a line, which keeps a width independent of
        // what stood before the break.
        if (prev && prev->bold == c.bold)
            kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, prev->cp, c.cp));
        return static_cast<float>(advance) + kern;
    }
};

// Needs i >= 1. The punctuation rules come first and win over the space rule: in "word ," there is
// no break before the comma although a space precedes it. Between two Latin letters no rule
// applies, so words stay whole.
bool BreakAllowedBefore(const std::vector<StyledChar>& chars, int i) {
    const char32_t prev = chars[i - 1].cp, cur = chars[i].cp;
    if (NeverStartsALine(cur) || NeverEndsALine(prev)) return false;
    // A line breaks after a space, never before one: the space would be dropped and what
    // follows it (「 · 」 between two phrases) would start the next line.
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    return IsCjk(cur) || IsCjk(prev);
}

// Greedy breaking at one fixed size. box.x <= 0 turns wrapping off and box.y <= 0 turns truncation
// off. The result's `chars` stays empty here.
TextLayoutResult LayoutAtSize(const std::vector<StyledChar>& chars, int rawCount, const TextStyle& style,
                              int size, Vec2 box) {
    TextLayoutResult r;
    r.fontSize = size;
    r.rawCount = rawCount;
    FontLibrary& fonts = FontLibrary::Current();
    Measurer m;
    m.regular = fonts.Get(style.font, size, style.bold);
    m.bold = fonts.Get(style.font, size, true);
    // Without a font the result has no lines yet still says it fits, so the size searches accept
    // it. Code that touches the lines must check their count first.
    if (!m.regular) return r;
    r.lineHeight = static_cast<float>(TTF_FontLineSkip(m.regular)) * style.lineSpacing;
    const bool wrap = style.wrap && box.x > 0.f;
    const int n = static_cast<int>(chars.size());
    int i = 0;
    // Measures a finished line afresh instead of using the running `x`, because `x` includes
    // trailing spaces and may have run past the chosen break.
    auto lineWidth = [&](int first, int last) {
        while (last > first && IsSpace(chars[last - 1].cp)) --last;
        float w = 0.f;
        for (int k = first; k < last; ++k) w += m.Advance(chars[k], k > first ? &chars[k - 1] : nullptr);
        return w;
    };
    // Each pass adds one line and moves `i` beyond it. A wrap needs j > start, so a line takes at
    // least one character and the loop ends even in a box narrower than a glyph.
    while (true) {
        const int start = i;
        float x = 0.f;
        int lastBreak = -1;
        int j = i;
        bool wrapped = false, newline = false;
        for (; j < n; ++j) {
            const StyledChar& c = chars[j];
            // The line break belongs to neither line's range, but the raw end counts it. In "a\nb"
            // the first line is [0, 1) with a raw end of 2.
            if (c.cp == U'\n') {
                r.lines.push_back(
                    {start, j, lineWidth(start, j), j + 1 < n ? chars[j + 1].rawBefore : rawCount});
                i = j + 1;
                newline = true;
                break;
            }
            const float adv = m.Advance(c, j > start ? &chars[j - 1] : nullptr);
            // Recorded before the overflow test, so the character that overflows may itself start
            // the next line. With four Chinese characters 10 wide in a box of 35, the fourth
            // reaches 40, lastBreak is 3 and the line is [0, 3).
            if (j > start && BreakAllowedBefore(chars, j)) lastBreak = j;
            // Spaces never cause a wrap; they hang over the edge and are left out of the width.
            // The 0.01 absorbs rounding, so a line exactly as wide as the box stays whole.
            if (wrap && j > start && !IsSpace(c.cp) && x + adv > box.x + 0.01f) {
                // With no break found since the start, the word is longer than the line and is cut
                // at the overflowing character.
                int at = lastBreak > start ? lastBreak : j;
                // A line may not start with closing punctuation: when a forced break lands
                // on one, the character before it comes along.
                if (lastBreak <= start && at - 1 > start && NeverStartsALine(chars[at].cp)) --at;
                // Spaces skipped here are in neither line. The raw end still covers them, so pages
                // cut at raw ends lose no text.
                int next = at;
                while (next < n && IsSpace(chars[next].cp)) ++next;
                r.lines.push_back(
                    {start, at, lineWidth(start, at), next < n ? chars[next].rawBefore : rawCount});
                i = next;
                wrapped = true;
                break;
            }
            x += adv;
        }
        if (newline) continue;  // a text ending in a line break has an empty last line
        if (wrapped) {
            // Only spaces were left after the wrap, and they do not make an empty last line as a
            // line break does.
            if (i >= n) break;
            continue;
        }
        r.lines.push_back({start, n, lineWidth(start, n), rawCount});
        break;
    }
    if (r.lines.empty()) r.lines.push_back({0, 0, 0.f, rawCount});
    r.lines.back().rawEnd = rawCount;
    int visible = static_cast<int>(r.lines.size());
    // Counts whole lines, with a tolerance of a hundredth of a line: at a line height of 30, a box
    // of 89.8 shows three lines since 90 <= 90.1. A box lower than one line shows none.
    if (style.truncate && box.y > 0.f) {
        visible = 0;
        while (visible < static_cast<int>(r.lines.size()) &&
               (visible + 1) * r.lineHeight <= box.y + 0.01f * r.lineHeight)
            ++visible;
    }
    r.visibleLines = visible;
    r.height = static_cast<float>(visible) * r.lineHeight;
    float widest = 0.f;
    for (int k = 0; k < visible; ++k) widest = std::max(widest, r.lines[k].width);
    r.width = widest;
    r.visibleRawCount = visible > 0 ? r.lines[visible - 1].rawEnd : 0;
    // With wrapping on, the breaker has already dealt with the width, so only the height decides.
    // With truncation off all lines count as visible, so a wrapped text fits at any size and the
    // size searches end at their upper limit.
    r.fits = visible == static_cast<int>(r.lines.size()) && (wrap || box.x <= 0.f || widest <= box.x + 0.01f);
    return r;
}

// The size at which a layout of the text fits, searched between lo and hi (both
// included; a larger size never fits where a smaller one does not); -1 when none does.
template <class LayoutAt>
int LargestFittingSize(int lo, int hi, LayoutAt&& layoutAt, TextLayoutResult* out) {
    // Since `lo` only rises after a success, `out` ends up with the largest fitting layout; it is
    // untouched when nothing fits. From 20 to 28 with 26 as the true limit, the sizes tried are 24
    // (fits), 27 (does not) and 26 (fits).
    int found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi + 1) / 2;
        TextLayoutResult attempt = layoutAt(mid);
        if (attempt.fits) {
            found = mid;
            *out = std::move(attempt);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

// Measures as LayoutAtSize does, for lines whose break was moved afterwards. Both must agree, or a
// moved break would be judged by another width than the original one.
float LineWidthAt(const std::vector<StyledChar>& chars, const TextStyle& style, int size, int first,
                  int last) {
    FontLibrary& fonts = FontLibrary::Current();
    Measurer m;
    m.regular = fonts.Get(style.font, size, style.bold);
    m.bold = fonts.Get(style.font, size, true);
    while (last > first && IsSpace(chars[last - 1].cp)) --last;
    float w = 0.f;
    for (int k = first; k < last; ++k) w += m.Advance(chars[k], k > first ? &chars[k - 1] : nullptr);
    return w;
}

// Closing punctuation does not keep a character company: 「了。」 on a line without the brackets
// counts as one.
int Substantial(const std::vector<StyledChar>& chars, int first, int last) {
    int n = 0;
    for (int k = first; k < last; ++k)
        if (!IsSpace(chars[k].cp) && !NeverStartsALine(chars[k].cp) && chars[k].cp != U'\n') ++n;
    return n;
}

// Moves the last line's break earlier when that line would hold one character alone,
// as long as the line before keeps two and the last line still fits the width.
void AvoidLoneLastCharacter(const std::vector<StyledChar>& chars, const TextStyle& style, float width,
                            TextLayoutResult& r) {
    const size_t n = r.lines.size();
    if (n < 2) return;
    TextLine& prev = r.lines[n - 2];
    TextLine& last = r.lines[n - 1];
    // When the ranges do not touch, a line break or dropped spaces part the two lines, and the
    // break is left alone.
    if (Substantial(chars, last.first, last.last) != 1 || last.first != prev.last) return;
    // Walks back from the old break and takes the nearest allowed one. With lines [0, 6) and [6,
    // 8), the last being a character and a full stop, a break at 5 gives [0, 5) and [5, 8). The
    // number of lines stays the same, so height and visible counts remain valid.
    for (int b = prev.last - 1; b > prev.first; --b) {
        if (!BreakAllowedBefore(chars, b) || Substantial(chars, prev.first, b) < 2) continue;
        const float lastWidth = LineWidthAt(chars, style, r.fontSize, b, last.last);
        // Going further back only makes the last line longer, so there is no point in searching
        // on.
        if (width > 0.f && lastWidth > width + 0.01f) return;
        prev.last = b;
        prev.width = LineWidthAt(chars, style, r.fontSize, prev.first, b);
        prev.rawEnd = chars[b].rawBefore;
        last.first = b;
        last.width = lastWidth;
        float widest = 0.f;
        for (int k = 0; k < r.visibleLines; ++k) widest = std::max(widest, r.lines[k].width);
        r.width = widest;
        return;
    }
}

// A space counts too: between Chinese phrases it parts them as a comma does
// (「新的謎案每天等你來破解 · 立即遊玩」).
bool EndsAClause(char32_t c) {
    static const std::u32string set = U"，。、！？：；」』）…,.!?:; ";
    return set.find(c) != std::u32string::npos;
}

// A reader takes a line break best after a clause: a break of balanced lines that lies a
// few characters from the end of a clause moves there, when both lines still fit.
void PreferClauseBreaks(const std::vector<StyledChar>& chars, const TextStyle& style, float width,
                        TextLayoutResult& r) {
    constexpr int kReach = 4;
    // Goes from top to bottom, and a moved break changes where the next line begins before that
    // line is looked at in turn.
    for (size_t k = 0; k + 1 < r.lines.size(); ++k) {
        TextLine& a = r.lines[k];
        TextLine& b = r.lines[k + 1];
        // A line break of the text itself, spaces at the break, or a break already after a clause.
        if (b.first != a.last || a.last <= a.first || EndsAClause(chars[a.last - 1].cp)) continue;
        int best = -1;
        // Tries the nearest places first and the earlier one of each pair: from a break at 10 it
        // looks at 9, 11, 8, 12 and so on to 6 and 14.
        for (int d = 0; d <= kReach && best < 0; ++d)
            for (int p : {a.last - d, a.last + d}) {
                // Leaves at least two characters on both lines, which also keeps chars[p - 1] and
                // chars[p] in range.
                if (best >= 0 || p <= a.first + 1 || p >= b.last - 1 || p == a.last) continue;
                // Requires the next character not to end a clause too, so the break falls after a
                // whole run such as a comma and its space, not inside it.
                if (!EndsAClause(chars[p - 1].cp) || EndsAClause(chars[p].cp) ||
                    !BreakAllowedBefore(chars, p))
                    continue;
                // `width` is the box's, not the narrower balanced one the lines were wrapped at;
                // that difference is the room a break has to move.
                const float wa = LineWidthAt(chars, style, r.fontSize, a.first, p);
                const float wb = LineWidthAt(chars, style, r.fontSize, p, b.last);
                if (wa <= width + 0.01f && wb <= width + 0.01f) best = p;
            }
        if (best < 0) continue;
        a.last = best;
        a.width = LineWidthAt(chars, style, r.fontSize, a.first, best);
        a.rawEnd = chars[best].rawBefore;
        b.first = best;
        b.width = LineWidthAt(chars, style, r.fontSize, best, b.last);
    }
    float widest = 0.f;
    for (int k = 0; k < r.visibleLines; ++k) widest = std::max(widest, r.lines[k].width);
    r.width = widest;
}

// Greedy wrapping at the box's width, then the narrowest width that keeps the same
// number of lines, so the lines come out about equally long.
TextLayoutResult WrapBalanced(const std::vector<StyledChar>& chars, int rawCount, const TextStyle& style,
                              int size, Vec2 box) {
    // The greedy layout gives the lowest line count, which the narrowing below must keep. Ten
    // characters 20 wide in a box of 180 wrap as 9 and 1; narrowed to about 100 they become 5 and
    // 5.
    TextLayoutResult greedy = LayoutAtSize(chars, rawCount, style, size, box);
    const size_t count = greedy.lines.size();
    // A text that overflows its box is being cut into pages: it keeps the fullest lines.
    if (count < 2 || !greedy.fits || box.x <= 0.f) return greedy;
    float lo = 0.f, hi = box.x;
    TextLayoutResult best = greedy;
    // Stops within half a unit. Fourteen halvings reach that for boxes up to 8192 wide; a box of
    // 300 needs ten.
    for (int i = 0; i < 14 && hi - lo > 0.5f; ++i) {
        const float mid = (lo + hi) / 2.f;
        TextLayoutResult attempt = LayoutAtSize(chars, rawCount, style, size, {mid, box.y});
        if (attempt.lines.size() == count && attempt.fits) {
            hi = mid;
            best = std::move(attempt);
        } else {
            lo = mid;
        }
    }
    best.fits = greedy.fits;
    // The lone character check runs last because a clause break may itself change what is left on
    // the last line.
    PreferClauseBreaks(chars, style, box.x, best);
    AvoidLoneLastCharacter(chars, style, box.x, best);
    return best;
}

// Shrinks the text onto one line within [fitMinSize, fontSize]; when it is too long for
// that, wraps it at the largest size at which the wrapped lines fit the box.
TextLayoutResult LayoutToFit(const std::vector<StyledChar>& chars, int rawCount, const TextStyle& style,
                             Vec2 box) {
    // A minimum above the font size is lowered to it, so the range is never empty.
    const int hi = std::max(1, style.fontSize);
    const int lo = std::clamp(style.fitMinSize, 1, hi);
    if (box.x <= 0.f) return WrapBalanced(chars, rawCount, style, hi, box);
    TextStyle oneLine = style;
    // This stops only automatic wrapping. A text with its own line breaks still passes as long as
    // each of its lines fits.
    oneLine.wrap = false;
    TextLayoutResult r;
    if (LargestFittingSize(
            lo, hi, [&](int size) { return LayoutAtSize(chars, rawCount, oneLine, size, box); }, &r) > 0)
        return r;
    if (!style.wrap) return LayoutAtSize(chars, rawCount, oneLine, lo, box);
    // The search starts over from the full size, since wrapping frees width: a text too long for
    // one line at 20 may well fit on two lines at 28.
    if (LargestFittingSize(
            lo, hi, [&](int size) { return WrapBalanced(chars, rawCount, style, size, box); }, &r) > 0)
        return r;
    // Nothing fits, so the smallest size is used; WrapBalanced then returns the greedy lines, full
    // for paging.
    return WrapBalanced(chars, rawCount, style, lo, box);
}

}  // namespace

bool NeverStartsALine(char32_t c) {
    static const std::u32string set = U"，。、！？：；）」』》〉】〕〗〙〛］｝…—～·‧﹂﹄,.!?:;)]}%’”";
    return set.find(c) != std::u32string::npos;
}

bool NeverEndsALine(char32_t c) {
    static const std::u32string set = U"（「『《〈【〔〖〘〚［｛﹁﹃“‘([{";
    return set.find(c) != std::u32string::npos;
}

int SubstantialCharacters(const TextLayoutResult& layout, const TextLine& line) {
    return Substantial(layout.chars, line.first, line.last);
}

// Looks at all lines, not just the last. A line with no substantial character, such as an empty
// one, does not count.
bool HasLoneCharacterLine(const TextLayoutResult& layout) {
    if (layout.lines.size() < 2) return false;
    for (const TextLine& line : layout.lines)
        if (SubstantialCharacters(layout, line) == 1) return true;
    return false;
}

// Never fails: bad input becomes replacement characters, so every later count has a defined value.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start one.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);  // a broken byte stands for one replacement character
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. E8 AC 8E gives 8, then 0x22C, then 0x8B0E.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a good character that begins inside
        // it is still found.
        i += ok ? len : 1;
    }
    return out;
}

// Not an exact inverse of DecodeUtf8 for broken input: each replacement character is written out
// as its own three bytes.
std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Takes counts such as rawEnd or visibleRawCount. A negative count gives an empty string, one
// beyond the end the whole text.
std::string FirstCodePoints(const std::string& utf8, int count) {
    const std::u32string all = DecodeUtf8(utf8);
    return EncodeUtf8(all.substr(0, static_cast<size_t>(std::clamp(count, 0, static_cast<int>(all.size())))));
}

// `out` is written only on success.
bool ParseTagColor(const std::string& raw, Color* out) {
    std::string v = raw;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha starts opaque, and six digits fill just the first three parts: #FF8000 gives 255,
        // 128, 0, 255.
        int parts[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (v.size() - 1) / 2; ++i) {
            const int hi = Hex(v[1 + i * 2]), lo = Hex(v[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i] = hi * 16 + lo;
        }
        *out = {parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f};
        return true;
    }
    std::string lower;
    for (char c : v) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& n : kNamedColors)
        if (lower == n.name) {
            *out = FromRgba(n.rgba);
            return true;
        }
    return false;
}

// Tags that are not recognised fall through, and their "<" is added like any other character.
// Nested colours form a stack, so </color> returns to the colour outside it.
std::vector<StyledChar> ParseRichText(const std::string& utf8, bool rich, int* rawCount) {
    const std::u32string text = DecodeUtf8(utf8);
    if (rawCount) *rawCount = static_cast<int>(text.size());
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Color> colors;
    int boldDepth = 0;
    // Where the tags waiting for the next character begin. In "a<b>c</b>d", c has raw 4 and
    // rawBefore 1, so a cut before it leaves <b> to the next page; d has 9 for both, so </b> stays
    // with c.
    int rawBefore = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        if (rich && text[i] == U'<') {
            const size_t close = text.find(U'>', static_cast<size_t>(i));
            if (close != std::u32string::npos) {
                const std::string tag =
                    EncodeUtf8(text.substr(static_cast<size_t>(i) + 1, close - static_cast<size_t>(i) - 1));
                const int after = static_cast<int>(close) + 1;
                bool known = true;
                bool closing = false;
                Color c;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    // A stray closing tag is swallowed without taking the depth below zero.
                    boldDepth = std::max(0, boldDepth - 1);
                    closing = true;
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                    closing = true;
                } else if (tag.rfind("color=", 0) == 0 && ParseTagColor(tag.substr(6), &c)) {
                    colors.push_back(c);
                } else {
                    known = false;
                }
                if (known) {
                    // Closing tags stay with the text before them, opening ones go with the
                    // text after them, so a cut between pages keeps both halves styled.
                    if (closing && rawBefore == i) rawBefore = after;
                    i = after;
                    continue;
                }
            }
        }
        StyledChar sc;
        sc.cp = text[i];
        sc.raw = i;
        sc.rawBefore = std::min(rawBefore, i);
        // Holds bold from tags only; bold of the whole style comes in through the font that
        // LayoutAtSize opens.
        sc.bold = boldDepth > 0;
        if (!colors.empty()) {
            sc.color = colors.back();
            sc.hasColor = true;
        }
        out.push_back(sc);
        ++i;
        rawBefore = i;
    }
    return out;
}

TextLayoutResult LayoutText(const std::string& text, const TextStyle& style, Vec2 size) {
    int rawCount = 0;
    const std::vector<StyledChar> chars = ParseRichText(text, style.richText, &rawCount);
    TextLayoutResult r;
    // The order sets the precedence: a minimum fit size overrides balanced wrap, and both override
    // best fit.
    if (style.fitMinSize > 0) {
        r = LayoutToFit(chars, rawCount, style, size);
    } else if (style.balancedWrap) {
        r = WrapBalanced(chars, rawCount, style, std::max(1, style.fontSize), size);
    } else if (!style.bestFit) {
        r = LayoutAtSize(chars, rawCount, style, std::max(1, style.fontSize), size);
    } else {
        // The largest size within the limits at which everything shows.
        int lo = std::max(1, std::min(style.bestFitMin, style.bestFitMax)),
            hi = std::max(lo, style.bestFitMax);
        // Laid out first so there is a result even when no size fits.
        TextLayoutResult best = LayoutAtSize(chars, rawCount, style, lo, size);
        while (lo < hi) {
            // Rounds up because a success sets lo to mid: with 10 and 11, rounding down would try
            // 10 forever.
            const int mid = (lo + hi + 1) / 2;
            TextLayoutResult attempt = LayoutAtSize(chars, rawCount, style, mid, size);
            if (attempt.fits) {
                lo = mid;
                best = std::move(attempt);
            } else {
                hi = mid - 1;
            }
        }
        r = std::move(best);
    }
    // Attached after the choice is made, because the searches replace the whole result. The line
    // ranges index into exactly this vector.
    r.chars = chars;
    for (const auto& c : r.chars) r.hasColorTags = r.hasColorTags || c.hasColor;
    return r;
}

// Going from 28 to 42 turns limits of 20 and 40 into 30 and 60.
TextStyle StyleAtSize(const TextStyle& style, int fontSize) {
    TextStyle s = style;
    const int own = std::max(1, style.fontSize);
    s.fontSize = std::max(1, fontSize);
    const auto moved = [&](int v) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(v) * s.fontSize / own)));
    };
    // Zero means off and has to stay zero; `moved` would make it 1 and switch the fitting on.
    if (style.fitMinSize > 0) s.fitMinSize = std::min(s.fontSize, moved(style.fitMinSize));
    s.bestFitMin = moved(style.bestFitMin);
    s.bestFitMax = moved(style.bestFitMax);
    return s;
}

TextLayoutResult LayoutTextScaled(const std::string& text, const TextStyle& style, Vec2 size, float scale) {
    TextLayoutResult own = LayoutText(text, style, size);
    // Written as a negation so that a scale that is not a number also gives the style's own
    // layout.
    if (!(scale > 1.f)) return own;
    const int ownSize = std::max(1, style.fontSize);
    const int wanted = static_cast<int>(std::lround(static_cast<float>(ownSize) * scale));
    // Rounding can cancel a small scale: 10 times 1.04 is still 10.
    if (wanted <= ownSize) return own;
    // A lone last character that the text has at its own size is not the reading size's
    // doing; one that appears only when larger is.
    const bool ownLone = HasLoneCharacterLine(own);
    const auto reads = [&](const TextLayoutResult& r) {
        return r.fits && (ownLone || !HasLoneCharacterLine(r));
    };
    TextLayoutResult best;
    bool found = false;
    int lo = ownSize + 1, hi = wanted;
    while (lo <= hi) {
        const int mid = (lo + hi + 1) / 2;
        // Each size goes through the full strategy choice again with its limits moved along, so
        // best fit or shrinking may settle on a size other than `mid`.
        TextLayoutResult attempt = LayoutText(text, StyleAtSize(style, mid), size);
        if (reads(attempt)) {
            best = std::move(attempt);
            found = true;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found ? best : own;
}

}  // namespace engine::ui
