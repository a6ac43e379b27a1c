/*
 * Checks how command-line arguments become options and how a text script is loaded and run.
 * Arguments go through ParseOptions, which fills either an error or the option values, and
 * CheckOptionPaths then judges the named paths against a real temporary folder. The script tests
 * register small handlers, load a script from a string or a path, and call Tick until it returns
 * false. Refusals are compared by their text as well as by their occurrence, so rewording a
 * message in the program can fail a test here.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/script_runner.h"

using namespace app;

namespace {

// Owns a fresh folder on disk for one test; the destructor deletes it with everything the test put
// inside, even when an assertion ends the test early.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-options-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and returns a pointer into it; path takes its own copy before pattern goes out of scope.
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

AppOptions WithScreenshots(std::string dir) {
    AppOptions o;
    o.screenshotDir = std::move(dir);
    return o;
}
AppOptions WithStateReport(std::string file) {
    AppOptions o;
    o.dumpStateFile = std::move(file);
    return o;
}
AppOptions WithSettings(std::string file) {
    AppOptions o;
    o.settingsFile = std::move(file);
    return o;
}

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
};

// Each row is judged only by whether an error came back. Neighbouring rows pin the edges:
// 253402300799 is accepted while 253402300800, one second more, is refused. The chapter rows show
// that the two autoplay options may come in either order, but a chapter alone is refused.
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
        {"host clock at the end of year 9999", {"--host-clock", "253402300799"}, true},
        {"host clock past year 9999", {"--host-clock", "253402300800"}, false},
        {"host clock that would overflow", {"--host-clock", "9223372036854775807"}, false},
        {"host clock past 64 bits", {"--host-clock", "99999999999999999999"}, false},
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

// The same sentence about the allowed range must appear whatever is wrong with the value:
// overflow, one past the limit, zero, a fraction or a word.
TEST(Options, AHostClockOutOfRangeIsRefusedSayingWhatIsAllowed) {
    for (const char* text : {"9223372036854775807", "253402300800", "0", "1.5", "soon"}) {
        const auto r = ParseOptions({"--host-clock", text});
        EXPECT_NE(r.error.find("from 1 to 253402300799 (the end of year 9999)"), std::string::npos)
            << text << ": " << r.error;
    }
}

// The paths the options name, on a real disk.
TEST(Options, PathsThatCannotWorkAreRefusedBeforeTheRun) {
    TempFolder tmp;
    const std::string file = tmp.path + "/a_file";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before any path is checked.
    std::ofstream(file) << "x";
    const std::string folder = tmp.path + "/a_folder";
    std::filesystem::create_directory(folder);
    // The file and the folder must exist before this table is used, because the same two paths
    // serve as good and bad examples: a file suits the settings option but not the screenshot
    // folder.
    const struct {
        const char* name;
        AppOptions options;
        const char* problem;  // empty: no problem
    } cases[] = {
        {"nothing named", {}, ""},
        {"a screenshot folder to be made", WithScreenshots(tmp.path + "/new/shots"), ""},
        {"a screenshot folder that is a file", WithScreenshots(file), "is a file, not a folder"},
        {"a screenshot folder under a file", WithScreenshots(file + "/shots"),
         "a_file is a file, not a folder"},
        {"a state report beside others", WithStateReport(tmp.path + "/state.json"), ""},
        {"a state report that is a folder", WithStateReport(folder), "is a folder"},
        {"a state report in a missing folder", WithStateReport(tmp.path + "/none/state.json"),
         "there is no folder"},
        {"a settings file", WithSettings(file), ""},
        {"a missing settings file", WithSettings(tmp.path + "/none.json"), "no such settings file"},
        {"a settings folder", WithSettings(folder), "is a folder, not a settings file"},
    };
    for (const auto& c : cases) {
        const std::string problem = CheckOptionPaths(c.options);
        // An empty expectation needs its own branch: searching for an empty string succeeds in any
        // message, so the substring test below would let an unwanted problem pass.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
    }
    // One accepted row named new/shots below the temporary folder, so a check that created folders
    // as it went would leave "new" behind.
    EXPECT_FALSE(std::filesystem::exists(tmp.path + "/new")) << "checking makes no folder";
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

// The raw string holds three tokens. The quotes around the last one are dropped, its spaces stay,
// and each backslash-quote pair inside becomes a plain quote. An unclosed quote must set the
// error.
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
        // Recorded in the handler, not in the step it returns, so the list shows when a command is
        // begun. "never" staying out of it proves that later commands are not begun ahead of time.
        ran.push_back(c.args.at(0));
        return [] { return StepResult::Done(); };
    });
    r.Register("fail", [](const ScriptCommand&) -> CommandStep {
        return [] { return StepResult::Fail("no such object"); };
    });
    int polls = 0;
    r.Register("slow", [&](const ScriptCommand&) -> CommandStep {
        // The first two polls give 1 and 2 and report running; the third gives 3 and reports done.
        return [&] { return ++polls < 3 ? StepResult::Running() : StepResult::Done(); };
    });
    std::string error;
    ASSERT_TRUE(r.Load("note a\nslow\nnote b\nfail\nnote never\n", "t.script", &error));
    // Four commands are finished within three ticks, so one tick may carry out several commands;
    // only a running step holds back the ones after it. That is why "b" is missing after the first
    // tick.
    EXPECT_TRUE(r.Tick());
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_TRUE(r.Tick());
    EXPECT_FALSE(r.Tick());
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.FailureMessage(), "t.script:4: no such object");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

// The range 0 to 100 includes zero, and 1e1 is read as 10. 1e400 is too large for a double but
// must be called out of range, not malformed. Hexadecimal is refused, although the C library's own
// conversion would read 0x10 as 16.
TEST(ScriptRunner, NumbersAreCheckedForBeingFiniteAndInRangeAndRefusedInTheScriptersTerms) {
    const struct {
        const char* text;
        const char* says;  // empty: accepted
    } cases[] = {
        {"2.5", ""},
        {"+2", ""},
        {"0", ""},
        {"1e1", ""},
        {"nan", "is not a finite number; give a number from 0 to 100"},
        {"inf", "is not a finite number"},
        {"-inf", "is not a finite number"},
        {"1e400", "is far out of range; give a number from 0 to 100"},
        {"-1", "is out of range; give a number from 0 to 100"},
        {"101", "is out of range"},
        {"5s", "is not a number"},
        {"", "is not a number"},
        {"0x10", "is not a number"},
    };
    for (const auto& c : cases) {
        // Stays empty when the parser returns normally, so an empty message stands for acceptance
        // in the checks below.
        std::string message;
        try {
            const double v = ParseScriptNumber(c.text, "seconds", 0, 100);
            EXPECT_TRUE(std::isfinite(v)) << c.text;
        } catch (const ScriptError& e) {
            message = e.what();
        }
        if (std::string(c.says).empty()) {
            EXPECT_EQ(message, "") << c.text;
        } else {
            EXPECT_NE(message.find(c.says), std::string::npos) << c.text << ": " << message;
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(message.rfind("bad seconds: '", 0), 0u) << "names what it is: " << message;
            // A standard library conversion error may carry the function's name in its text; that
            // must not reach the person writing the script.
            EXPECT_EQ(message.find("stod"), std::string::npos) << message;
        }
    }
}

TEST(ScriptRunner, WholeNumbersOutOfRangeAreSaidToBeOutOfRangeNotBroken) {
    // Turns the outcome into text: the message of the refusal, or an empty string if the number
    // was accepted.
    auto refusal = [](const char* text) {
        try {
            ParseScriptWholeNumber(text, "seconds", -10, 10);
        } catch (const ScriptError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(refusal("-10"), "");
    EXPECT_EQ(refusal("+7"), "");
    EXPECT_NE(refusal("11").find("is out of range; give a whole number from -10 to 10"), std::string::npos);
    // This is one more than the largest signed 64-bit value, and the next line is one less than
    // the smallest. Neither fits the type, yet both must be reported as a range problem.
    EXPECT_NE(refusal("9223372036854775808").find("is out of range"), std::string::npos);
    EXPECT_NE(refusal("-9223372036854775809").find("is out of range"), std::string::npos);
    EXPECT_NE(refusal("1.5").find("is not a whole number"), std::string::npos);
    EXPECT_NE(refusal("1e3").find("is not a whole number"), std::string::npos);
}

TEST(ScriptRunner, AByteOrderMarkBeforeTheFirstCommandIsNotPartOfIt) {
    ScriptRunner r;
    std::vector<std::string> ran;
    r.Register("note", [&](const ScriptCommand& c) -> CommandStep {
        ran.push_back(c.args.at(0));
        return [] { return StepResult::Done(); };
    });
    std::string error;
    // The three escaped bytes are the UTF-8 byte order mark. A hex escape runs on through any
    // following hex digits, and the "n" of note ends it; a command starting with a to f would need
    // the literal split.
    ASSERT_TRUE(r.Load("\xEF\xBB\xBFnote first\nnote second\n", "bom.script", &error)) << error;
    while (r.Tick()) {
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // Only at the very start: elsewhere the same bytes stay text of the script.
    EXPECT_FALSE(r.Load("note a\n\xEF\xBB\xBFnote b\n", "bom.script", &error));
}

TEST(ScriptRunner, AFolderOrAMissingFileIsNotAScript) {
    TempFolder tmp;
    ScriptRunner r;
    std::string error;
    EXPECT_FALSE(r.LoadFile(tmp.path, &error));
    EXPECT_NE(error.find("is a folder, not a script file"), std::string::npos) << error;
    EXPECT_FALSE(r.LoadFile(tmp.path + "/none.script", &error));
    EXPECT_NE(error.find("no such script file"), std::string::npos) << error;
    const std::string fifo = tmp.path + "/pipe";
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(r.LoadFile(fifo, &error)) << "a pipe is not opened (it could block for ever)";
    EXPECT_NE(error.find("is not a plain file"), std::string::npos) << error;
}

}  // namespace
