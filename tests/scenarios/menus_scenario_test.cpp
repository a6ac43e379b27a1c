// The way around the game, played headless by the real program from a fresh data
// folder, the tutorial already behind the player: the home's first card straight into level 1, the finished
// panel's free doubled reward, back through the selection to the home, the first chapter's strip scrolled to
// level 2, entered for its energy and completed, then the daily sign-in and an exchange in the energy shop.
// Each screen is photographed; the state report after each step holds the energy, tips, pieces and level
// states.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::ReadJson;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;
const std::string kUi = "SceneRoot/UiRoot/";
const std::string kHome = kUi + "HomeScreen/Safe/Content/StartPanel/";
const std::string kFinished = kUi + "LevelFinishedPanel/Safe/Stage/";
const std::string kSelection = kUi + "LevelSelectionScreen/";
const std::string kTopBar = kSelection + "TopUI/";

// A player's way through a level: the narration card, the opening talk skipped, every
// clue point of every stage tapped by name, the closing talk skipped.
std::string PlayLevel(const std::string& level, const std::string& design) {
    const std::string map = "SceneRoot/GameRoot/LevelMap_" + level + "/";
    std::string out = "wait-until " + kUi + "LevelStartPanel/Card visible 10\nwait 1\ntap " + kUi +
                      "LevelStartPanel/Card\nwait-until " + kUi +
                      "LevelUI/Dialog/DialogRoot/SkipButton visible 10\ntap " + kUi +
                      "LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\n";
    const auto d = ReadJson(kSource + "/content/level_designs/" + design);
    for (auto& stage : d["stages"]) {
        const auto& points = stage["points"];
        for (size_t i = 0; i < points.size(); ++i)
            out += "tap " + map + points[i]["sprite"].get<std::string>() +
                   (i + 1 < points.size() ? "\nwait 1.2\n" : "\nwait 4.5\n");
    }
    out += "wait-until " + kUi + "LevelUI/Dialog/DialogRoot/SkipButton visible 10\ntap " + kUi +
           "LevelUI/Dialog/DialogRoot/SkipButton\n";
    return out;
}

const nlohmann::json& Level(const nlohmann::json& state, int index) {
    return state["levels"]["chapters"]["KestE"][index];
}

TEST(MenusScenario, HomeSelectionLevelFinishedPanelSignInAndShop) {
    TempDir dir;
    const std::string d = dir.Path();
    std::ofstream script(d + "/menus.script");
    // A player who has been through the tutorial (its own scenario guides the first entry).
    script << "finish-tutorial\nwait 2\nscreenshot home\ntap " << kHome << "EkKest\n"
           << PlayLevel("KestE_01", "kest_e_01.json") << "wait-until " << kFinished
           << "Pass/DoubleButton visible 10\nwait 2.5\nscreenshot finished\n"
           << "tap " << kFinished << "Pass/DoubleButton\nwait 1.5\nscreenshot next_level\n"
           << "dump-state " << d
           << "/level1.json\n"
           // Back to the selection, and from there home.
           << "wait 2\ntap " << kFinished << "EnoughPower/BackButton\n"
           << "wait-until " << kSelection << "Safe/Content/Info visible 20\nwait 1.5\ntap " << kSelection
           << "HomeButton\n"
           << "wait-until " << kHome
           << "EkKest visible 20\nwait 1.5\nscreenshot home_after_level1\n"
           // The first chapter's strip: a drag back to level 1, then forward to level 2.
           << "tap " << kHome << "EkKest\nwait-until " << kSelection
           << "Safe/Content/Info visible 20\nwait 1.5\n"
           << "drag 150 420 450 420 0.3\nwait 2\nexpect-text " << kSelection
           << "Safe/Content/Info/Number/NowIndex \"第1關\"\n"
           << "drag 400 420 220 420 0.4\nwait 2\nscreenshot strip\nexpect-text " << kSelection
           << "Safe/Content/Info/Number/NowIndex \"第2關\"\n"
           << "dump-state " << d << "/strip.json\n"
           << "tap " << kSelection << "Safe/Content/Info/LevelUnlock/StartButton\n"
           << PlayLevel("KestE_02", "kest_e_02.json") << "wait-until " << kFinished
           << "Pass/SingleButton visible 10\nwait 0.5\ntap " << kFinished
           << "Pass/SingleButton\nwait 2.5\ndump-state " << d << "/level2.json\n"
           << "tap " << kFinished << "EnoughPower/BackButton\nwait-until " << kSelection
           << "Safe/Content/Info visible 20\nwait 1.5\n"
           // The day's sign-in, from the top bar.
           << "tap " << kTopBar << "SignIn\nwait-until " << kUi
           << "SginPanel/Safe/Window/GetSingle visible 5\nwait 1\n"
           << "screenshot signin\ntap " << kUi << "SginPanel/Safe/Window/GetSingle\nwait 1.5\n"
           << "dump-state " << d << "/signin.json\ntap " << kUi
           << "SginPanel/Safe/Window/CloseButton\nwait 1\n"
           // Three pieces by a video, then one of them for 6 energy in the shop.
           << "ad-next filled\ntap " << kTopBar << "Pills/Pieces/Plus\nwait 18\n"
           << "tap " << kTopBar << "Pills/Energy\nwait-until " << kUi
           << "TiliShopPanel/Safe/Window/Offer1/Exchange visible 5\n"
           << "wait 1\nscreenshot shop\ntap " << kUi << "TiliShopPanel/Safe/Window/Offer1/Exchange\nwait 1\n"
           << "dump-state " << d << "/end.json\nquit\n";
    script.close();
    // 10:00 local time on 5 March 2026 (the test zone is the program's own).
    RunResult r = RunSleuth({"--headless", "--host-clock", "1772704800", "--data-dir", d + "/data",
                             "--screenshot-dir", d + "/shots", "--script", d + "/menus.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (::testing::Test::HasFailure()) return;

    const auto level1 = ReadJson(d + "/level1.json");
    EXPECT_EQ(level1["player"]["energy"], 100) << "the first level is entered for nothing";
    EXPECT_EQ(level1["player"]["tips"], 7) << "3 to start with and the free doubled reward of 4";
    EXPECT_EQ(Level(level1, 0)["state"], "Complete");
    EXPECT_EQ(Level(level1, 1)["state"], "Unlock");

    const auto strip = ReadJson(d + "/strip.json");
    EXPECT_EQ(strip["game"]["currentScene"]["name"], "LevelSelection");
    EXPECT_EQ(strip["menus"]["selection"]["current"], "Level_KestE_02");
    EXPECT_EQ(strip["menus"]["selection"]["cards"], 9);

    const auto level2 = ReadJson(d + "/level2.json");
    EXPECT_EQ(level2["player"]["energy"], 80) << "a new level costs 20";
    EXPECT_EQ(level2["player"]["tips"], 7) << "the plain way on gives nothing";
    EXPECT_EQ(Level(level2, 1)["state"], "Complete");
    EXPECT_EQ(Level(level2, 2)["state"], "Unlock");

    const auto signin = ReadJson(d + "/signin.json");
    EXPECT_EQ(signin["player"]["energy"], 95) << "day 1 of the ladder: 15 energy";
    EXPECT_EQ(signin["menus"]["signIn"]["claims"], 1);
    EXPECT_EQ(signin["menus"]["signIn"]["lastClaimDate"], "2026-03-05");
    EXPECT_EQ(signin["menus"]["signIn"]["canClaim"], false);

    const auto end = ReadJson(d + "/end.json");
    EXPECT_EQ(end["player"]["pieces"], 2) << "3 from the video, 1 exchanged";
    EXPECT_EQ(end["player"]["energy"], 100) << "95 and 6, capped at 100";
    EXPECT_EQ(end["menus"]["shop"]["offer1Left"], 1);
    EXPECT_EQ(end["menus"]["shop"]["offer2Left"], 2);
    EXPECT_EQ(end["menus"]["shop"]["counterDate"], "2026-03-05");

    for (const char* shot :
         {"home", "finished", "next_level", "home_after_level1", "strip", "signin", "shop"})
        EXPECT_TRUE(fs::exists(d + "/shots/" + shot + ".png")) << shot;
    // Kept for the docs when asked (SLEUTH_DOCS_SHOTS names the folder).
    if (const char* keep = std::getenv("SLEUTH_DOCS_SHOTS"))
        for (const char* shot : {"home", "finished", "next_level", "strip", "signin", "shop"})
            fs::copy_file(d + "/shots/" + shot + ".png", std::string(keep) + "/" + shot + ".png",
                          fs::copy_options::overwrite_existing);
}

// The piece count on the top bar opens the puzzle shop (where pieces come from and what
// they are for), and its close button puts it away again.
TEST(MenusScenario, ThePieceCountOpensThePuzzleShop) {
    TempDir dir;
    const std::string d = dir.Path();
    const std::string shop = kUi + "PintuShopPanel/Safe/Window";
    std::ofstream script(d + "/shop.script");
    script << "finish-tutorial\nenter-level KestE 1\nleave-level\nwait-until " << kTopBar
           << "Pills/Pieces visible 20\nwait 1.5\nwait-until " << shop << " hidden 1\ntap " << kTopBar
           << "Pills/Pieces\nwait-until " << shop << " visible 5\nwait 0.5\nscreenshot puzzle_shop\n"
           << "dump-state " << d << "/open.json\ntap " << shop << "/CloseButton\nwait-until " << shop
           << " hidden 5\nquit\n";
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", d + "/data", "--screenshot-dir", d + "/shots",
                             "--script", d + "/shop.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto open = ReadJson(d + "/open.json");
    const auto& panels = open["game"]["openPanels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "PintuShopPanel(Clone)"), panels.end())
        << panels.dump();
    EXPECT_TRUE(fs::exists(d + "/shots/puzzle_shop.png"));
}

}  // namespace
