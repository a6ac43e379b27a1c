// Text: the shipped font and its Traditional Chinese face, measurement, line breaking,
// rich-text tags, characters that fit a box (talk pages), the render cache and sharpness
// at the on-screen size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

// The font library gives paths by name: an empty string means the name was not resolved, and that
// is also the answer expected for a name that tries to climb out of the font folder.
TEST(Fonts, TheBuildShipsTheInterfaceFontAndFindsItThere) {
    engine::Runtime rt;
    FontLibrary& fonts = FontLibrary::Current();
    const std::string file = fonts.Resolve(kDefaultFont);
    ASSERT_FALSE(file.empty()) << "the build copies NotoSansCJK-Regular.ttc into "
                               << FontLibrary::BuildFontFolder();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: a path that merely contains the build's folder further in would not pass.
    EXPECT_EQ(file.rfind(FontLibrary::BuildFontFolder(), 0), 0u) << file << " is not the build's copy";
    EXPECT_FALSE(fonts.BoldName(kDefaultFont).empty());
    EXPECT_TRUE(fonts.Resolve("../etc/passwd").empty());
    EXPECT_TRUE(fonts.Resolve("NoSuchFont").empty());
    TTF_Font* f = fonts.Get(kDefaultFont, 32);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(f), "Noto Sans CJK TC");
}

// The CJK collection is large: each face is opened once and serves every size, with the
// metrics of a font opened at that size.
TEST(Fonts, EachFaceIsOpenedOnceAndServesEverySize) {
    engine::Runtime rt;
    FontLibrary& fonts = FontLibrary::Current();
    const std::string file = fonts.Resolve(kDefaultFont);
    ASSERT_FALSE(file.empty());
    // 24 and 18 return at the end, after larger sizes, so metrics left over from an earlier
    // request would show up as a difference here.
    for (int size : {18, 24, 30, 36, 48, 64, 24, 18}) {
        TTF_Font* shared = fonts.Get(kDefaultFont, size);
        ASSERT_NE(shared, nullptr);
        TTF_Font* own = TTF_OpenFontIndex(file.c_str(), size, kTraditionalChineseFace);
        ASSERT_NE(own, nullptr);
        // Hinting and kerning both influence measured widths, so the reference font gets its
        // settings before anything is measured.
        TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(own, 1);
        EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(own)) << size;
        EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own)) << size;
        int sharedW = 0, ownW = 0, h = 0;
        TTF_SizeUTF8(shared, "偵探調查 Sleuth", &sharedW, &h);
        TTF_SizeUTF8(own, "偵探調查 Sleuth", &ownW, &h);
        EXPECT_EQ(sharedW, ownW) << size;
        // The test opened this font itself and has to close it each round; the shared one belongs
        // to the library, which hands it out again.
        TTF_CloseFont(own);
    }
    EXPECT_EQ(fonts.FileOpens(), 1u) << "one face, eight sizes";
    ASSERT_NE(fonts.Get(kDefaultFont, 30, true), nullptr);
    EXPECT_EQ(fonts.FileOpens(), 2u) << "the bold face is a face of its own";
    EXPECT_EQ(fonts.OpenCount(), 2u);
}

// Every character any content text uses has a glyph in the interface face.
TEST(Fonts, EveryCharacterTheContentUsesHasAGlyph) {
    engine::Runtime rt;
    TTF_Font* f = FontLibrary::Current().Get(kDefaultFont, 32);
    ASSERT_NE(f, nullptr);
    // A set keeps each missing character once and in code point order, so the failure message can
    // name the lowest one.
    std::set<char32_t> missing;
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(golden::SourceDir() + "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char32_t c : DecodeUtf8(text)) {
            // ASCII is skipped, which leaves out the JSON syntax; the count below then covers only
            // characters beyond it.
            if (c < 0x80) continue;
            ++checked;
            if (!TTF_GlyphIsProvided32(f, c)) missing.insert(c);
        }
    }
    // Without this check a wrong folder or an empty one would let the test pass with nothing
    // examined.
    EXPECT_GT(checked, 0) << "the content has no Chinese text to check";
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, first U+" << std::hex
                                 << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
}

TEST(TextLayout, ChineseCharactersAreOneEmWide) {
    engine::Runtime rt;
    TextStyle s;
    s.fontSize = 30;
    // A zero box sets no width limit, so the four characters stay on one line of about 4 * 30 =
    // 120 units.
    const TextLayoutResult r = LayoutText("偵探調查", s, {0, 0});
    EXPECT_NEAR(r.width, 4 * 30.f, 1.f);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_GT(r.lineHeight, 30.f);
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;  // in ems of 30 units
    // Compared after trailing spaces are removed. The case of the overlong word is judged by other
    // rules and does not use its list.
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesBetweenCharactersAndAtSpacesWithPunctuationRules) {
    // In the second case four characters would fill the 4 em line, but the comma would then open
    // the next one, so 四 moves down with it. In the mixed case 找到 takes 60 of the 90 units, and
    // "key" goes down whole because it does not fit in the remaining 30.
    const BreakCase cases[] = {
        {"between Chinese characters", "一二三四五六七", 5, {"一二三四五", "六七"}},
        {"closing punctuation never starts a line", "一二三四，五六", 4, {"一二三", "四，五六"}},
        {"opening punctuation never ends a line", "一二三「四五」", 4, {"一二三", "「四五」"}},
        {"line breaks are kept", "一二\n三", 10, {"一二", "三"}},
        {"words wrap at spaces", "find the clue", 4.2f, {"find the", "clue"}},
        {"a word longer than the line breaks inside", "abcdefghijklmnop", 3, {"abcdefg", "hijklmn", "op"}},
        {"mixed text", "找到key了", 3, {"找到", "key了"}},
    };
    engine::Runtime rt;
    for (const auto& c : cases) {
        TextStyle s;
        s.fontSize = 30;
        const TextLayoutResult r = LayoutText(c.text, s, {c.width * 30.f, 0});
        std::vector<std::string> lines;
        for (const TextLine& l : r.lines) {
            std::u32string cps;
            // A line is a half-open range of indexes into the result's characters, so its text has
            // to be collected from there.
            for (int i = l.first; i < l.last; ++i) cps.push_back(r.chars[static_cast<size_t>(i)].cp);
            while (!cps.empty() && cps.back() == U' ') cps.pop_back();
            lines.push_back(EncodeUtf8(cps));
        }
        // Where a long word is cut depends on the widths of its Latin glyphs. The test therefore
        // asks only that it is cut at least once, that no character is lost or added, and that
        // each piece stays within 3 * 30 = 90 units.
        if (std::string(c.name) == "a word longer than the line breaks inside") {
            ASSERT_GE(lines.size(), 2u) << c.name;
            std::string joined;
            for (auto& l : lines) joined += l;
            EXPECT_EQ(joined, c.text) << c.name;
            for (const TextLine& l : r.lines) EXPECT_LE(l.width, 3 * 30.f + 0.01f) << c.name;
            continue;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// Positions count drawn characters, after the recognised tags are taken out; equal from and to
// values mean that no character has the style. In 找<color=yellow>線索</color>了 four characters are
// drawn and [1, 3) covers 線 and 索.
struct TagCase {
    const char* name;
    const char* text;
    const char* drawn;             // the characters drawn
    int colouredFrom, colouredTo;  // drawn characters with a tag colour: [from, to)
    Color colour;
    int boldFrom, boldTo;
};

TEST(RichText, ColourAndBoldTagsStyleTheirCharacters) {
    const TagCase cases[] = {
        {"named colour", "找<color=yellow>線索</color>了", "找線索了", 1, 3, {1, 1, 0, 1}, 0, 0},
        {"hex colour with alpha",
         "<color=#FF000080>紅</color>字",
         "紅字",
         0,
         1,
         {1, 0, 0, 128 / 255.f},
         0,
         0},
        {"bold", "一<b>二三</b>四", "一二三四", 0, 0, {}, 1, 3},
        {"an unknown tag is text", "<size=3>大", "<size=3>大", 0, 0, {}, 0, 0},
        {"an unclosed tag lasts to the end", "甲<color=red>乙丙", "甲乙丙", 1, 3, {1, 0, 0, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto chars = ParseRichText(c.text, true);
        std::u32string drawn;
        for (auto& ch : chars) drawn.push_back(ch.cp);
        EXPECT_EQ(EncodeUtf8(drawn), c.drawn) << c.name;
        for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
            const bool coloured = i >= c.colouredFrom && i < c.colouredTo;
            EXPECT_EQ(chars[i].hasColor, coloured) << c.name << " at " << i;
            // The colour value is compared only where a tag set one; outside the range the flag
            // alone is checked. The alpha 80 in hexadecimal is 128, so 128 / 255, about 0.502, is
            // expected.
            if (coloured) {
                EXPECT_NEAR(chars[i].color.r, c.colour.r, 1e-3f) << c.name;
                EXPECT_NEAR(chars[i].color.a, c.colour.a, 1e-3f) << c.name;
            }
            EXPECT_EQ(chars[i].bold, i >= c.boldFrom && i < c.boldTo) << c.name << " at " << i;
        }
    }
    // Three characters for the opening tag, one for 不 and four for the closing tag make eight.
    EXPECT_EQ(ParseRichText("<b>不</b>", false).size(), 8u) << "without rich text the tags are text";
}

// The talk box cuts a long line into pages of what fits.
TEST(TextFit, PagesCutByCharactersThatFitCoverTheTextExactly) {
    UiScene s(720, 1280);
    GameObject& box = s.Child("TalkContent", {0, 0}, {300, 120});
    auto& t = box.AddComponent<Text>();
    t.SetFontSize(30);
    const std::string line =
        "昨晚十點，<color=yellow>管家</"
        "color>"
        "說他聽見書房傳來玻璃破碎的聲音，可是等他趕到的時候，房間裡已經沒有人了，只剩下一扇打開的窗戶。";
    // Measured with the component's own style, so the two checks below really describe this box:
    // two lines fit in its 120 units and a third does not.
    const float lineHeight = LayoutText("字", t.Style(), {0, 0}).lineHeight;
    ASSERT_LT(2 * lineHeight, 120.f);
    ASSERT_GT(3 * lineHeight, 120.f) << "the box shows two lines";
    std::vector<std::string> pages;
    std::string rest = line;
    // Each round asks how many characters of the remaining text fit, cuts them off as a page and
    // goes on with the rest, which is how a long line is paged through.
    while (!rest.empty()) {
        const int n = t.CharactersThatFit(rest, {300, 120});
        // A count of zero would leave the rest unchanged and the loop would never end, so the test
        // stops here instead.
        ASSERT_GT(n, 0);
        pages.push_back(FirstCodePoints(rest, n));
        // The count is in code points of the raw text, tags included, not in bytes. Both cuts use
        // that unit, so page and rest meet exactly and no UTF-8 sequence is split.
        rest = EncodeUtf8(DecodeUtf8(rest).substr(static_cast<size_t>(n)));
    }
    std::string joined;
    for (auto& p : pages) joined += p;
    EXPECT_EQ(joined, line);
    ASSERT_GE(pages.size(), 2u);
    for (const auto& p : pages) {
        // Each page is laid out again by itself, since it starts a new first line and may break
        // differently than it did inside the longer text.
        const TextLayoutResult r = LayoutText(p, t.Style(), {300, 120});
        EXPECT_TRUE(r.fits) << p;
        EXPECT_LE(r.lines.size(), 2u) << p;
    }
    // The colour tag travels with the word it colours.
    EXPECT_NE(pages[0].find("<color=yellow>管家</color>"), std::string::npos) << pages[0];
    EXPECT_EQ(t.CharactersThatFit("", {300, 120}), 0);
    EXPECT_EQ(t.CharactersThatFit("短句", {300, 120}), 2);
    // The component must agree with the page count: after a frame it shows as many characters of
    // the whole line as the first page holds.
    t.SetText(line);
    s.Step();
    EXPECT_EQ(t.VisibleCharacterCount(), t.CharactersThatFit(line, {300, 120}));
}

TEST(TextFit, MissingGlyphsAreReported) {
    engine::Runtime rt;
    // The capture has to exist before the layout runs, or the message about the missing glyph
    // would be gone before the test looks.
    engine::LogCapture log;
    TextStyle s;
    LayoutText("表情😀", s, {0, 0});
    EXPECT_TRUE(log.Contains("U+1F600")) << log.All();
}

TEST(TextRendering, UnchangedTextIsRenderedOnceAndMovingItCostsNothing) {
    UiScene s(360, 640);
    GameObject& o = s.Child("Label", {0, 0}, {400, 100});
    auto& t = o.AddComponent<Text>();
    t.SetText("不變的文字");
    // Three frames with the same text must share one rendering.
    s.Step(3);
    EXPECT_EQ(t.RenderCount(), 1u);
    // Only the position changes; the size stays 400 by 100, so the line layout has no reason to
    // change.
    UiScene::Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 80}, {400, 100});
    s.Step();
    EXPECT_EQ(t.RenderCount(), 1u) << "moving a text reuses its picture";
    t.SetColor({1, 0, 0, 0.5f});
    s.Step();
    EXPECT_EQ(t.RenderCount(), 1u) << "a plain text's colour is a tint of its picture";
    t.SetText("改了");
    s.Step();
    EXPECT_EQ(t.RenderCount(), 2u);
}

TEST(TextRendering, GlyphsAreRenderedAtTheOnScreenSize) {
    UiScene s(360, 640);  // 0.5 pixels per layout unit
    GameObject& o = s.Child("Label", {0, 0}, {600, 200});
    auto& t = o.AddComponent<Text>();
    t.SetFontSize(40);
    t.SetText("清晰");
    s.Step();
    // The count is kept so the check after the resize looks for additional renderings, whatever
    // number the first frame needed.
    const auto small = t.RenderCount();
    int w = 0, h = 0;
    // Measures the drawn glyphs as the distance from the topmost to the bottommost row with a
    // bright pixel. The picture size is fetched anew on every call, so the same function works
    // after the resize.
    auto inkHeight = [&] {
        auto px = s.Pixels(&w, &h);
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (golden::Channel(px[static_cast<size_t>(y) * w + x], 16) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int before = inkHeight();
    // The layout stays 720 units wide, so the scale goes from 0.5 to 1 pixel per unit and the same
    // 40 unit glyphs cover twice the rows.
    Renderer::Current().ResizeOffscreen(720, 1280);  // the window doubles
    s.Step();
    EXPECT_GT(t.RenderCount(), small) << "a bigger window renders the glyphs again, larger";
    const int after = inkHeight();
    // A few pixels of slack cover rounding and soft glyph edges, which do not double exactly.
    EXPECT_NEAR(after, 2 * before, 3) << "the glyphs are twice as tall in pixels";
}

}  // namespace
