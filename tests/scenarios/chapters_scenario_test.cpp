// The real program, headless, playing every level of chapters KestU and KestT from its
// narration card to its closing talk: each clue is tapped where it shows at the start
// view (no panning, no zoom), on the three window shapes the game supports, so a clue
// under the question bar, the progress points, the clue tray or the bottom bar, or one
// hidden under another picture, fails the run. The state report then has every level
// Complete, and KestU's special unlock holds: its fifth level does not open the sixth.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;
const std::string kUi = "SceneRoot/UiRoot/";
const std::string kSkip = kUi + "LevelUI/Dialog/DialogRoot/SkipButton";

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

std::string Folder(const std::string& chapter, int number) {
    std::ostringstream s;
    s << "kest_" << static_cast<char>(std::tolower(chapter.back())) << "_" << (number < 10 ? "0" : "")
      << number;
    return s.str();
}

// One visit: unlocked the way the level selection does after pieces or a video, entered,
// the card and the opening talk tapped away, every stage's clues tapped in order, the
// closing talk skipped, and back to the selection.
std::string PlayLevel(const std::string& chapter, int number) {
    const auto design = ReadJson(kSource + "/content/level_designs/" + Folder(chapter, number) + ".json");
    const std::string map = "SceneRoot/GameRoot/LevelMap_" + design["level"].get<std::string>() + "/";
    std::string s = "unlock-level " + chapter + " " + std::to_string(number) + "\nenter-level " + chapter +
                    " " + std::to_string(number) + "\nwait-until " + kUi +
                    "LevelStartPanel/Card visible 10\nwait 1\ntap " + kUi +
                    "LevelStartPanel/Card\nwait-until " + kSkip + " visible 10\ntap " + kSkip + "\nwait 3\n";
    for (const auto& stage : design["stages"]) {
        const auto& points = stage["points"];
        for (size_t i = 0; i < points.size(); ++i)
            s += "tap " + map + points[i]["sprite"].get<std::string>() +
                 (i + 1 < points.size() ? "\nwait 1.2\n" : "\nwait 3.5\n");
    }
    return s + "wait-until " + kSkip + " visible 10\ntap " + kSkip + "\nwait 2\nleave-level\nwait 2\n";
}

struct ChapterRun {
    std::string chapter;
    std::vector<int> levels;
    std::string window;  // 9:16, 9:19.5, 3:4
};

}  // namespace

TEST(ChaptersScenario, EveryLevelOfKestUAndKestTIsFinishedByTappingItsCluesWhereTheyShow) {
    const std::vector<ChapterRun> runs = {
        {"KestU", {1, 2, 3}, "540x960"},  {"KestU", {4, 5, 6}, "540x1170"}, {"KestU", {7, 8}, "720x960"},
        {"KestT", {1, 2, 3}, "540x1170"}, {"KestT", {4, 5, 6}, "720x960"},  {"KestT", {7, 8}, "540x960"},
    };
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::future<RunResult>> results;
    for (const auto& run : runs) {
        dirs.push_back(std::make_unique<TempDir>());
        const std::string d = dirs.back()->Path() + "/";
        std::string script;
        for (int n : run.levels) {
            script += PlayLevel(run.chapter, n);
            script += "dump-state " + d + "after_" + std::to_string(n) + ".json\n";
        }
        std::ofstream(d + "play.script") << script;
        results.push_back(std::async(std::launch::async, [d, window = run.window] {
            return RunSleuth({"--headless", "--data-dir", d + "data", "--window-size", window, "--script",
                              d + "play.script"});
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        SCOPED_TRACE(run.chapter + " at " + run.window);
        const std::string d = dirs[i]->Path() + "/";
        RunResult r = results[i].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        for (int n : run.levels) {
            const auto state = ReadJson(d + "after_" + std::to_string(n) + ".json");
            const auto& chapter = state["levels"]["chapters"][run.chapter];
            ASSERT_EQ(chapter.size(), 8u);
            EXPECT_EQ(chapter[n - 1]["state"], "Complete") << "level " << n;
            if (run.chapter == "KestU" && n == 4) {
                EXPECT_EQ(chapter[4]["state"], "Unlock") << "the fourth opens the fifth";
            }
            if (run.chapter == "KestU" && n == 5) {
                EXPECT_EQ(chapter[5]["state"], "Lock")
                    << "from the fifth on, pieces or a video open the next level";
            }
            if (run.chapter == "KestT" && n < 8) {
                EXPECT_EQ(chapter[n]["state"], "Unlock") << "level " << n + 1;
            }
        }
    }
}
