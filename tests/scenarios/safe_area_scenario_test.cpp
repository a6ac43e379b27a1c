// The phone's safe area: with a notch's insets, every interface object that can be tapped
// on the main screens lies inside the safe rectangle; without them the same screens use
// the margin, so the insets are what keeps them out.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

// Plays one script through five screens, has the program write each screen's tappable objects to a
// JSON file, and compares their rectangles with the margins. SleuthRun does the whole run in its
// constructor, so the tests differ only in the extra options they pass and in what they read
// afterwards. These names are also the file names, so they must match the dumps in ScreensScript.
const std::vector<std::string> kScreens = {"home", "level_start", "level", "tip_panel", "selection"};

// The main screens, each dumped once it is on screen.
std::string ScreensScript(const std::string& out) {
    auto dump = [&](const std::string& name) { return "dump-tappables " + out + name + ".json\n"; };
    // Each dump has to come before the step that leaves its screen. The data folder is new, so the
    // two taps on the question are needed before the level shows its buttons, the tip button among
    // them.
    return "wait 2\n" + dump("home") +
           "enter-level KestE 1\n"
           "wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10\nwait 1\n" +
           dump("level_start") +
           "tap SceneRoot/UiRoot/LevelStartPanel/Card\n"
           "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
           "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\n"
           "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\nwait 0.3\n"
           "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\nwait 0.5\n" +
           dump("level") +
           "tap SceneRoot/UiRoot/LevelUI/Bottom/ButtonRoot/TipButton\n"
           "wait-until SceneRoot/UiRoot/KanTishiPanel/Window/KanDaan visible 5\nwait 0.6\n" +
           dump("tip_panel") + "leave-level\nwait 3\n" + dump("selection");
}

// Parsing throws on a missing or broken file, so a screen that was never dumped fails the test;
// callers check the exit code first to get the clearer message.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

struct SleuthRun {
    // Owned by the run, so the dumps can be read for as long as the object lives.
    TempDir dir;
    RunResult result;
    explicit SleuthRun(const std::vector<std::string>& extra) {
        const std::string out = dir.Path() + "/";
        // The temporary stream closes at the end of this statement, before the program opens the
        // script.
        std::ofstream(out + "screens.script") << ScreensScript(out);
        std::vector<std::string> args{"--headless", "--data-dir", out + "data", "--script",
                                      out + "screens.script"};
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunSleuth(args);
    }
    nlohmann::json Screen(const std::string& name) const {
        return ReadJson(dir.Path() + "/" + name + ".json");
    }
};

// In the order the option takes them. On a 540 by 960 screen they leave x from 30 to 510 and y
// from 90 to 900.
constexpr int kTop = 90, kBottom = 60, kLeft = 30, kRight = 30;

TEST(SafeAreaScenario, NothingTappableOnTheMainScreensIsInTheUnsafeMargin) {
    SleuthRun notch({"--safe-area", std::to_string(kTop) + "," + std::to_string(kBottom) + "," +
                                        std::to_string(kLeft) + "," + std::to_string(kRight)});
    ASSERT_EQ(notch.result.exitCode, 0) << notch.result.output;
    for (const std::string& name : kScreens) {
        SCOPED_TRACE(name);
        const auto s = notch.Screen(name);
        const auto& safe = s["safe"];
        EXPECT_EQ(safe["top"], kTop);
        EXPECT_EQ(safe["left"], kLeft);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(s["tappables"].empty()) << "the screen has something to tap";
        const double width = s["screen"][0], height = s["screen"][1];
        for (const auto& t : s["tappables"]) {
            // Only the part on screen can be tapped.
            const double left = std::max(0.0, t["left"].get<double>()),
                         right = std::min(width, t["right"].get<double>());
            const double top = std::max(0.0, t["top"].get<double>()),
                         bottom = std::min(height, t["bottom"].get<double>());
            // Clipping turns an object wholly off screen inside out: one from 560 to 700 on a
            // width of 540 becomes 560 to 540 and is skipped.
            if (left >= right || top >= bottom) continue;
            // Allows for fractional layout positions: with a left inset of 30, an edge at 29.6
            // passes and one at 29.4 fails.
            constexpr double kRounding = 0.5;
            // Only the horizontal overlap is tested here; top and bottom are not checked for
            // scrolled objects.
            if (t["scrolled"] == true) {
                // Content that scrolls by (the next card of a carousel) may pass under the
                // edge; a press there is not taken. It must still show inside the safe area.
                EXPECT_LT(left, width - kRight) << t["path"];
                EXPECT_GT(right, double(kLeft)) << t["path"];
                continue;
            }
            EXPECT_GE(left, kLeft - kRounding) << t["path"];
            EXPECT_LE(right, width - kRight + kRounding) << t["path"];
            EXPECT_GE(top, kTop - kRounding) << t["path"];
            EXPECT_LE(bottom, height - kBottom + kRounding) << t["path"];
        }
    }
}

TEST(SafeAreaScenario, WithoutInsetsTheScreensReachIntoThatMargin) {
    SleuthRun plain({});
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.output;
    // Summed over all screens, so one object in the margin is enough. Edges are taken unclipped
    // and must pass the inset by more than 1: a top of 88 counts, 89.5 does not.
    int inMargin = 0;
    for (const std::string& name : kScreens) {
        const auto s = plain.Screen(name);
        EXPECT_EQ(s["safe"]["top"], 0);
        const double width = s["screen"][0], height = s["screen"][1];
        for (const auto& t : s["tappables"])
            if (t["top"].get<double>() < kTop - 1 || t["bottom"].get<double>() > height - kBottom + 1 ||
                t["left"].get<double>() < kLeft - 1 || t["right"].get<double>() > width - kRight + 1)
                ++inMargin;
    }
    EXPECT_GT(inMargin, 0) << "the check above would prove nothing";
}

TEST(SafeAreaScenario, InsetsThatLeaveTooLittleScreenAreRefused) {
    // In turn: a top inset that leaves 360 of 960 rows, too few values, too many, letters, and a
    // negative inset.
    for (const char* bad : {"600,0,0,0", "1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0"}) {
        SleuthRun r({"--safe-area", bad, "--frames", "2"});
        EXPECT_NE(r.result.exitCode, 0) << bad;
        // The message must name the option, so that a failure for some other reason does not pass
        // as a refusal.
        EXPECT_NE(r.result.output.find("safe-area"), std::string::npos) << bad << ": " << r.result.output;
    }
}

}  // namespace
