// Cutting texts into pages, on the shipped talk lines and on small cases.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "game/localization/new_language_table.h"
#include "game/localization/text_tool.h"
#include "game/localization/utf8.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/game/localization/language_fixture.h"

using namespace game;
using namespace localization_test;

namespace {

// A box of `lines` lines of `columns` characters: characters fill a line in turn, a
// line break ends its line, tags take no room. Returns how many characters it shows.
VisibleCharacterCount Grid(size_t columns, size_t lines, bool richText = true) {
    // The lambda copies columns, lines and richText, so it may outlive this call. It walks the
    // text and its tags side by side, which relies on the tags coming in order of their offsets.
    return [=](std::string_view text) {
        const auto tags = FindRichTextTags(text, richText);
        size_t line = 0, column = 0, shown = 0, nextTag = 0;
        for (Utf8Cursor c(text); !c.AtEnd();) {
            // Offsets count bytes. The cursor restarts right behind the tag, which therefore adds
            // to neither column nor shown.
            if (nextTag < tags.size() && c.Offset() == tags[nextTag].begin) {
                c = Utf8Cursor(text, tags[nextTag++].end);
                continue;
            }
            const char32_t cp = c.Next();
            if (cp == '\n') {
                if (line + 1 >= lines) break;  // a break at the end of the box shows nothing
                // A break with a line below it counts as a shown character although it takes no
                // column.
                ++shown;
                ++line;
                column = 0;
                continue;
            }
            // Wraps when a further character arrives, not when the line fills up, so a text that
            // exactly fills the box still fits. With no columns the very first character wraps,
            // and Grid(0, 1) shows nothing.
            if (column == columns) {
                ++line;
                column = 0;
            }
            if (line >= lines) break;
            ++column;
            ++shown;
        }
        return shown;
    };
}

// Every fifth character starts a two-character colour run; the whole line is bold.
std::string WithTags(const std::string& text) {
    // Split into whole characters first, so that no tag lands between the bytes of one.
    std::vector<std::string> chars;
    for (Utf8Cursor c(text); !c.AtEnd();) AppendUtf8(chars.emplace_back(), c.Next());
    std::string out = "<b>";
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i % 5 == 0) out += "<color=#f6dc93>";
        out += chars[i];
        // A run closes after its second character, or after its first if the text ends there. Six
        // characters give one run on the first two and one on the sixth alone; without the second
        // condition that last colour would stay open.
        if (i % 5 == 1 || (i % 5 == 0 && i + 1 == chars.size())) out += "</color>";
    }
    return out + "</b>";
}

// Offsets at which the pages meet, in the original text.
std::vector<size_t> Cuts(const std::vector<std::string>& pages) {
    // Adds up page sizes in bytes and leaves out the end of the last page, which is no cut: pages
    // of 6, 3 and 3 bytes give 6 and 9. Writing i + 1 < size() also holds for no pages, where
    // size() - 1 would wrap around.
    std::vector<size_t> cuts;
    size_t at = 0;
    for (size_t i = 0; i + 1 < pages.size(); ++i) cuts.push_back(at += pages[i].size());
    return cuts;
}

std::string Joined(const std::vector<std::string>& pages) {
    std::string all;
    for (auto& p : pages) all += p;
    return all;
}

// Reports a failed load with EXPECT, as ASSERT works in void functions alone, and then returns an
// empty list, on which the callers' own assertions stop. The lines are copies and outlive the
// loader.
std::vector<std::string> ShippedTalkLines() {
    LanguageLoader loader(SourceRoot() + "/content");
    std::string error;
    auto talk = loader.Load<NewLanguageTable>("KestE_Talk", &error);
    EXPECT_TRUE(talk) << error;
    std::vector<std::string> lines;
    if (talk)
        for (auto& p : talk->languagePairs) lines.push_back(p.Value.ToString());
    return lines;
}

TEST(CutText, ShippedTalkLinesPageWithoutLossAndNeverCutATag) {
    const auto lines = ShippedTalkLines();
    ASSERT_GE(lines.size(), 10u);
    // Columns and lines, from one character a page up to 160, so the same line is cut at many
    // different places.
    const std::pair<size_t, size_t> boxes[] = {{14, 2}, {9, 3}, {20, 1}, {5, 1}, {1, 1}, {40, 4}};
    size_t multiPage = 0;
    for (const std::string& plain : lines) {
        for (const std::string& text : {plain, WithTags(plain)}) {
            const auto tags = FindRichTextTags(text);
            // WithTags adds at least the bold pair, so just the plain variant may be free of tags.
            // A shipped line with tags of its own would stop the test here.
            ASSERT_EQ(tags.empty(), text == plain);
            for (auto [columns, rows] : boxes) {
                const VisibleCharacterCount box = Grid(columns, rows);
                const auto pages = TextTool::Instance().CutText(text, box);
                const std::string where =
                    text + " in " + std::to_string(columns) + "x" + std::to_string(rows);
                ASSERT_FALSE(pages.empty()) << where;
                EXPECT_EQ(Joined(pages), text) << where;
                // A cut may touch either end of a tag; strictly between its ends it would split
                // the tag.
                for (size_t cut : Cuts(pages)) {
                    for (auto& t : tags)
                        EXPECT_FALSE(t.begin < cut && cut < t.end) << "cut inside a tag: " << where;
                    // UTF-8 continuation bytes have the form 10xxxxxx, so a byte that masks to
                    // 0x80 lies inside a character.
                    EXPECT_NE(static_cast<unsigned char>(text[cut]) & 0xC0, 0x80)
                        << "cut inside a character: " << where;
                }
                // Each page is what the box shows of the rest, so nothing is typed out of sight.
                size_t start = 0;
                for (size_t i = 0; i < pages.size(); ++i) {
                    const std::string_view rest = std::string_view(text).substr(start);
                    // Measures the rest again from the start of this page. In the 5 by 1 box a
                    // rest of 13 characters expects 5 and a rest of 3 expects 3. The floor of 1
                    // keeps paging moving when the box shows nothing. std::clamp needs its upper
                    // bound to be at least 1, so a rest must still hold a visible character.
                    const size_t expected = std::clamp<size_t>(box(rest), 1, VisibleLength(rest));
                    EXPECT_EQ(VisibleLength(pages[i]), expected) << "page " << i << " of " << where;
                    start += pages[i].size();
                }
                if (pages.size() > 1) ++multiPage;
            }
        }
    }
    // Guards the checks above: with one page per text there would be no cut to look at.
    EXPECT_GT(multiPage, lines.size()) << "the boxes are small enough that lines need several pages";
}

struct CutCase {
    const char* name;
    const char* text;
    size_t columns, lines;
    std::vector<std::string> pages;
};

TEST(CutText, Cases) {
    // Pages are compared exactly, tags included. <color=red>警告</color> fills a box of 2, as its
    // tags count for nothing, but <i>x fills a box of 4, because <i> is plain text here. Café a is
    // seven bytes and six characters, so it fits a box of 6. In the line break case the box shows
    // three characters, yet the break joins them, or the next page would open with it.
    const CutCase cases[] = {
        {"empty text gives no page", "", 5, 1, {}},
        {"a text that fits is one page", "現場會說話", 5, 1, {"現場會說話"}},
        {"a full box, then the rest",
         "現場會說話，只要你肯仔細看",
         5,
         1,
         {"現場會說話", "，只要你肯", "仔細看"}},
        {"a box that shows nothing still pages one character at a time", "一二三", 0, 1, {"一", "二", "三"}},
        {"an opening tag goes with the next character, closing tags with the page they end",
         "紅色<color=red>警告</color>！",
         2,
         1,
         {"紅色", "<color=red>警告</color>", "！"}},
        {"nested tags",
         "<b>大<color=#ff0000aa>膽</color></b>地說",
         2,
         1,
         {"<b>大<color=#ff0000aa>膽</color></b>", "地說"}},
        {"tags after the last character end the last page", "<b>結束</b>", 1, 1, {"<b>結", "束</b>"}},
        {"an opening tag with nothing after it ends the text", "完了<b>", 2, 1, {"完了<b>"}},
        {"between two runs the closing tag goes back, the opening one forward",
         "<b>甲</b><color=red>乙</color>",
         1,
         1,
         {"<b>甲</b>", "<color=red>乙</color>"}},
        {"a line break after the cut stays on its page", "第一行\n第二行", 3, 1, {"第一行\n", "第二行"}},
        {"a less-than sign is a character", "1<2，3>2", 3, 1, {"1<2", "，3>", "2"}},
        {"tags the interface does not draw are text",
         "<i>x</i><color>y",
         4,
         1,
         {"<i>x", "</i>", "<col", "or>y"}},
        {"a colour the interface does not know is text",
         "<color=nocolor>字",
         5,
         1,
         {"<colo", "r=noc", "olor>", "字"}},
        {"plain ASCII and accents", "Café at Dawn", 6, 1, {"Café a", "t Dawn"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTool::Instance().CutText(c.text, Grid(c.columns, c.lines)), c.pages) << c.name;
}

TEST(CutText, ALayoutThatOverstatesIsHeldToTheText) {
    // Claims 1000 characters for whatever it is given; the pager has to stop at the end of the
    // text all the same.
    const VisibleCharacterCount liar = [](std::string_view) { return size_t{1000}; };
    EXPECT_EQ(TextTool::Instance().CutText("只有一頁", liar), std::vector<std::string>{"只有一頁"});
    EXPECT_EQ(TextTool::Instance().CutText("沒有量尺", nullptr), std::vector<std::string>{"沒有量尺"})
        << "no layout: the whole text";
}

TEST(CutText, WithoutRichTextTagsAreCharactersLikeAnyOther) {
    // Rich text is switched off twice, in the grid and in the pager, because both must count the
    // same characters. The text is then eight characters long and falls into 3, 3 and 2.
    EXPECT_EQ(TextTool::Instance().CutText("<b>粗</b>", Grid(3, 1, false), false),
              (std::vector<std::string>{"<b>", "粗</", "b>"}));
}

// The dialogue's own text field: every page fits its box and holds what the field says it
// shows of the text that is left.
TEST(CutText, PagesOfTheShippedTalkLinesFitTheTalkBox) {
    const auto lines = ShippedTalkLines();
    ASSERT_FALSE(lines.empty());
    uitest::UiScene scene(720, 1280);
    // The pager is given the field, while the checks below pass size, so 420 by 110 has to be the
    // same in both places.
    engine::GameObject& box = scene.Child("talkContent", {0, 0}, {420, 110});
    auto& field = box.AddComponent<engine::ui::Text>();
    field.SetFontSize(30);
    const engine::Vec2 size{420, 110};
    size_t pagesInAll = 0;
    for (const std::string& plain : lines) {
        for (const std::string& text : {plain, WithTags(plain)}) {
            const auto pages = TextTool::Instance().CutText(text, field);
            EXPECT_EQ(Joined(pages), text);
            pagesInAll += pages.size();
            std::string rest = text;
            for (size_t i = 0; i < pages.size(); ++i) {
                EXPECT_TRUE(engine::ui::LayoutText(pages[i], field.Style(), size).fits)
                    << "page " << i << " of " << text << ": " << pages[i];
                const int shown = field.CharactersThatFit(rest, size);
                // shown is set against raw positions, not against a number of drawn characters.
                // Counting the parsed characters that lie before it leaves the tags out, as
                // VisibleLength does.
                const auto chars = engine::ui::ParseRichText(rest, true);
                const auto inBox =
                    std::count_if(chars.begin(), chars.end(), [&](auto& c) { return c.raw < shown; });
                // A page holds at least one character even when the field reports that none fits.
                EXPECT_EQ(VisibleLength(pages[i]), static_cast<size_t>(std::max<long>(inBox, 1))) << pages[i];
                // Drops the page just checked, so that the next round measures the text the pager
                // had left at that point.
                rest = rest.substr(pages[i].size());
            }
        }
    }
    // Each line is paged twice, plain and tagged, so exactly 2 * lines.size() pages would mean a
    // single page for each text.
    EXPECT_GT(pagesInAll, 2 * lines.size()) << "some lines need a second page in this box";
}

TEST(RichText, TagsAndVisibleLength) {
    const std::string text = "<b>甲</b><color=#ffffff>乙</color>丙<x>";
    const auto tags = FindRichTextTags(text);
    // Must stop the test on a wrong count, since tags[1] and tags[2] are read below.
    ASSERT_EQ(tags.size(), 4u);
    // end lies one past the closing bracket, so end - begin is the length in bytes. <b> and 甲 take
    // three bytes each, which puts this tag at bytes 6 to 10.
    EXPECT_EQ(text.substr(tags[1].begin, tags[1].end - tags[1].begin), "</b>");
    EXPECT_TRUE(tags[1].closing);
    EXPECT_FALSE(tags[2].closing);
    EXPECT_EQ(VisibleLength(text), 3u + 3u) << "three characters and the three of the unknown <x>";
}

}  // namespace
