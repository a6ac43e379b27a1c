// Runs the real program headless as a separate process and checks what it leaves
// behind: exit status, screenshots, state dumps.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

namespace fs = std::filesystem;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

TEST(Scenario, HeadlessRunOf120FramesLeavesAValidScreenshot) {
    TempDir dir;
    RunResult r = RunSleuth({"--headless", "--frames", "120", "--data-dir", dir.Path() + "/data",
                             "--screenshot-dir", dir.Path() + "/shots"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string png = dir.Path() + "/shots/last_frame.png";
    ASSERT_TRUE(fs::exists(png)) << r.output;
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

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
    std::ofstream(script) << "wait 0.1\nscreenshot ../escape\n";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("bad.script:2"), std::string::npos) << r.output;
}

TEST(Scenario, ScriptWaitsOnTheVirtualClockAndTakesNamedScreenshots) {
    TempDir dir;
    const std::string script = dir.Path() + "/ok.script";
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
    std::ifstream in(dump);
    ASSERT_TRUE(in.good());
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["runtime"]["frame"], 30);
    EXPECT_EQ(j["vibration"]["requests"], 0) << "the vibration stand-in reports its count";
}

std::string SourceDir() {
    const char* dir = std::getenv("SLEUTH_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(Scenario, GalleryButtonTapsChangeItsTextAndTheScreenIsSaved) {
    TempDir dir;
    RunResult r = RunSleuth({"--headless", "--gallery", "--data-dir", dir.Path() + "/data", "--screenshot-dir",
                             dir.Path() + "/shots", "--script", SourceDir() + "/tests/scenarios/gallery.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string png = dir.Path() + "/shots/gallery.png";
    ASSERT_TRUE(fs::exists(png)) << r.output;
    SDL_Surface* image = IMG_Load(png.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

struct FailingScript {
    const char* name;
    const char* script;
    const char* reason;
};

TEST(Scenario, InterfaceCommandsFailWithTheLineAndAReason) {
    const FailingScript cases[] = {
        {"no such object", "wait 0.1\ntap Gallery/UiRoot/Nothing\n", "f.script:2: tap: cannot tap: no object at Gallery/UiRoot/Nothing"},
        {"inactive object", "tap \"Gallery/UiRoot/Strip/Card 9\"\n", "cannot tap: Gallery/UiRoot/Strip/Card 9 is not active"},
        {"wrong text", "expect-text Gallery/UiRoot/ClickCount \"點擊次數：9\"\n",
         "f.script:1: Gallery/UiRoot/ClickCount shows \"點擊次數：0\", not \"點擊次數：9\""},
        {"never visible", "wait-until Gallery/UiRoot/Missing visible 0.5\n", "is still not visible after 0.5 s (it is missing)"},
        {"pixel outside the screen", "tap-at 600 20\n", "f.script:1: tap-at: pixel (600, 20) is outside the (540, 960) screen"},
        {"bad drag", "drag 1 2 3\n", "usage: drag X1 Y1 X2 Y2 SECONDS"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string script = dir.Path() + "/f.script";
        std::ofstream(script) << c.script;
        RunResult r = RunSleuth({"--headless", "--gallery", "--data-dir", dir.Path() + "/data", "--script", script});
        EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.name << "\n" << r.output;
    }
}

}  // namespace
