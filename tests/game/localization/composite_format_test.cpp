// Composite formats as the content and the cells write them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/localization/composite_format.h"

using namespace game;

namespace {

// Runs FormatComposite and FormatText on literal formats. A table pairs each format and its
// arguments with the expected text, nullopt meaning that the format is refused as a whole; a
// second test covers what FormatText shows and logs for such a format.
struct FormatCase {
    const char* name;
    const char* format;
    std::vector<std::string> args;
    std::optional<std::string> expected;
};

TEST(CompositeFormat, Cases) {
    // Doubled braces come out single and are not read again: {{0}}×{0} with 3 gives {0}×3, itself
    // a usable format. 證據 is six bytes but two characters, so a width of 4 adds two spaces.
    const FormatCase cases[] = {
        {"the default shows the text", "{0}", {"雨傘"}, "雨傘"},
        {"text and count", "{0}×3", {"雨傘"}, "雨傘×3"},
        {"escaped braces make a format of a format", "{{0}}×{0}", {"3"}, "{0}×3"},
        {"an argument twice", "{0}，{0}", {"好"}, "好，好"},
        {"no argument used", "固定文字", {"x"}, "固定文字"},
        {"right-aligned by characters, not bytes", "[{0,4}]", {"證據"}, "[  證據]"},
        {"left-aligned", "[{0,-4}]", {"證據"}, "[證據  ]"},
        {"a format part leaves text as it is", "{0:00}", {"7"}, "7"},
        {"several arguments", "{0}:{1}:{2}", {"01", "02", "05"}, "01:02:05"},
        {"spaces around the index", "{ 0 }", {"a"}, "a"},
        {"unclosed brace", "{0", {"a"}, std::nullopt},
        {"stray closing brace", "a}b", {"a"}, std::nullopt},
        {"index past the arguments", "{1}", {"a"}, std::nullopt},
        {"negative index", "{-1}", {"a"}, std::nullopt},
        {"not a number", "{x}", {"a"}, std::nullopt},
        {"empty item", "{}", {"a"}, std::nullopt},
        {"brace inside an item", "{0{}", {"a"}, std::nullopt},
        {"bad alignment", "{0,x}", {"a"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << c.name;
}

TEST(CompositeFormat, AMalformedFormatIsLoggedAndTheTextShownAlone) {
    engine::LogCapture log;
    // One text is passed, so {1} has no argument; the × is dropped along with the rest of the
    // format.
    EXPECT_EQ(FormatText("{0}×{1}", "雨傘"), "雨傘");
    EXPECT_TRUE(log.Contains("the text format '{0}×{1}' is malformed")) << log.All();
    EXPECT_EQ(FormatText("{0}×2", "雨傘"), "雨傘×2");
}

}  // namespace
