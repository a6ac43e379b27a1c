/*
 * Checks how a rich-text line is cut after a number of visible characters, with its tags kept
 * whole and closed. A table fixes exact prefixes for single rules, and a second test fixes what
 * counts as visible. The last test walks through complete lines and passes their prefixes to
 * TagsBalanced, a small tag scanner that does not rely on TypedText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/typed_text.h"

using engine::tween::TypedText;

namespace {

// True when every tag opened in `s` is closed in order and nothing closes what is not
// open — what the text renderer needs to draw a half-typed line.
bool TagsBalanced(const std::string& s) {
    std::vector<std::string> open;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        const size_t end = s.find('>', i);
        if (end == std::string::npos) return true;
        std::string tag = s.substr(i + 1, end - i - 1);
        // A `<` not followed by a letter or slash is plain text, so scanning resumes at the very
        // next character. The cast matters because UTF-8 bytes can be negative as char, which
        // std::isalpha does not accept.
        if (tag.empty() || !(std::isalpha(static_cast<unsigned char>(tag[0])) || tag[0] == '/')) continue;
        if (tag.back() == '/') continue;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) return false;
            open.pop_back();
        } else {
            // Keeps the bare name for matching: `color=yellow` becomes `color`, and a tag without
            // `=` is stored whole.
            open.push_back(tag.substr(0, tag.find('=')));
        }
        i = end;
    }
    return open.empty();
}

struct PrefixCase {
    const char* name;
    const char* text;
    int shown;
    const char* expected;
};

TEST(TypedText, PrefixesKeepTagsWholeAndClosed) {
    // A tag directly after the last shown character is treated by kind: an opener is left out (two
    // characters of the yellow line give no tag), while a closer is kept, as in `a</b>`. Missing
    // closers are added innermost first.
    const PrefixCase cases[] = {
        {"plain text, counted by characters", "找到兇器", 2, "找到"},
        {"nothing shown", "找到兇器", 0, ""},
        {"inside a colour the tag is opened and closed", "找到<color=yellow>兇器</color>了", 3,
         "找到<color=yellow>兇</color>"},
        {"a tag just before the cut is not opened empty", "找到<color=yellow>兇器</color>了", 2, "找到"},
        {"a closed tag stays as written", "找到<color=yellow>兇器</color>了", 4,
         "找到<color=yellow>兇器</color>"},
        {"nested tags close innermost first", "<b>A<color=#FF0000>BC</color></b>D", 2,
         "<b>A<color=#FF0000>B</color></b>"},
        {"quoted values", "<size=\"30\">大字</size>", 1, "<size=\"30\">大</size>"},
        {"a lone < is a character", "1<2 甲", 2, "1<"},
        {"< followed by a digit is a character", "<3 愛", 1, "<"},
        {"a self-closing tag counts nothing", "圖<quad size=4/>文", 2, "圖<quad size=4/>文"},
        {"more than there is shows all", "<i>ok</i>", 9, "<i>ok</i>"},
        {"a stray closer is kept as written", "a</b>b", 1, "a</b>"},
    };
    for (const auto& c : cases) {
        TypedText t(c.text);
        EXPECT_EQ(t.Prefix(c.shown), c.expected) << c.name;
    }
}

TEST(TypedText, VisibleCountIgnoresTagsAndCountsCodePoints) {
    EXPECT_EQ(TypedText("找到<color=yellow>兇器</color>了").VisibleCount(), 5);
    EXPECT_EQ(TypedText("<b></b>").VisibleCount(), 0);
    EXPECT_EQ(TypedText("a<b").VisibleCount(), 3);
}

TEST(TypedText, EveryPrefixOfEveryLineIsValidRichText) {
    const char* lines[] = {
        "那天晚上，<color=yellow>管家</color>說他在<b>廚房</b>。",
        "<b><i>線索</i>在<color=red>窗台</color></b>下面",
        "<size=40><color=#00FF00AA>綠</color>色</size>的門",
    };
    for (const char* line : lines) {
        TypedText t(line);
        std::string previous;
        // Runs up to and including VisibleCount, so the last prefix has to equal the line itself.
        for (int k = 0; k <= t.VisibleCount(); ++k) {
            const std::string p = t.Prefix(k);
            EXPECT_TRUE(TagsBalanced(p)) << line << " @" << k << ": " << p;
            EXPECT_GE(p.size(), previous.size()) << "typing never takes text away";
            previous = p;
        }
        EXPECT_EQ(previous, line);
    }
}

}  // namespace
