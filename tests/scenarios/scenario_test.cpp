// Runs the real program headless as a separate process and checks what it leaves
// behind: exit status, screenshots, state dumps.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

namespace fs = std::filesystem;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

// The frame limit alone ends this run, since no script is given. ASSERT guards the steps that
// later lines depend on, and the program's output is attached so a failed start can be diagnosed
// from the test log.
TEST(Scenario, HeadlessRunOf120FramesLeavesAValidScreenshot) {
    TempDir dir;
    RunResult r = RunSleuth({"--headless", "--frames", "120", "--data-dir", dir.Path() + "/data",
                             "--screenshot-dir", dir.Path() + "/shots"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string png = dir.Path() + "/shots/last_frame.png";
    ASSERT_TRUE(fs::exists(png)) << r.output;
    // Decoding the picture proves more than its existence: a file that is not a readable image
    // gives a null surface. The size expected is that of a run started without --window-size.
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

// Status 2 stands for a command line that was refused, as against status 1 for a run that fails
// later. The message has to name the option at fault, so the text is checked as well as the
// number.
TEST(Scenario, BadOptionsExitWithStatusTwoAndSayWhy) {
    RunResult r = RunSleuth({"--headless", "--frames", "many"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames"), std::string::npos) << r.output;
    r = RunSleuth({"--no-such-option"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown option"), std::string::npos) << r.output;
}

TEST(Scenario, ScriptFailureStopsWithTheLineAndStatusOne) {
    TempDir dir;
    const std::string script = dir.Path() + "/bad.script";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the program starts to read it. The first command is valid and the second
    // must fail, which is why the output is searched for bad.script:2 and shows that script lines
    // count from 1.
    std::ofstream(script) << "wait 0.1\nscreenshot ../escape\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("bad.script:2"), std::string::npos) << r.output;
}

TEST(Scenario, ScriptWaitsOnTheVirtualClockAndTakesNamedScreenshots) {
    TempDir dir;
    const std::string script = dir.Path() + "/ok.script";
    // The script opens with a comment line and ends the run itself with quit, so no --frames limit
    // is passed. The words after screenshot become the file names first.png and second.png.
    std::ofstream(script) << "# two shots\nwait 0.5\nscreenshot first\nwait 1\nscreenshot second\nquit\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                             dir.Path() + "/shots", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir.Path() + "/shots/first.png"));
    EXPECT_TRUE(fs::exists(dir.Path() + "/shots/second.png"));
}

TEST(Scenario, DumpStateWritesTheReportOnExit) {
    TempDir dir;
    const std::string dump = dir.Path() + "/state.json";
    RunResult r =
        RunSleuth({"--headless", "--frames", "30", "--data-dir", dir.Path() + "/data", "--dump-state", dump});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The stream is tested before parsing because parse throws on input it cannot read; a missing
    // report then fails here with a plain assertion. The frame expected below is the number given
    // to --frames.
    std::ifstream in(dump);
    ASSERT_TRUE(in.good());
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["runtime"]["frame"], 30);
    EXPECT_EQ(j["vibration"]["requests"], 0) << "the vibration stand-in reports its count";
}

// Unlike scenario::ReadJson, which this file does not import, this one has no check for a missing
// file: parse throws, and GoogleTest reports the exception as the test's failure.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// ASSERT returns from this helper, not from the test that called it, so after a bad picture the
// caller carries on with its other checks. ASSERT also requires the helper to return void.
void ExpectScreenshot(const std::string& png) {
    ASSERT_TRUE(fs::exists(png)) << png;
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

// This reads the environment when the test runs, whereas the content tests below use the
// SLEUTH_SOURCE_DIR macro fixed at build time. With the variable unset, the path is relative to
// the working directory, so the tests must then be started from the source root.
std::string SourceDir() {
    const char* dir = std::getenv("SLEUTH_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(Scenario, GalleryButtonTapsChangeItsTextAndTheScreenIsSaved) {
    TempDir dir;
    RunResult r =
        RunSleuth({"--headless", "--gallery", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                   dir.Path() + "/shots", "--script", SourceDir() + "/tests/scenarios/gallery.script"});
    // The taps and any checks on the text belong to the script; here they count through the exit
    // status, because a failing script command ends the run with status 1.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string png = dir.Path() + "/shots/gallery.png";
    ASSERT_TRUE(fs::exists(png)) << r.output;
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

TEST(Scenario, TheGameStartsBehindTheLoadingPanelAndReachesTheHomeScene) {
    TempDir dir;
    const std::string script = dir.Path() + "/start.script";
    // Two moments are recorded: 0.1 s in, while the loading panel should still be up, and 3 s
    // later, when the home scene should have replaced it. The script writes during.json itself,
    // while end.json comes from --dump-state on exit.
    std::ofstream(script) << "wait 0.1\nscreenshot loading\ndump-state " << dir.Path()
                          << "/during.json\nwait 3\nscreenshot home\nquit\n";
    RunResult r =
        RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                   dir.Path() + "/shots", "--script", script, "--dump-state", dir.Path() + "/end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectScreenshot(dir.Path() + "/shots/loading.png");
    ExpectScreenshot(dir.Path() + "/shots/home.png");
    const auto during = ReadJson(dir.Path() + "/during.json");
    EXPECT_EQ(during["game"]["loadingPanel"]["visible"], true) << during.dump(2);
    const auto end = ReadJson(dir.Path() + "/end.json");
    EXPECT_EQ(end["game"]["currentScene"]["name"], "Home") << end.dump(2);
    EXPECT_EQ(end["game"]["currentScene"]["state"], "Instantiated") << end.dump(2);
    EXPECT_EQ(end["game"]["loadingPanel"]["visible"], false) << end.dump(2);
    EXPECT_EQ(end["game"]["openPanels"], nlohmann::json::array({"HomeScreen(Clone)"})) << end.dump(2);
}

TEST(Scenario, AMissingRegistryEndsAHeadlessRunWithStatusOneAndSaysWhy) {
    TempDir dir;
    const std::string source = std::string(SLEUTH_SOURCE_DIR) + "/content/templates";
    // The pack holds the main scene, the loading panel, the settings and the interface art, but no
    // assets folder, so the registry is what fails to load. Folders are made first because
    // copy_file does not create them.
    fs::create_directories(dir.Path() + "/pack/templates/ui");
    fs::copy_file(source + "/MainScene.json", dir.Path() + "/pack/templates/MainScene.json");
    fs::copy_file(source + "/ui/LoadingPanel.json", dir.Path() + "/pack/templates/ui/LoadingPanel.json");
    fs::copy_file(std::string(SLEUTH_SOURCE_DIR) + "/content/settings.json",
                  dir.Path() + "/pack/settings.json");
    fs::create_directories(dir.Path() + "/pack/art/ui");
    fs::copy(std::string(SLEUTH_SOURCE_DIR) + "/content/art/ui", dir.Path() + "/pack/art/ui",
             fs::copy_options::recursive);
    // The frame limit is a backstop: if the failure did not end the run, it would stop at frame
    // 600 and the status check would catch it.
    RunResult r = RunSleuth({"--headless", "--frames", "600", "--data-dir", dir.Path() + "/data", "--content",
                             dir.Path() + "/pack"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the registry 'GameManager' does not load"), std::string::npos) << r.output;
    std::ifstream log(dir.Path() + "/data/sleuth.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("the game cannot start"), std::string::npos)
        << "the data folder's log has it too";
}

// Goes one stage further than the missing registry: GameManager and Home both exist, but Home
// needs the child Ghost, which the registry lists and for which the pack has no template.
TEST(Scenario, AHomeSceneThatCannotLoadEndsAHeadlessRunWithStatusOne) {
    TempDir dir;
    const std::string content = std::string(SLEUTH_SOURCE_DIR) + "/content";
    const std::string pack = dir.Path() + "/pack";
    for (const char* file : {"settings.json", "templates/MainScene.json", "templates/ui/LoadingPanel.json",
                             "assets/StatsManager.json"}) {
        // The relative path is kept in the pack, so templates/ui/LoadingPanel.json needs its
        // parent folders made before the copy.
        fs::create_directories(fs::path(pack + "/" + file).parent_path());
        fs::copy_file(content + "/" + file, pack + "/" + file);
    }
    fs::create_directories(pack + "/art/ui");
    fs::copy(content + "/art/ui", pack + "/art/ui", fs::copy_options::recursive);
    std::ofstream(pack + "/assets/GameManager.json")
        << R"({"type": "GameManager", "_statsManager": "StatsManager", "homeScene": "Home",
               "levelSelectionScene": "Home", "PrefabAssets": [{"Key": "Ghost"}], "SceneInfos": ["Home"]})";
    std::ofstream(pack + "/assets/Home.json") << R"({"type": "SceneInfo", "childAssetsKey": ["Ghost"]})";
    RunResult r =
        RunSleuth({"--headless", "--frames", "3000", "--data-dir", dir.Path() + "/data", "--content", pack});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("scene 'Home' cannot be loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Ghost"), std::string::npos) << r.output;
}

// One row of the table below: name labels a failure, script is the whole file to run, and reason
// is a piece of text the output must contain, not the full message.
struct FailingScript {
    const char* name;
    const char* script;
    const char* reason;
};

TEST(Scenario, InterfaceCommandsFailWithTheLineAndAReason) {
    // Where a reason starts with f.script:N, N is the line of the failing command: 2 after a
    // leading wait, otherwise 1. In the pixel case x = 600 exceeds the width of 540 while y = 20
    // is within the height, so one bad coordinate is enough.
    const FailingScript cases[] = {
        {"no such object", "wait 0.1\ntap Gallery/UiRoot/Nothing\n",
         "f.script:2: tap: cannot tap: no object at Gallery/UiRoot/Nothing"},
        {"inactive object", "tap \"Gallery/UiRoot/Strip/Card 9\"\n",
         "cannot tap: Gallery/UiRoot/Strip/Card 9 is not active"},
        {"wrong text", "expect-text Gallery/UiRoot/ClickCount \"點擊次數：9\"\n",
         "f.script:1: Gallery/UiRoot/ClickCount shows \"點擊次數：0\", not \"點擊次數：9\""},
        {"never visible", "wait-until Gallery/UiRoot/Missing visible 0.5\n",
         "is still not visible after 0.5 s (it is missing)"},
        {"pixel outside the screen", "tap-at 600 20\n",
         "f.script:1: tap-at: pixel (600, 20) is outside the (540, 960) screen"},
        {"bad drag", "drag 1 2 3\n", "usage: drag X1 Y1 X2 Y2 SECONDS"},
    };
    for (const auto& c : cases) {
        // A new folder per case keeps saved data from one run out of the next. The script is
        // always called f.script, the name the reasons above quote.
        TempDir dir;
        const std::string script = dir.Path() + "/f.script";
        std::ofstream(script) << c.script;
        RunResult r =
            RunSleuth({"--headless", "--gallery", "--data-dir", dir.Path() + "/data", "--script", script});
        // EXPECT rather than ASSERT lets the remaining cases run after one fails.
        EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.name << "\n" << r.output;
    }
}

}  // namespace
