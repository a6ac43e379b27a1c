// A short monkey run over the real program from a fresh data folder: random gestures
// aimed at what is on screen, then the state report is checked for sanity. The long run
// is scripts/monkey.sh. Most of the time here goes to loading what the gestures open.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

TEST(MonkeyScenario, RandomGesturesOverEveryScreenLeaveASaneGame) {
    TempDir dir;
    const std::string state = dir.Path() + "/state.json";
    const RunResult r =
        RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--host-clock", "1767225600", "--monkey",
                   "150", "--monkey-seed", "7", "--fixed-step", "0.05", "--dump-state", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("sleuth: monkey: done, 150 gesture(s)"), std::string::npos) << r.output;

    std::ifstream in(state);
    const auto s = nlohmann::json::parse(in);
    EXPECT_EQ(s["monkey"]["events"], 150);
    // A tap takes two frames and a drag or pinch its length and two more: no frame is left
    // idle between gestures (three on average for this mix; the clock's frames only).
    EXPECT_LE(s["monkey"]["frames"].get<int>(), 4 * 150) << s["monkey"].dump();
    EXPECT_GT(s["monkey"]["gestures"].value("tap on an object", 0), 40) << "most taps are aimed at objects";
    EXPECT_GE(s["monkey"]["seen"].size(), 3u) << s["monkey"]["seen"].dump();
    const auto& player = s["player"];
    EXPECT_GE(player["energy"].get<int>(), 0);
    EXPECT_LE(player["energy"].get<int>(), 100);
    EXPECT_GE(player["tips"].get<int>(), 0);
    EXPECT_GE(player["pieces"].get<int>(), 0);
    EXPECT_TRUE(s["game"]["currentScene"].is_object()) << "a scene is on screen at the end";
}

TEST(MonkeyScenario, TheSameSeedMakesTheSameRun) {
    auto run = [](const std::string& seed) {
        TempDir dir;
        const std::string state = dir.Path() + "/state.json";
        const RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--monkey", "30",
                                       "--monkey-seed", seed, "--dump-state", state});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(state);
        return nlohmann::json::parse(in)["monkey"];
    };
    EXPECT_EQ(run("3"), run("3"));
}

}  // namespace
