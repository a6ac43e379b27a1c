#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script_runner.h"

using namespace app;

namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
};

TEST(Options, TableOfGoodAndBadCommandLines) {
    const OptionCase cases[] = {
        {"nothing", {}, true},
        {"headless run", {"--headless", "--frames", "120", "--screenshot-dir", "/tmp/x"}, true},
        {"fixed step", {"--fixed-step", "0.02"}, true},
        {"unknown option", {"--fly"}, false},
        {"frames not a number", {"--frames", "lots"}, false},
        {"frames zero", {"--frames", "0"}, false},
        {"frames with trailing junk", {"--frames", "12x"}, false},
        {"missing value", {"--data-dir"}, false},
        {"step out of range", {"--fixed-step", "5"}, false},
        {"step not finite", {"--fixed-step", "nan"}, false},
        {"window size", {"--window-size", "720x1280"}, true},
        {"bad window size", {"--window-size", "720"}, false},
        {"host clock", {"--host-clock", "1767225600"}, true},
        {"negative host clock", {"--host-clock", "-5"}, false},
        {"gallery", {"--headless", "--gallery"}, true},
        {"autoplay of a chapter", {"--headless", "--autoplay", "8", "--autoplay-chapter", "KestT"}, true},
        {"autoplay chapter given first", {"--autoplay-chapter", "KestU", "--autoplay", "2"}, true},
        {"a chapter without a count of levels", {"--headless", "--autoplay-chapter", "KestU"}, false},
        {"a chapter the game does not have", {"--autoplay", "1", "--autoplay-chapter", "KestX"}, false},
        {"a chapter missing", {"--autoplay", "1", "--autoplay-chapter"}, false},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << c.name << ": " << r.error;
    }
}

TEST(Options, ValuesAreKept) {
    auto r = ParseOptions({"--headless", "--frames", "7", "--fixed-step", "0.5", "--data-dir", "d",
                           "--window-size", "100x200"});
    ASSERT_TRUE(r.error.empty());
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 7);
    EXPECT_DOUBLE_EQ(r.options.fixedStep, 0.5);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.width, 100);
    EXPECT_EQ(r.options.height, 200);
    EXPECT_EQ(r.options.autoplayChapter, "KestE") << "the bot plays the first chapter unless told otherwise";
    EXPECT_EQ(ParseOptions({"--autoplay", "2", "--autoplay-chapter", "KestU"}).options.autoplayChapter,
              "KestU");
}

TEST(ScriptRunner, TokenizerKeepsQuotedTextWhole) {
    std::string error;
    auto t = ScriptRunner::Tokenize(R"(expect-text UiRoot/Title "第 1 關 \"序章\"")", &error);
    ASSERT_TRUE(error.empty());
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2], "第 1 關 \"序章\"");
    ScriptRunner::Tokenize("tap \"open", &error);
    EXPECT_FALSE(error.empty());
}

TEST(ScriptRunner, UnknownCommandsAreRejectedWithTheirLine) {
    ScriptRunner r;
    r.Register("wait", [](const ScriptCommand&) -> CommandStep { return [] { return StepResult::Done(); }; });
    std::string error;
    EXPECT_FALSE(r.Load("# a comment\nwait 1\n\njump 3\n", "s.script", &error));
    EXPECT_EQ(error, "s.script:4: unknown command 'jump'");
}

TEST(ScriptRunner, RunsCommandsInOrderAndStopsAtTheFirstFailureWithItsLine) {
    ScriptRunner r;
    std::vector<std::string> ran;
    r.Register("note", [&](const ScriptCommand& c) -> CommandStep {
        ran.push_back(c.args.at(0));
        return [] { return StepResult::Done(); };
    });
    r.Register("fail", [](const ScriptCommand&) -> CommandStep {
        return [] { return StepResult::Fail("no such object"); };
    });
    int polls = 0;
    r.Register("slow", [&](const ScriptCommand&) -> CommandStep {
        return [&] { return ++polls < 3 ? StepResult::Running() : StepResult::Done(); };
    });
    std::string error;
    ASSERT_TRUE(r.Load("note a\nslow\nnote b\nfail\nnote never\n", "t.script", &error));
    EXPECT_TRUE(r.Tick());
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_TRUE(r.Tick());
    EXPECT_FALSE(r.Tick());
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.FailureMessage(), "t.script:4: no such object");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
