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

// Zoomed in as far as a pinch goes, the map stays inside its window: the strip with the
// title, the question bar and the progress points above it, and the buttons' bar below it,
// look as they do at the start view.
TEST(LevelScenario, AtTheStrongestZoomNothingOfTheMapShowsOutsideItsWindow) {
    TempDir dir;
    std::ofstream(dir.Path() + "/zoom.script")
        << "enter-level KestE 1\n"
        << kOpenLevel << "wait 1\nscreenshot start\npinch 270 480 20 0.5\nwait 1.5\nscreenshot zoomed\n"
        << "dump-state " << dir.Path() << "/zoomed.json\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                             dir.Path() + "/shots", "--script", dir.Path() + "/zoom.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(dir.Path() + "/zoomed.json");
    const auto& camera = state["levels"]["camera"];
    ASSERT_TRUE(camera.contains("mapClip")) << camera.dump();
    const auto& clip = camera["mapClip"];
    const int top = static_cast<int>(clip[1].get<double>());
    const int bottom = static_cast<int>(clip[1].get<double>() + clip[3].get<double>()) + 1;
    ASSERT_GT(top, 100) << "the window starts below the question bar";
    ASSERT_LT(bottom, 960 - 100) << "and ends above the buttons";
    const std::string shots = dir.Path() + "/shots/";
    // The zoom took place: the window's inside changed.
    ASSERT_GT(Changed(shots + "start.png", shots + "zoomed.png", {0, top, 540, bottom - top}), 20000);
    const SDL_Rect above{0, 0, 540, top - 1};
    const SDL_Rect below{0, bottom + 1, 540, 960 - 112 - bottom - 1};  // down to the banner
    EXPECT_LT(Changed(shots + "start.png", shots + "zoomed.png", above), above.w * above.h / 100)
        << "the title, question bar and progress points are not drawn over by the map";
    EXPECT_LT(Changed(shots + "start.png", shots + "zoomed.png", below), below.w * below.h / 100)
        << "nor is the buttons' bar";
}

// The energy count inside a level opens the energy shop over the level, as the top bar's
// does on the level selection: a video buys energy there, and once it is closed the level
// plays on; the level selection afterwards has its own shop, closed.
TEST(LevelScenario, TheEnergyCountInALevelOpensTheShopWhichBuysAndClosesOverTheLevel) {
    TempDir dir;
    const std::string d = dir.Path();
    const std::string shop = "SceneRoot/UiRoot/TiliShopPanel/Safe/Window/";
    const std::string kQuestion = "SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion";
    std::ofstream(d + "/shop.script")
        << "enter-level KestE 1\n"
        << kOpenLevel
        // The first-time guide: two taps on the question bring in the buttons.
        << "tap " << kQuestion << "\nwait 0.3\ntap " << kQuestion << "\nwait 0.5\n"
        << "tap SceneRoot/UiRoot/LevelUI/Bottom/ButtonRoot/Energy\n"
        << "wait-until " << shop << "Offer3/Watch visible 5\nwait 0.5\nscreenshot shop\n"
        << "dump-state " << d << "/open.json\n"
        << "ad-next filled\ntap " << shop << "Offer3/Watch\nwait 17\n"
        << "dump-state " << d << "/bought.json\n"
        << "tap " << shop << "CloseButton\nwait-until SceneRoot/UiRoot/TiliShopPanel hidden 5\nwait 0.5\n"
        << FindAll({"crowbar", "hammer"}) << "dump-state " << d << "/after.json\n"
        << "leave-level\nwait 1\ndump-state " << d << "/selection.json\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", d + "/data", "--screenshot-dir", d + "/shots",
                             "--script", d + "/shop.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto panels = [](const nlohmann::json& s) { return s["game"]["openPanels"].dump(); };
    const auto open = ReadJson(d + "/open.json");
    EXPECT_NE(panels(open).find("TiliShopPanel"), std::string::npos) << panels(open);
    EXPECT_EQ(open["game"]["currentScene"]["name"], "Level_KestE_01");
    EXPECT_EQ(open["player"]["energy"], 80);
    const auto bought = ReadJson(d + "/bought.json");
    EXPECT_EQ(bought["player"]["energy"], 100) << "the video's 20 energy";
    const auto after = ReadJson(d + "/after.json");
    EXPECT_EQ(panels(after).find("TiliShopPanel"), std::string::npos) << panels(after);
    EXPECT_EQ(after["game"]["currentScene"]["name"], "Level_KestE_01");
    EXPECT_EQ(LevelOf(after, "KestE", 0)["progress"], 1) << "the level plays on after the shop";
    const auto selection = ReadJson(d + "/selection.json");
    EXPECT_EQ(selection["game"]["currentScene"]["name"], "LevelSelection");
    EXPECT_EQ(panels(selection).find("TiliShopPanel"), std::string::npos) << panels(selection);
}

// The opening talk: a press of next while the first page is being typed leaves it partly
// typed; the page types out whole by itself, and the next press turns it.
TEST(LevelScenario, ANextPressDuringTypingLeavesThePagePartlyTyped) {
    TempDir dir;
    const std::string d = dir.Path();
    const std::string next = "SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/NextButton";
    std::ofstream(d + "/talk.script")
        << "enter-level KestE 1\n"
        << "wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10\nwait 1\n"
        << "tap SceneRoot/UiRoot/LevelStartPanel/Card\n"
        << "wait-until " << next << " visible 10\nwait 0.1\ntap " << next
        << "\nwait 0.1\nscreenshot typing\ndump-state " << d << "/typing.json\n"
        << "wait 1.5\ndump-state " << d << "/typed.json\ntap " << next << "\nwait 0.1\ndump-state " << d
        << "/turned.json\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", d + "/data", "--screenshot-dir", d + "/shots",
                             "--script", d + "/talk.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto typing = ReadJson(d + "/typing.json")["talk"];
    ASSERT_EQ(typing["running"], true) << typing.dump();
    EXPECT_EQ(typing["typing"], true) << "the press did not end the typing";
    const std::string page = typing["pageText"], shown = typing["shown"];
    EXPECT_LT(shown.size(), page.size()) << "partly typed: " << shown;
    EXPECT_EQ(page.compare(0, shown.size(), shown), 0) << "what shows is the page's start: " << shown;
    EXPECT_EQ(typing["line"], 0);
    EXPECT_EQ(typing["page"], 0);
    const auto typed = ReadJson(d + "/typed.json")["talk"];
    EXPECT_EQ(typed["typing"], false);
    EXPECT_EQ(typed["shown"], page) << "the page typed out whole";
    EXPECT_EQ(typed["line"], 0) << "the press during typing was not kept for later";
    EXPECT_EQ(typed["page"], 0);
    const auto turned = ReadJson(d + "/turned.json")["talk"];
    EXPECT_GT(turned["line"].get<int>() * 100 + turned["page"].get<int>(), 0)
        << "the press on the whole page turns it";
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
