// The first level played start to finish by the real program, headless, from a script a
// tester could have written (first_level.script): the card, the talk, every stage, one
// tip, the end. The state report and the four photographs are checked here. Then the
// autoplay bot plays the first three levels through the same input path.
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

namespace {

const std::string kSource = SLEUTH_SOURCE_DIR;

// Share of pixels that differ between two screenshots of the same size (-1: unreadable).
double ShareChanged(const std::string& a, const std::string& b) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    double share = -1;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
        long changed = 0;
        for (int y = 0; y < ca->h; ++y)
            for (int x = 0; x < ca->w; ++x)
                changed += static_cast<const Uint32*>(ca->pixels)[y * ca->pitch / 4 + x] !=
                           static_cast<const Uint32*>(cb->pixels)[y * cb->pitch / 4 + x];
        share = static_cast<double>(changed) / (static_cast<double>(ca->w) * ca->h);
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return share;
}

TEST(FirstLevelScenario, ANewPlayerPlaysTheFirstLevelToItsEnd) {
    TempDir dir;
    const std::string state = dir.Path() + "/state.json";
    const std::string shots = dir.Path() + "/shots/";
    RunResult r =
        RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir", shots, "--script",
                   kSource + "/tests/scenarios/first_level.script", "--dump-state", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::ifstream in(state);
    const auto s = nlohmann::json::parse(in);
    const auto& chapter = s["levels"]["chapters"]["KestE"];
    EXPECT_EQ(chapter[0]["state"], "Complete");
    EXPECT_EQ(chapter[0]["progress"], 4) << "every stage counted";
    EXPECT_EQ(chapter[1]["state"], "Unlock") << "the next level opens";
    EXPECT_GT(s["player"]["chapters"]["KestE"]["Progress"], 0) << "the chapter record moves";
    EXPECT_EQ(s["player"]["tips"], 2) << "one tip spent";
    EXPECT_EQ(s["player"]["energy"], 80) << "one entry paid";
    EXPECT_EQ(s["levels"]["requests"]["wrongEffects"], 0) << "every tap was on a clue";
    EXPECT_EQ(s["levels"]["canClick"], false) << "no finds after the end";

    // Each photograph shows something the one before did not.
    const char* order[] = {"card", "dialogue", "tip", "complete"};
    for (size_t i = 1; i < std::size(order); ++i) {
        const double share = ShareChanged(shots + order[i - 1] + ".png", shots + order[i] + ".png");
        EXPECT_GT(share, 0.05) << order[i - 1] << " -> " << order[i];
    }
}

TEST(AutoplayScenario, ThreeLevelsArePlayedToTheirEnd) {
    TempDir dir;
    const std::string state = dir.Path() + "/state.json";
    RunResult r = RunSleuth(
        {"--headless", "--data-dir", dir.Path() + "/data", "--autoplay", "3", "--dump-state", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: done, 3 level(s) complete"), std::string::npos) << r.output;
    // After the first level, the finished panel leads on: its reward taken, its continue
    // button tapped (the catalogue's entry is only the way into the first level).
    EXPECT_NE(r.output.find("the finished panel's continue button leads on"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("entering Level_KestE_02 through the catalogue's entry path"), std::string::npos)
        << r.output;

    std::ifstream in(state);
    const auto s = nlohmann::json::parse(in);
    const auto& chapter = s["levels"]["chapters"]["KestE"];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chapter[i]["state"], "Complete") << "level " << i + 1;
    EXPECT_EQ(chapter[3]["state"], "Unlock") << "the fourth level opens";
    EXPECT_EQ(s["player"]["energy"], 40) << "three new levels at 20 each";
    EXPECT_EQ(s["player"]["tips"], 3) << "the bot finds every clue without tips";
}

// From a fresh data folder chapter KestU is locked: the bot opens it as a player does
// (KestE levels until the third is complete), goes back to the level selection and plays
// the first two KestU levels.
TEST(AutoplayScenario, ALockedChapterIsOpenedAsAPlayerWouldThenPlayed) {
    TempDir dir;
    const std::string state = dir.Path() + "/state.json";
    RunResult r = RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--autoplay", "2",
                             "--autoplay-chapter", "KestU", "--dump-state", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("KestU is locked: playing KestE levels until it opens"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("KestU has opened: back to the level selection to play it"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("autoplay: done, 2 level(s) complete"), std::string::npos) << r.output;
    std::ifstream in(state);
    const auto s = nlohmann::json::parse(in);
    const auto& e = s["levels"]["chapters"]["KestE"];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e[i]["state"], "Complete") << "KestE level " << i + 1;
    EXPECT_NE(e[3]["state"], "Complete") << "no KestE level beyond the one that opens KestU";
    const auto& u = s["levels"]["chapters"]["KestU"];
    EXPECT_EQ(u[0]["state"], "Complete");
    EXPECT_EQ(u[1]["state"], "Complete");
    EXPECT_EQ(u[2]["state"], "Unlock") << "the third KestU level opens";
}

TEST(AutoplayScenario, CluesOutOfSightAreBroughtIntoViewBeforeTheTap) {
    TempDir dir;
    const std::string state = dir.Path() + "/state.json";
    RunResult r =
        RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--script",
                   kSource + "/tests/scenarios/zoom_in.script", "--autoplay", "1", "--dump-state", state});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("is out of sight; dragging the map"), std::string::npos) << r.output;
    std::ifstream in(state);
    const auto s = nlohmann::json::parse(in);
    EXPECT_EQ(s["levels"]["chapters"]["KestE"][0]["state"], "Complete");
    EXPECT_LT(s["levels"]["camera"]["size"].get<double>(), 5.0) << "the view stayed zoomed in";
}

}  // namespace
