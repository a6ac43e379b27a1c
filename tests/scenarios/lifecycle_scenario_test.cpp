// The phone's life cycle played by the real program: the first level open, the app sent to
// the background and back, then told that memory is low. The script commands send the
// same SDL events a phone sends.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

// Share of pixels whose channels differ by more than `slack` (-1: unreadable).
double ShareChanged(const std::string& a, const std::string& b, int slack) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    double share = -1;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
        long changed = 0;
        for (int y = 0; y < ca->h; ++y)
            for (int x = 0; x < ca->w; ++x) {
                const auto* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch + x * 4;
                const auto* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch + x * 4;
                bool differs = false;
                for (int c = 0; c < 4; ++c) differs = differs || std::abs(pa[c] - pb[c]) > slack;
                changed += differs;
            }
        share = static_cast<double>(changed) / (static_cast<double>(ca->w) * ca->h);
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return share;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(LifecycleScenario, BackgroundForegroundAndLowMemoryAreHandledAsAPhoneNeeds) {
    TempDir dir;
    const std::string out = dir.Path() + "/";
    std::ofstream script(out + "life.script");
    script << "enter-level KestE 1\n"
              "wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10\nwait 1\n"
              "tap SceneRoot/UiRoot/LevelStartPanel/Card\n"
              "wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10\n"
              "tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton\nwait 4\n"
              "dump-state "
           << out
           << "playing.json\n"
              "background\n"
              "dump-state "
           << out
           << "background.json\n"
              "wait 2\n"
              "foreground\nwait 1.5\n"
              "dump-state "
           << out
           << "foreground.json\n"
              "screenshot before_low_memory\n"
              "low-memory\n"
              "dump-state "
           << out
           << "low_memory.json\n"
              "screenshot after_low_memory\n"
              "dump-state "
           << out << "redrawn.json\n";
    script.close();
    RunResult r = RunSleuth({"--headless", "--data-dir", out + "data", "--screenshot-dir", out + "shots",
                             "--script", out + "life.script"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto playing = ReadJson(out + "playing.json");
    ASSERT_EQ(playing["music"]["playing"], true);
    EXPECT_EQ(playing["music"]["held"], false);

    // The background: the save on disk is complete at once, every sound stops.
    const auto background = ReadJson(out + "background.json");
    EXPECT_EQ(background["lifecycle"]["background"], true);
    EXPECT_EQ(background["lifecycle"]["saved_before_background"], true);
    EXPECT_EQ(background["lifecycle"]["save_write_pending"], false) << "nothing waits for a next frame";
    EXPECT_EQ(background["lifecycle"]["audio_suspended"], true);
    EXPECT_EQ(background["music"]["held"], true);
    EXPECT_EQ(background["music"]["volume"], 0.0);

    // Back: the sounds go on and the music has faded back to its volume.
    const auto foreground = ReadJson(out + "foreground.json");
    EXPECT_EQ(foreground["lifecycle"]["background"], false);
    EXPECT_EQ(foreground["lifecycle"]["audio_suspended"], false);
    EXPECT_EQ(foreground["music"]["held"], false);
    EXPECT_EQ(foreground["music"]["playing"], true);
    EXPECT_GT(foreground["music"]["volume"].get<double>(), 0.99);
    EXPECT_EQ(foreground["music"]["clip"], playing["music"]["clip"]) << "the same music goes on";

    // Low memory: the level's textures are freed and made again for the next picture,
    // which shows the same level.
    const auto low = ReadJson(out + "low_memory.json");
    const auto redrawn = ReadJson(out + "redrawn.json");
    EXPECT_GT(low["lifecycle"]["textures_released"].get<int>(), 0);
    // Those drawn in the next picture are made again (hidden ones wait until they show).
    EXPECT_GT(redrawn["lifecycle"]["textures_rebuilt"].get<int>(),
              low["lifecycle"]["textures_rebuilt"].get<int>());
    // A few frames apart the level's idle animations move a little; a texture that did not
    // come back would blank a whole sprite.
    const double share =
        ShareChanged(out + "shots/before_low_memory.png", out + "shots/after_low_memory.png", 8);
    ASSERT_GE(share, 0.0) << "both pictures exist";
    EXPECT_LT(share, 0.01);
}

}  // namespace
