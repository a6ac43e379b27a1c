// The settings' second page played by the real program, headless, from a fresh data
// folder: the reading size chosen through the page by taps, then the home screen, the
// level selection, a level's talk and the page itself photographed at each of the three
// sizes and compared with the committed pictures (tests/scenarios/golden/reading_size/;
// SLEUTH_UPDATE_GOLDEN=1 rewrites them). Less motion chosen the same way leaves the
// first level's play unchanged: the same taps at the same moments find the same clues,
// stage by stage, to the same completion.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/scenarios/scenario_support.h"

using scenario::ReadJson;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;
const std::string kUi = "SceneRoot/UiRoot/";
const std::string kSettings = kUi + "SettingPanel(Clone)/";
const std::string kPage = kSettings + "MorePage/Window/";
const std::string kSelection = kUi + "LevelSelectionScreen/";

// Home → settings → 「更多設定」, `choice` tapped on the page, back, settings closed.
std::string ChooseOnPage(const std::string& choice) {
    return "tap " + kUi + "HomeScreen/SettingButton\nwait-until " + kSettings +
           "Window/More visible 5\nwait 0.6\n" + "tap " + kSettings + "Window/More\nwait-until " + kPage +
           "Back visible 5\nwait 0.3\ntap " + kPage + choice + "\nwait 0.6\n";
}
std::string LeavePage() {
    return "tap " + kPage + "Back\nwait-until " + kSettings + "Window/Close visible 5\nwait 0.3\ntap " +
           kSettings + "Window/Close\nwait 1\n";
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

Picture Load(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return p;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return p;
    p.w = argb->w;
    p.h = argb->h;
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        p.px.insert(p.px.end(), row, row + p.w);
    }
    SDL_FreeSurface(argb);
    return p;
}

// Pixels whose colour differs by more than a little in any channel (the text rasteriser
// and the filters of the libraries round differently by a few levels).
int DifferingPixels(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a.px[i] >> shift) & 0xFF) -
                         static_cast<int>((b.px[i] >> shift) & 0xFF)) > 12) {
                ++n;
                break;
            }
    return n;
}

void CheckGolden(const std::string& shot, const std::string& name) {
    const std::string golden = kSource + "/tests/scenarios/golden/reading_size/" + name + ".png";
    if (std::getenv("SLEUTH_UPDATE_GOLDEN")) {
        fs::create_directories(fs::path(golden).parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        return;
    }
    const Picture got = Load(shot), want = Load(golden);
    ASSERT_FALSE(want.px.empty()) << golden << " is missing (SLEUTH_UPDATE_GOLDEN=1 writes it)";
    ASSERT_FALSE(got.px.empty()) << shot;
    const int differ = DifferingPixels(got, want);
    // A few pixels of anti-aliasing may differ; a text laid out otherwise moves hundreds.
    EXPECT_TRUE(differ >= 0 && differ <= got.w * got.h / 2000)
        << name << ": " << differ << " pixels differ from " << golden << " (the picture: " << shot << ")";
}

struct SizeCase {
    const char* button;  // on the page
    const char* stateName;
    double scale;
};
const SizeCase kSizes[] = {
    {"Size/Standard", "Standard", 1.0}, {"Size/Large", "Large", 1.2}, {"Size/Largest", "Largest", 1.4}};

TEST(AccessScenario, TheMainScreensAtEachReadingSizeMatchTheirPictures) {
    std::map<std::string, Picture> pages;
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.stateName);
        TempDir data;
        const std::string shots = data.Path() + "/shots", d = data.Path() + "/";
        const std::string size = c.stateName;
        std::ofstream script(d + "run.script");
        script << "finish-tutorial\nwait 2\n"
               << ChooseOnPage(c.button) << "screenshot page_" << size << "\n"
               << LeavePage() << "screenshot home_" << size << "\n"
               << "enter-level KestE 1\nwait-until " << kUi << "LevelStartPanel/Card visible 10\nwait 1\ntap "
               << kUi << "LevelStartPanel/Card\nwait-until " << kUi
               << "LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
               << "wait 2.5\nscreenshot level_" << size << "\nleave-level\nwait-until " << kSelection
               << "Safe/Content/Info visible 20\nwait 1.5\nscreenshot selection_" << size << "\ndump-state "
               << d << "state.json\nquit\n";
        script.close();
        const RunResult r = RunSleuth({"--headless", "--data-dir", d + "save", "--window-size", "360x640",
                                       "--screenshot-dir", shots, "--script", d + "run.script"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto state = ReadJson(d + "state.json");
        EXPECT_EQ(state["access"]["textSize"], c.stateName);
        EXPECT_NEAR(state["access"]["engineTextScale"].get<double>(), c.scale, 1e-5)
            << "the engine follows at once";
        for (const char* screen : {"page", "home", "selection", "level"})
            CheckGolden(shots + "/" + screen + "_" + size + ".png", std::string(screen) + "_" + size);
        pages[size] = Load(shots + "/page_" + size + ".png");
    }
    // The size shows: each larger size changes the page's picture.
    EXPECT_GT(DifferingPixels(pages["Standard"], pages["Large"]), 500);
    EXPECT_GT(DifferingPixels(pages["Large"], pages["Largest"]), 500);
}

// The first level played by fixed waits once its talk shows (nothing after it waits for
// what shows), the state report written after each stage's finds.
std::string PlayByTheClock(const std::string& out) {
    const std::string map = "SceneRoot/GameRoot/LevelMap_KestE_01/";
    std::string s = "enter-level KestE 1\nwait 1.5\ntap " + kUi + "LevelStartPanel/Card\nwait-until " + kUi +
                    "LevelUI/Dialog/DialogRoot/SkipButton visible 10\ntap " + kUi +
                    "LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\n";
    const auto d = ReadJson(kSource + "/content/level_designs/kest_e_01.json");
    int stage = 0;
    for (auto& st : d["stages"]) {
        for (auto& point : st["points"])
            s += "tap " + map + point["sprite"].get<std::string>() + "\nwait 1.2\n";
        s += "wait 3.3\ndump-state " + out + "stage_" + std::to_string(stage++) + ".json\n";
    }
    s += "wait 1\ntap " + kUi + "LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\ndump-state " + out +
         "end.json\nquit\n";
    return s;
}

TEST(AccessScenario, LessMotionKeepsEveryTimingThePlayWaitsOn) {
    std::vector<std::vector<nlohmann::json>> runs;
    for (bool lessMotion : {false, true}) {
        SCOPED_TRACE(lessMotion ? "less motion" : "as made");
        TempDir data;
        const std::string d = data.Path() + "/";
        std::ofstream script(d + "run.script");
        script << "finish-tutorial\nwait 2\n";
        if (lessMotion) script << ChooseOnPage("Motion/Switch") << LeavePage();
        script << "wait 2\n" << PlayByTheClock(d);
        script.close();
        const RunResult r = RunSleuth({"--headless", "--data-dir", d + "save", "--script", d + "run.script"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto end = ReadJson(d + "end.json");
        EXPECT_EQ(end["access"]["lessMotion"], lessMotion);
        EXPECT_EQ(end["access"]["engineReducedMotion"], lessMotion);
        std::vector<nlohmann::json> levels;
        for (int stage = 0; fs::exists(d + "stage_" + std::to_string(stage) + ".json"); ++stage)
            levels.push_back(ReadJson(d + "stage_" + std::to_string(stage) + ".json")["levels"]);
        levels.push_back(end["levels"]);
        ASSERT_GE(levels.size(), 3u);
        EXPECT_EQ(end["levels"]["chapters"]["KestE"][0]["state"], "Complete") << end["levels"].dump(1);
        runs.push_back(levels);
    }
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i], runs[1][i]) << "after stage " << i << " the two runs differ";
}

}  // namespace
