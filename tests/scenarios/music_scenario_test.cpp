// The music that goes with the screen, played by the real program: the home music at
// home, the level music in a level, silent while a rewarded video is on screen and back
// when it closes, the home music again in the level selection.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

struct MusicCase {
    const char* name;  // the state file written at that moment
    const char* scene;
    const char* clip;
    bool held;  // silent for a full-screen advertisement
};
const MusicCase kMoments[] = {
    {"home", "Home", "sounds/music_home.ogg", false},
    {"level", "Level_KestE_01", "sounds/music_level.ogg", false},
    {"video", "Level_KestE_01", "sounds/music_level.ogg", true},
    {"after_video", "Level_KestE_01", "sounds/music_level.ogg", false},
    {"selection", "LevelSelection", "sounds/music_home.ogg", false},
};

TEST(MusicScenario, EachScreenHasItsMusicAndAFullScreenVideoHoldsItSilent) {
    TempDir dir;
    const std::string out = dir.Path() + "/";
    auto dump = [&](const char* name) { return "dump-state " + out + name + ".json\n"; };
    std::ofstream script(out + "music.script");
    script << "wait 2\n"
           << dump("home") << "enter-level KestE 1\nwait 3\n"
           << dump("level")
           << "wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10\nwait 1\n"
              "tap SceneRoot/UiRoot/LevelStartPanel/Card\n"
              "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
              "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 3\n"
              // A new player's level shows its buttons once the question was tapped twice.
              "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\nwait 0.3\n"
              "tap SceneRoot/UiRoot/LevelUI/QuestionRoot/QuestionBar/ClickQuestion\nwait 0.5\n"
              "tap SceneRoot/UiRoot/LevelUI/Bottom/ButtonRoot/TipButton\nwait 1\n"
              "tap SceneRoot/UiRoot/KanTishiPanel/Window/WatchAd\nwait 1\n"
           << dump("video") << "wait 20\n"
           << dump("after_video") << "leave-level\nwait 3\n"
           << dump("selection");
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", out + "data", "--script", out + "music.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const MusicCase& c : kMoments) {
        SCOPED_TRACE(c.name);
        std::ifstream in(out + c.name + ".json");
        const auto state = nlohmann::json::parse(in);
        const auto& music = state["music"];
        EXPECT_EQ(music["scene"], c.scene);
        EXPECT_EQ(music["clip"], c.clip);
        EXPECT_EQ(music["playing"], true);
        EXPECT_EQ(music["held"], c.held);
        if (c.held) {
            EXPECT_EQ(state["ad_simulation"]["on_screen"]["format"], "rewarded");
            EXPECT_EQ(music["volume"], 0.0) << "silent under the video";
        } else {
            EXPECT_TRUE(state["ad_simulation"]["on_screen"].is_null());
            EXPECT_GT(music["volume"].get<double>(), 0.99) << "at the saved volume";
        }
    }
}

}  // namespace
