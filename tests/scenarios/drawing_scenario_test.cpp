// A headless run draws only the frames a picture is taken of. These runs check that the
// pictures are the same, pixel for pixel, as those of a run that draws every frame (the
// way a window does), through the real program: the home screen behind the loading
// panel, and the first level's card, talk, tip, finding and end.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;

// The pixels of a PNG as ARGB rows; empty when it cannot be read.
std::vector<Uint32> PixelsOf(const std::string& png, int* w, int* h) {
    std::vector<Uint32> out;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return out;
    *w = argb->w;
    *h = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        out.insert(out.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

// Runs the program twice with the same arguments, drawing every frame and drawing only
// the asked ones, and compares each named screenshot of the two runs.
void ExpectSamePictures(const std::vector<std::string>& args, const std::vector<std::string>& shots) {
    TempDir dir;
    for (const char* mode : {"every", "asked"}) {
        std::vector<std::string> all{"--headless", "--data-dir", dir.Path() + "/data-" + mode,
                                     "--screenshot-dir", dir.Path() + "/" + mode};
        if (std::string(mode) == "every") all.push_back("--draw-every-frame");
        all.insert(all.end(), args.begin(), args.end());
        const RunResult r = RunSleuth(all);
        ASSERT_EQ(r.exitCode, 0) << mode << "\n" << r.output;
    }
    for (const std::string& shot : shots) {
        int ew = 0, eh = 0, aw = 0, ah = 0;
        const auto every = PixelsOf(dir.Path() + "/every/" + shot + ".png", &ew, &eh);
        const auto asked = PixelsOf(dir.Path() + "/asked/" + shot + ".png", &aw, &ah);
        ASSERT_FALSE(every.empty()) << shot;
        ASSERT_FALSE(asked.empty()) << shot;
        ASSERT_EQ(ew, aw) << shot;
        ASSERT_EQ(eh, ah) << shot;
        size_t differing = 0;
        for (size_t i = 0; i < every.size(); ++i) differing += every[i] != asked[i];
        EXPECT_EQ(differing, 0u) << shot
                                 << ": pixels differ between drawing every frame and drawing only this one";
    }
}

// The pack loads on the loader's threads in real time, so a fixed frame count can end on
// the loading panel in one run and on the home screen in the other (a busy machine makes
// that likely). The picture is taken a set time after the home screen has come up.
TEST(DrawingScenario, TheHomeScreenIsTheSameDrawnAloneOrAfterEveryFrame) {
    TempDir dir;
    const std::string script = dir.Path() + "/home.script";
    std::ofstream(script)
        << "wait-until SceneRoot/UiRoot/HomeScreen(Clone) visible 60\nwait 3\nscreenshot home\nquit\n";
    ExpectSamePictures({"--script", script}, {"home"});
}

TEST(DrawingScenario, TheFirstLevelsPicturesAreTheSameDrawnAloneOrAfterEveryFrame) {
    ExpectSamePictures({"--script", kSource + "/tests/scenarios/first_level.script"},
                       {"card", "dialogue", "tip", "finding", "complete"});
}

}  // namespace
