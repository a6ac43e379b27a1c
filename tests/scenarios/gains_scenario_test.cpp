// A gain as the player sees it, played by the real program from a fresh data folder: the
// day's sign-in claimed from the level selection. The player data holds the energy at
// once; the icons fly, the small counter on top of the panel counts up with its 「+15」,
// and once the flight is over the top bar shows the new energy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::ReadJson;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

const std::string kUi = "SceneRoot/UiRoot/";
const std::string kSelection = kUi + "LevelSelectionScreen/";
const std::string kEnergy = kSelection + "TopUI/Pills/Energy/Count";
const std::string kFlight = kUi + "GainFlight/";

}  // namespace

TEST(GainsScenario, TheSignInRewardFliesCountsUpAndSaysPlusFifteen) {
    TempDir dir;
    const std::string d = dir.Path();
    std::ofstream script(d + "/gains.script");
    script << "finish-tutorial\nwait 2\nenter-level KestE 1\nleave-level\n"
           << "wait-until " << kSelection << "Safe/Content/Info visible 20\nwait 1.5\n"
           << "expect-text " << kEnergy << " \"80\"\n"
           << "tap " << kSelection << "TopUI/SignIn\nwait-until " << kUi
           << "SginPanel/Safe/Window/GetSingle visible 5\nwait 0.5\n"
           << "tap " << kUi << "SginPanel/Safe/Window/GetSingle\n"
           << "dump-state " << d << "/claimed.json\n"
           << "expect-text " << kEnergy << " \"80\"\n"
           << "wait-until " << kFlight << "GainIcon visible 1\nwait 0.4\nscreenshot flying\n"
           << "wait 1.2\nexpect-text " << kFlight << "GainLabel \"+15\"\n"
           << "expect-text " << kFlight << "GainCounter/Count \"95\"\nscreenshot landed\n"
           << "wait-until " << kUi << "GainFlight gone 3\n"
           << "expect-text " << kEnergy << " \"95\"\nquit\n";
    script.close();
    // 10:00 local time on 5 March 2026.
    RunResult r = RunSleuth({"--headless", "--host-clock", "1772704800", "--data-dir", d + "/data",
                             "--screenshot-dir", d + "/shots", "--script", d + "/gains.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto claimed = ReadJson(d + "/claimed.json");
    EXPECT_EQ(claimed["player"]["energy"], 95) << "the data holds the reward the moment it is claimed";
    for (const char* shot : {"flying", "landed"})
        EXPECT_TRUE(std::filesystem::exists(d + "/shots/" + shot + ".png")) << shot;
}
