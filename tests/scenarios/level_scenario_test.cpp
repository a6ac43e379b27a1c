// The real program, headless, playing levels through scripts: the first level's first
// stage tapped by path with screenshots and the state report, a wrong tap, the energy
// a level costs and the host clock's refill, and a completed level read back by a
// second run on the same data folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;
const std::string kMap = "SceneRoot/GameRoot/LevelMap_KestE_01";
// A player opens the level's play: the narration card tapped away, the opening talk
// skipped, the first question typed.
const std::string kOpenLevel =
    "wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10\nwait 1\ntap "
    "SceneRoot/UiRoot/LevelStartPanel/Card\n"
    "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
    "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\n";
// The finds of one stage, each given time for its marker to land (and, after the last,
// for the next question to be typed).
std::string FindAll(const std::vector<std::string>& points) {
    std::string out;
    for (size_t i = 0; i < points.size(); ++i)
        out += "tap " + kMap + "/" + points[i] + (i + 1 < points.size() ? "\nwait 1.2\n" : "\nwait 4.5\n");
    return out;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The clue points of each stage of a design file, by sprite name.
std::vector<std::vector<std::string>> Stages(const std::string& design) {
    const auto d = ReadJson(kSource + "/content/level_designs/" + design);
    std::vector<std::vector<std::string>> stages;
    for (auto& s : d["stages"]) {
        stages.emplace_back();
        for (auto& p : s["points"]) stages.back().push_back(p["sprite"].get<std::string>());
    }
    return stages;
}

nlohmann::json LevelOf(const nlohmann::json& state, const std::string& chapter, int index) {
    return state["levels"]["chapters"][chapter][index];
}

// How many pixels differ between two screenshots inside a box (top-left origin).
int Changed(const std::string& a, const std::string& b, SDL_Rect box) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    if (!sa || !sb) return -1;
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            auto pa = static_cast<const Uint32*>(ca->pixels)[y * ca->pitch / 4 + x];
            auto pb = static_cast<const Uint32*>(cb->pixels)[y * cb->pitch / 4 + x];
            n += pa != pb;
        }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    return n;
}

TEST(LevelScenario, TheFirstStageOfTheFirstLevelIsFoundByTappingItsPoints) {
    TempDir dir;
    const auto stages = Stages("kest_e_01.json");
    std::ofstream script(dir.Path() + "/play.script");
    script << "enter-level KestE 1\n" << kOpenLevel << "screenshot before\n";
    // The first find is photographed while its mark plays.
    script << "tap " << kMap << "/" << stages[0][0] << "\nwait 0.2\nscreenshot finding\nwait 0.8\n";
    script << FindAll({stages[0].begin() + 1, stages[0].end()});
    script << "screenshot after\ndump-state " << dir.Path() << "/after.json\n";
    // A tap on the empty floor in the lower left, away from every clue.
    script << "tap-at 60 700\nwait 0.3\nscreenshot wrong\ndump-state " << dir.Path() << "/wrong.json\n";
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                             dir.Path() + "/shots", "--script", dir.Path() + "/play.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto after = ReadJson(dir.Path() + "/after.json");
    const auto level = LevelOf(after, "KestE", 0);
    EXPECT_EQ(after["levels"]["currentLevel"], "Level_KestE_01");
    EXPECT_EQ(level["state"], "Doing");
    EXPECT_EQ(level["progress"], 1) << "the first stage is done";
    for (auto& p : after["levels"]["currentLevelPoints"]) EXPECT_EQ(p["passed"], p["step"] == 0) << p.dump();
    EXPECT_EQ(after["levels"]["canClick"], true);
    EXPECT_EQ(after["player"]["energy"], 80);
    const std::string shots = dir.Path() + "/shots/";
    EXPECT_GT(Changed(shots + "before.png", shots + "finding.png", {0, 0, 540, 960}), 100)
        << "the find's mark shows";
    EXPECT_GT(Changed(shots + "before.png", shots + "after.png", {0, 0, 540, 960}), 100)
        << "the circles of the found points stay until the stage is counted";
    const auto wrong = ReadJson(dir.Path() + "/wrong.json");
    EXPECT_EQ(wrong["levels"]["requests"]["wrongEffects"], 1);
    EXPECT_EQ(wrong["vibration"]["requests"], 1);
    EXPECT_EQ(wrong["levels"]["canClick"], false) << "taps wait for the effect";
    EXPECT_GT(Changed(shots + "after.png", shots + "wrong.png", {20, 660, 80, 80}), 50)
        << "the wrong mark shows";
}

TEST(LevelScenario, EnteringChargesEnergyAndTheHostClockRefillsIt) {
    TempDir dir;
    std::ofstream(dir.Path() + "/energy.script")
        << "enter-level KestE 1\nwait 0.5\nleave-level\nwait 0.5\ndump-state " << dir.Path()
        << "/left.json\nadvance-host-clock 900\nwait 0.5\ndump-state " << dir.Path() << "/later.json\n"
        << "enter-level KestE 1\nwait 0.5\ndump-state " << dir.Path() << "/again.json\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--host-clock", "1700000000",
                             "--script", dir.Path() + "/energy.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto left = ReadJson(dir.Path() + "/left.json");
    EXPECT_EQ(left["player"]["energy"], 80);
    EXPECT_EQ(LevelOf(left, "KestE", 0)["state"], "Doing");
    EXPECT_TRUE(left["levels"]["currentLevel"].is_null());
    const auto later = ReadJson(dir.Path() + "/later.json");
    EXPECT_EQ(later["player"]["energy"], 90) << "ten points in 900 s";
    const auto again = ReadJson(dir.Path() + "/again.json");
    EXPECT_EQ(again["player"]["energy"], 85) << "a level played before costs 5";
}

TEST(LevelScenario, ALevelRefusedForWantOfEnergySaysWhy) {
    TempDir dir;
    std::ofstream script(dir.Path() + "/short.script");
    // Three new levels (20 each) and eight replays (5 each) use up the 100 points.
    for (const char* chapter : {"KestE", "KestU", "KestT"})
        script << "enter-level " << chapter << " 1\nwait 0.3\nleave-level\nwait 0.3\n";
    for (int i = 0; i < 8; ++i) script << "enter-level KestE 1\nwait 0.3\nleave-level\nwait 0.3\n";
    script << "dump-state " << dir.Path() << "/empty.json\nenter-level KestE 1\n";
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--host-clock", "1700000000",
                             "--script", dir.Path() + "/short.script"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    ASSERT_TRUE(fs::exists(dir.Path() + "/empty.json")) << r.output;
    EXPECT_EQ(ReadJson(dir.Path() + "/empty.json")["player"]["energy"], 0);
    EXPECT_NE(r.output.find("short.script:46: enter-level: refused (ShortOfEnergy)"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("體力不足"), std::string::npos) << r.output;
}

TEST(LevelScenario, ACompletedLevelIsReadBackByTheNextRun) {
    TempDir dir;
    std::ofstream script(dir.Path() + "/complete.script");
    script << "enter-level KestE 1\n" << kOpenLevel;
    for (auto& stage : Stages("kest_e_01.json")) script << FindAll(stage);
    // The closing talk, skipped.
    script << "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
              "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 1\n";
    script << "dump-state " << dir.Path() << "/done.json\n";
    script.close();
    RunResult first = RunSleuth(
        {"--headless", "--data-dir", dir.Path() + "/data", "--script", dir.Path() + "/complete.script"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto done = ReadJson(dir.Path() + "/done.json");
    EXPECT_EQ(LevelOf(done, "KestE", 0)["state"], "Complete");
    EXPECT_EQ(LevelOf(done, "KestE", 1)["state"], "Unlock");
    // A second process on the same data folder.
    std::ofstream(dir.Path() + "/read.script") << "wait 1\n";
    RunResult second = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--script",
                                  dir.Path() + "/read.script", "--dump-state", dir.Path() + "/read.json"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto read = ReadJson(dir.Path() + "/read.json");
    EXPECT_EQ(LevelOf(read, "KestE", 0)["state"], "Complete");
    EXPECT_EQ(LevelOf(read, "KestE", 1)["state"], "Unlock");
    EXPECT_EQ(LevelOf(read, "KestE", 2)["state"], "Lock");
}

}  // namespace
