// Fitting a Chinese text into its box with the shipped font: it stays as it is when it
// fits, shrinks onto one line down to its minimum size, then wraps to balanced lines at
// the largest size that fits; no line starts with closing punctuation or ends with
// opening punctuation, and no last line holds a single character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/text_layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        std::u32string cps;
        for (int i = l.first; i < l.last; ++i) cps.push_back(r.chars[static_cast<size_t>(i)].cp);
        out.push_back(EncodeUtf8(cps));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (size_t i = 0; i < lines.size(); ++i) all += (i ? " / " : "") + lines[i];
    return all;
}

TextStyle Fitting(int size, int minSize) {
    TextStyle s;
    s.fontSize = size;
    s.fitMinSize = minSize;
    return s;
}

struct FitCase {
    const char* name;
    const char* text;
    Vec2 box;                        // layout units
    int size;                        // the size expected
    std::vector<std::string> lines;  // the lines expected (empty: only the size is checked)
};

TEST(TextFitting, FitsShrinksThenWrapsToBalancedLines) {
    Runtime rt;
    // The font is 30 units; Chinese characters are one em wide.
    const FitCase cases[] = {
        {"a text that fits keeps its size and line", "尋找線索", {300, 50}, 30, {"尋找線索"}},
        {"ten characters in 270 units shrink to 27",
         "一二三四五六七八九十",
         {270, 40},
         27,
         {"一二三四五六七八九十"}},
        {"ten characters in 250 units shrink to the minimum 25",
         "一二三四五六七八九十",
         {250, 40},
         25,
         {"一二三四五六七八九十"}},
        {"below the minimum the text wraps, at its own size when two lines fit",
         "一二三四五六七八九十",
         {240, 100},
         30,
         {"一二三四五", "六七八九十"}},
        {"two lines that do not fit at full size shrink as wrapped lines",
         "一二三四五六七八九十一二三四",
         {240, 80},
         0,
         {}},
    };
    for (const auto& c : cases) {
        const TextLayoutResult r = LayoutText(c.text, Fitting(30, 25), c.box);
        EXPECT_TRUE(r.fits) << c.name;
        if (c.size) {
            EXPECT_EQ(r.fontSize, c.size) << c.name;
        }
        if (!c.lines.empty()) {
            EXPECT_EQ(Lines(r), c.lines) << c.name << ": " << Joined(Lines(r));
        }
        for (const TextLine& l : r.lines) EXPECT_LE(l.width, c.box.x + 0.01f) << c.name;
    }
    // The last case: two lines at full size are about 43 units high each, more than the
    // box's 80 together; the size comes down until they fit, and never below the minimum.
    const TextLayoutResult shrunk = LayoutText("一二三四五六七八九十一二三四", Fitting(30, 25), {240, 80});
    EXPECT_LT(shrunk.fontSize, 30);
    EXPECT_GE(shrunk.fontSize, 25);
    EXPECT_EQ(shrunk.lines.size(), 2u);
}

TEST(TextFitting, ATextTooLongForTheBoxAtItsMinimumSizeStaysAtTheMinimumAndSaysItDoesNotFit) {
    Runtime rt;
    const TextLayoutResult r =
        LayoutText("一二三四五六七八九十一二三四五六七八九十", Fitting(30, 25), {120, 40});
    EXPECT_EQ(r.fontSize, 25);
    EXPECT_FALSE(r.fits);
}

TEST(TextFitting, WrappedLinesAreBalanced) {
    Runtime rt;
    TextStyle s;
    s.fontSize = 30;
    s.balancedWrap = true;
    // Greedy wrapping at 8 ems would give 8 + 2; balanced it is 5 + 5.
    EXPECT_EQ(Lines(LayoutText("一二三四五六七八九十", s, {240, 0})),
              (std::vector<std::string>{"一二三四五", "六七八九十"}));
    // Eleven characters at 9 ems: 6 + 5 rather than 9 + 2.
    EXPECT_EQ(Lines(LayoutText("一二三四五六七八九十甲", s, {270, 0})),
              (std::vector<std::string>{"一二三四五六", "七八九十甲"}));
    // Three lines stay three lines, of about equal length.
    const auto three = Lines(LayoutText("一二三四五六七八九十甲乙丙丁戊", s, {180, 0}));
    EXPECT_EQ(three, (std::vector<std::string>{"一二三四五", "六七八九十", "甲乙丙丁戊"}));
    // Without the option the same text wraps greedily (the old behaviour stays).
    TextStyle greedy;
    greedy.fontSize = 30;
    EXPECT_EQ(Lines(LayoutText("一二三四五六七八九十", greedy, {240, 0})),
              (std::vector<std::string>{"一二三四五六七八", "九十"}));
}

TEST(TextFitting, ABreakNearTheEndOfAClauseMovesThere) {
    Runtime rt;
    TextStyle s;
    s.fontSize = 30;
    s.balancedWrap = true;
    // Balanced, the question would break after 「找出」; the colon two characters before
    // is where a reader takes a breath.
    EXPECT_EQ(Lines(LayoutText("他在店裡待了好一陣子：找出他吃過的食物和弄丟的手機", s, {540, 0})),
              (std::vector<std::string>{"他在店裡待了好一陣子：", "找出他吃過的食物和弄丟的手機"}));
    // A clause end too far from the balanced break, or one that would overflow the box,
    // leaves the break where balancing put it.
    EXPECT_EQ(Lines(LayoutText("一二，三四五六七八九十甲乙丙丁", s, {300, 0})),
              (std::vector<std::string>{"一二，三四五六七", "八九十甲乙丙丁"}));
}

struct RuleCase {
    const char* name;
    const char* text;
    float width;  // ems of 30 units
};

TEST(TextFitting, PunctuationAndLoneCharacterRulesHoldOnEveryLine) {
    Runtime rt;
    const RuleCase cases[] = {
        {"a question that used to leave 「機」 alone", "有人弄丟了手機，找出弄丟的手機", 14},
        {"a tutorial text that used to leave 「面。」 alone", "點擊這裡，看看線索在下面。", 11},
        {"closing punctuation after the break point", "他說：「我什麼都沒看到。」然後走了。", 8},
        {"opening punctuation before the break point", "找出三樣東西「鑰匙」「手套」「信」", 7},
        {"an ellipsis and a dash", "等等……這是——誰的？", 5},
        {"full-width question and exclamation marks", "真的嗎？！不可能！！", 4},
        {"a lone character with its punctuation", "一二三四五六七八九十一。", 11},
    };
    for (const auto& c : cases) {
        TextStyle s = Fitting(30, 30);  // no shrinking: every case wraps
        const TextLayoutResult r = LayoutText(c.text, s, {c.width * 30.f, 0});
        const auto lines = Lines(r);
        ASSERT_GE(lines.size(), 2u) << c.name << ": " << Joined(lines);
        EXPECT_FALSE(HasLoneCharacterLine(r)) << c.name << ": " << Joined(lines);
        for (size_t k = 0; k < r.lines.size(); ++k) {
            const TextLine& l = r.lines[k];
            ASSERT_LT(l.first, l.last) << c.name;
            EXPECT_FALSE(NeverStartsALine(r.chars[static_cast<size_t>(l.first)].cp))
                << c.name << ": line " << k << " starts with closing punctuation: " << Joined(lines);
            EXPECT_FALSE(NeverEndsALine(r.chars[static_cast<size_t>(l.last - 1)].cp))
                << c.name << ": line " << k << " ends with opening punctuation: " << Joined(lines);
            EXPECT_LE(l.width, c.width * 30.f + 0.01f) << c.name;
        }
        std::string all;
        for (auto& l : lines) all += l;
        EXPECT_EQ(all, c.text) << c.name << ": no character is lost or added";
    }
}

// A break is taken after a space, not before it: 「破解 · 立即」 never puts the dot at the
// head of a line, at whatever width the text wraps; where the balanced break lies near
// the spaced dot, it moves behind it rather than cutting 「破解」.
TEST(TextFitting, ASpacedMiddleDotStaysAtTheEndOfItsLine) {
    Runtime rt;
    const std::string text = "新的謎案每天等你來破解 · 立即遊玩";
    for (int width = 8; width <= 14; ++width) {
        TextStyle s = Fitting(30, 30);
        const TextLayoutResult r = LayoutText(text, s, {width * 30.f, 0});
        for (const TextLine& l : r.lines) {
            int first = l.first;
            while (first < l.last && r.chars[static_cast<size_t>(first)].cp == U' ') ++first;
            ASSERT_LT(first, l.last) << "width " << width << ": " << Joined(Lines(r));
            EXPECT_NE(r.chars[static_cast<size_t>(first)].cp, U'·')
                << "width " << width << ": " << Joined(Lines(r));
        }
    }
}

TEST(TextFitting, RichTextTagsAreNeverCutAndKeepTheirColourAcrossTheBreak) {
    Runtime rt;
    const TextLayoutResult r =
        LayoutText("找出<color=yellow>三件可疑的東西</color>，再回來", Fitting(30, 30), {240, 0});
    const auto lines = Lines(r);
    ASSERT_EQ(lines.size(), 2u) << Joined(lines);
    for (const auto& l : lines) EXPECT_EQ(l.find('<'), std::string::npos) << "a tag is drawn as text: " << l;
    // Every character of 「三件可疑的東西」 is yellow, on either line.
    int yellow = 0;
    for (const auto& c : r.chars) yellow += c.hasColor;
    EXPECT_EQ(yellow, 7);
    // The first line's raw end never falls inside a tag.
    const std::string raw = "找出<color=yellow>三件可疑的東西</color>，再回來";
    const std::string head = FirstCodePoints(raw, r.lines[0].rawEnd);
    EXPECT_EQ(std::count(head.begin(), head.end(), '<'), std::count(head.begin(), head.end(), '>')) << head;
}

}  // namespace

namespace {

struct ScaledCase {
    const char* name;
    const char* text;
    TextStyle style;
    Vec2 box;
    float scale;
    int size;  // the size expected
};

TextStyle Plain(int size, bool wrap = true) {
    TextStyle s;
    s.fontSize = size;
    s.wrap = wrap;
    return s;
}

}  // namespace

TEST(TextFitting, AReadingSizeGrowsATextOnlyWhileItStillShowsWhole) {
    Runtime rt;
    // Chinese characters are one em wide; a line is about 1.45 em high.
    const ScaledCase cases[] = {
        {"room to grow: the full reading size", "尋找線索", Plain(30), {300, 80}, 1.4f, 42},
        {"the standard size is the text's own", "尋找線索", Plain(30), {300, 80}, 1.f, 30},
        {"a box of no width grows with the text", "尋找線索", Plain(30, false), {0, 0}, 1.4f, 42},
        {"a one-line box: grows only as far as the line fits",
         "尋找線索",
         Plain(30, false),
         {140, 80},
         1.4f,
         35},
        {"a text filling its box keeps its own size", "尋找線索", Plain(30, false), {120, 60}, 1.4f, 30},
        {"a fitted text grows within its box", "一二三四五六七八九十", Fitting(30, 25), {600, 60}, 1.2f, 36},
        {"a fitted text that already shrank keeps its own size",
         "一二三四五六七八九十",
         Fitting(30, 25),
         {260, 45},
         1.4f,
         26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayoutResult own = LayoutText(c.text, c.style, c.box);
        const TextLayoutResult r = LayoutTextScaled(c.text, c.style, c.box, c.scale);
        EXPECT_EQ(r.fontSize, c.size) << Joined(Lines(r));
        EXPECT_TRUE(r.fits || !own.fits) << "a larger size never cuts a text that shows whole";
        EXPECT_EQ(r.visibleLines, static_cast<int>(r.lines.size())) << "every line shows";
        EXPECT_FALSE(HasLoneCharacterLine(r) && !HasLoneCharacterLine(own)) << Joined(Lines(r));
    }
}

TEST(TextFitting, AWrappingTextAtTheLargestSizeTakesMoreLinesButNoLoneCharacter) {
    Runtime rt;
    const std::string text = "在第一章繼續破案，就能解鎖新章節";
    const TextStyle style = Fitting(28, 22);
    const Vec2 box{300, 140};
    const TextLayoutResult own = LayoutText(text, style, box);
    const TextLayoutResult big = LayoutTextScaled(text, style, box, 1.4f);
    EXPECT_GT(big.fontSize, own.fontSize);
    EXPECT_GE(big.lines.size(), own.lines.size());
    EXPECT_TRUE(big.fits) << Joined(Lines(big));
    EXPECT_FALSE(HasLoneCharacterLine(big)) << Joined(Lines(big));
}
