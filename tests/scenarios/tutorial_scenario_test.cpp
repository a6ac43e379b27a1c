// The tutorial over the first level, played by the real program from a fresh data folder:
// each step's hole over its target, taps beside the target swallowed, the steps advanced
// by tapping their targets, and the done steps not shown again by the next run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

const std::string kUi = "SceneRoot/UiRoot/";
const std::string kMap = "SceneRoot/GameRoot/LevelMap_KestE_01/";

// The mean brightness (0-255, the largest channel) of a box of a screenshot.
double MeanBrightness(const std::string& png, SDL_Rect box) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    double sum = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            sum += std::max({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu});
        }
    SDL_FreeSurface(s);
    return sum / (box.w * box.h);
}

nlohmann::json Tutorial(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in)["tutorial"];
}

// What each step of the run is photographed and recorded at: the step shown, the tap
// beside its target that must be swallowed, and the tap on its target that moves on.
struct StepCase {
    const char* name;    // the step's name in the state report
    const char* settle;  // script lines that bring the step on screen
    const char* beside;  // a tap away from the target ("" when any tap ends the step)
    const char* onward;  // the tap that ends the step
};
const StepCase kSteps[] = {
    {"narration card", "wait 1.8\n", "tap-at 270 905\nwait 0.3\n",
     "tap SceneRoot/UiRoot/LevelStartPanel/Card\n"},
    {"question",
     "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
     "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 2\n",
     "tap-at 270 600\nwait 0.3\n", "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\n"},
    {"question again", "wait 1.5\n", "tap-at 270 600\nwait 0.3\n",
     "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\n"},
    {"first clue", "wait 2\n", "tap-at 60 700\nwait 0.3\n",
     "tap SceneRoot/GameRoot/LevelMap_KestE_01/crowbar\nwait 1.2\n"
     "tap SceneRoot/GameRoot/LevelMap_KestE_01/hammer\n"},
    {"first question answered", "wait 3\n", "", "tap-at 270 600\n"},
    {"tip button", "wait 1.5\n", "tap-at 100 600\nwait 0.3\n",
     "tap SceneRoot/UiRoot/LevelUI/Bottom/ButtonRoot/TipButton\n"},
};

TEST(TutorialScenario, AFreshStartIsGuidedThroughTheFirstLevelAndTheDoneStepsStayDone) {
    TempDir dir;
    const std::string out = dir.Path() + "/";
    std::ofstream script(out + "guided.script");
    // The start panel's first entry of a new player.
    script << "wait 1\nnotice FirstEnterGame\nenter-level KestE 1\n";
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const StepCase& s = kSteps[i];
        const std::string n = std::to_string(i);
        script << s.settle << "screenshot step" << n << "\ndump-state " << out << "shown" << n << ".json\n";
        if (*s.beside) script << s.beside << "dump-state " << out << "beside" << n << ".json\n";
        script << s.onward << "wait 0.5\n";
    }
    script << "wait 1\ndump-state " << out << "end.json\n";
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", out + "data", "--screenshot-dir", out + "shots",
                             "--script", out + "guided.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const StepCase& s = kSteps[i];
        SCOPED_TRACE(s.name);
        const std::string n = std::to_string(i);
        const auto shown = Tutorial(out + "shown" + n + ".json");
        EXPECT_EQ(shown["current"], s.name);
        EXPECT_EQ(shown["accepting_input"], true);
        EXPECT_EQ(shown["catches_taps"], true);
        EXPECT_EQ(shown["guide_index"], static_cast<int>(i) + 1) << "one more for every step ended";
        if (shown.contains("circle")) {
            ASSERT_TRUE(shown.contains("target"));
            for (int axis = 0; axis < 2; ++axis)
                EXPECT_NEAR(shown["circle"]["screen"][axis].get<double>(),
                            shown["target"]["screen"][axis].get<double>(), 0.5)
                    << "the hole sits on " << shown["target"]["name"];
        }
        if (*s.beside) {
            const auto beside = Tutorial(out + "beside" + n + ".json");
            EXPECT_EQ(beside["current"], s.name) << "a tap beside the target changes nothing";
        }
    }
    std::ifstream besideClueFile(out + "beside3.json");
    const auto besideClue = nlohmann::json::parse(besideClueFile);
    EXPECT_EQ(besideClue["levels"]["requests"]["wrongEffects"], 0)
        << "the swallowed tap on the floor was no wrong tap";

    // The tip button's tap was let through: the tip panel opened.
    std::ifstream endFile(out + "end.json");
    const auto endState = nlohmann::json::parse(endFile);
    const auto& panels = endState["game"]["openPanels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "KanTishiPanel(Clone)"), panels.end()) << panels.dump();

    const auto end = endState["tutorial"];
    EXPECT_TRUE(end["current"].is_null());
    EXPECT_EQ(end["guide_index"], static_cast<int>(std::size(kSteps)) + 1);
    EXPECT_EQ(end["finished"], false) << "the finished panel's steps are still to come";
    for (auto& step : end["steps"]) {
        const bool shownThisRun = step["ID"] != "tutorial_reward" && step["ID"] != "tutorial_next_level";
        EXPECT_EQ(step["done"], shownThisRun) << step["ID"];
    }

    // The next run on the same data folder, the same first entry: nothing is shown again.
    std::ofstream(out + "again.script") << "wait 1\nnotice FirstEnterGame\nenter-level KestE 1\nwait 2\n"
                                        << "screenshot again\ndump-state " << out << "again.json\n";
    RunResult again = RunSleuth({"--headless", "--data-dir", out + "data", "--screenshot-dir", out + "shots",
                                 "--script", out + "again.script"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto read = Tutorial(out + "again.json");
    EXPECT_TRUE(read["current"].is_null()) << "the card's step is done";
    EXPECT_TRUE(read["queue"].empty());
    EXPECT_EQ(read["guide_index"], static_cast<int>(std::size(kSteps)) + 1);
}

struct WindowCase {
    const char* name;
    int width, height;
};
const WindowCase kWindows[] = {
    {"9:16", 540, 960},
    {"9:19.5", 444, 962},
    {"3:4", 720, 960},
    {"wide desktop window", 1280, 720},
};

// A screen rectangle of the state report: [left, top, width, height].
struct ScreenBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool Contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
ScreenBox BoxOf(const nlohmann::json& r) {
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    // A pixel of rounding either way is not an overlap.
    return a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
}

// The window shapes of the phones the guide is laid out for.
const WindowCase kPhoneWindows[] = {{"9:16", 540, 960}, {"9:19.5", 444, 962}, {"3:4", 720, 960}};

// A new player's whole guide, from the home screen to the second level, on each phone shape:
// every step shows its box clear of what it asks the player to tap; the finished panel's
// step points its hand and hole at the claim button, the box clear of it; the guide ends
// for good in the second level and the network check starts.
TEST(TutorialScenario, FromTheHomeScreenTheWholeGuideEndsInTheSecondLevelAndNoBoxCoversItsTarget) {
    std::ifstream in(std::string(SLEUTH_SOURCE_DIR) + "/tests/scenarios/full_tutorial.script");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(script.empty());
    TempDir dir;
    struct Run {
        std::string out;
        std::vector<std::string> shown;  // the steps marked in the script, in order
        std::future<RunResult> result;
    };
    std::vector<Run> runs;
    for (const WindowCase& w : kPhoneWindows) {
        Run run;
        run.out = dir.Path() + "/" + std::to_string(w.width) + "x" + std::to_string(w.height) + "/";
        std::filesystem::create_directories(run.out);
        std::istringstream lines(script);
        std::ostringstream text;
        for (std::string line; std::getline(lines, line);) {
            static const std::string kMark = "# shown: ";
            if (line.starts_with(kMark)) {
                run.shown.push_back(line.substr(kMark.size()));
                line = "dump-state " + run.out + "step" + std::to_string(run.shown.size() - 1) + ".json";
            }
            const auto state = line.find("STATE_FILE");
            if (state != std::string::npos) line.replace(state, 10, run.out + "end.json");
            text << line << "\n";
        }
        std::ofstream(run.out + "full.script") << text.str();
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        run.result = std::async(std::launch::async, [out = run.out, size] {
            return RunSleuth({"--headless", "--window-size", size, "--data-dir", out + "data",
                              "--screenshot-dir", out + "shots", "--script", out + "full.script"});
        });
        runs.push_back(std::move(run));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        SCOPED_TRACE(kPhoneWindows[i].name);
        const RunResult r = run.result.get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_EQ(run.shown.size(), 8u) << "every step of the guide is marked in the script";
        for (size_t k = 0; k < run.shown.size(); ++k) {
            SCOPED_TRACE(run.shown[k]);
            const auto t = Tutorial(run.out + "step" + std::to_string(k) + ".json");
            ASSERT_EQ(t["current"], run.shown[k]);
            ASSERT_TRUE(t.contains("text")) << "the step's box is up";
            const ScreenBox box = BoxOf(t["text"]["rect"]);
            const int width = kPhoneWindows[i].width, height = kPhoneWindows[i].height;
            EXPECT_TRUE(box.x >= -1 && box.y >= -1 && box.x + box.w <= width + 1 &&
                        box.y + box.h <= height + 1)
                << "the box lies on the screen: " << t["text"].dump();
            if (!t.contains("target")) continue;  // a step about the whole screen
            const ScreenBox target = BoxOf(t["target"]["rect"]);
            EXPECT_FALSE(Overlap(box, target))
                << "box " << t["text"].dump() << " covers " << t["target"].dump();
            if (run.shown[k] == "reward") {
                EXPECT_EQ(t["target"]["name"], "DoubleButton") << "the step is about the claim button";
                ASSERT_TRUE(t.contains("gesture"));
                const auto& tip = t["gesture"]["tip"];
                EXPECT_TRUE(target.Contains(tip[0].get<double>(), tip[1].get<double>()))
                    << "the hand points at the claim button: " << t["gesture"].dump() << " "
                    << t["target"].dump();
            }
        }
        std::ifstream stateFile(run.out + "end.json");
        const auto state = nlohmann::json::parse(stateFile);
        const auto& t = state["tutorial"];
        EXPECT_EQ(t["finished"], true);
        EXPECT_TRUE(t["current"].is_null()) << t["current"];
        EXPECT_EQ(t["guide_index"], static_cast<int>(t["steps"].size()) + 1) << "every step ended once";
        for (const auto& step : t["steps"]) EXPECT_EQ(step["done"], true) << step["ID"];
        EXPECT_EQ(state["game"]["currentScene"]["name"], "Level_KestE_02") << "the way on was taken";
        EXPECT_EQ(state["network_check"]["tutorial_finished"], true);
        EXPECT_EQ(state["player"]["tips"], 3 - 1 + 4)
            << "the guided tip spent, the first claim's four tips taken";
    }
}

// The same taps up to the question, with and without the start panel's first entry,
// photographed at the same moment: the guided run shows the hole over the question and
// darkens the rest (the map inside the level's window too); the other shows nothing.
TEST(TutorialScenario, TheHoleSitsOverItsTargetOnEveryWindowShapeAndOnlyTheFirstEntryIsGuided) {
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::string out = dir.Path() + "/";
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        auto play = [&](const std::string& name, bool firstEntry) {
            std::ofstream(out + name + ".script")
                << (firstEntry ? "notice FirstEnterGame\n" : "") << "enter-level KestE 1\n"
                << kSteps[0].settle << kSteps[0].onward << "wait 0.5\n"
                << kSteps[1].settle << "screenshot " << name << "\ndump-state " << out << name << ".json\n";
            return RunSleuth({"--headless", "--window-size", size, "--data-dir", out + name,
                              "--screenshot-dir", out + "shots", "--script", out + name + ".script"});
        };
        RunResult plainRun = play("plain", false);
        ASSERT_EQ(plainRun.exitCode, 0) << plainRun.output;
        const auto plainState = Tutorial(out + "plain.json");
        EXPECT_EQ(plainState["started"], false);
        EXPECT_TRUE(plainState["current"].is_null());
        EXPECT_FALSE(plainState.contains("background_alpha")) << "no darkening was ever made";

        RunResult guidedRun = play("guided", true);
        ASSERT_EQ(guidedRun.exitCode, 0) << guidedRun.output;
        const auto guidedState = Tutorial(out + "guided.json");
        ASSERT_EQ(guidedState["current"], "question");
        const int tx = static_cast<int>(guidedState["target"]["screen"][0].get<double>());
        const int ty = static_cast<int>(guidedState["target"]["screen"][1].get<double>());
        // Through the hole the question looks as it does without the tutorial...
        const SDL_Rect onTarget{tx - 15, ty - 6, 30, 12};
        const double plainTarget = MeanBrightness(out + "shots/plain.png", onTarget);
        const double guidedTarget = MeanBrightness(out + "shots/guided.png", onTarget);
        EXPECT_GT(guidedTarget, plainTarget * 0.85) << "the hole is over the question at " << tx << "," << ty;
        // ...and the map's floor, away from it, is darkened.
        const SDL_Rect floor{w.width / 2 - 40, w.height * 6 / 10, 80, 40};
        const double plainFloor = MeanBrightness(out + "shots/plain.png", floor);
        const double guidedFloor = MeanBrightness(out + "shots/guided.png", floor);
        ASSERT_GT(plainFloor, 60) << "the map's floor is lit without the tutorial";
        EXPECT_LT(guidedFloor, plainFloor * 0.4) << "the step darkens the map";
    }
}

}  // namespace
