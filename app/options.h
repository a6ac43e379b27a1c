#pragma once
// Command-line options of the desktop program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool gallery = false;         // show the engine's gallery instead of the game
    bool drawEveryFrame = false;  // headless: draw every frame, not only those a picture is taken of
    std::string dataDir;          // empty: the system's per-user data folder
    std::string contentDir;       // empty: the content next to the program
    std::string settingsFile;     // overrides the data folder's settings file
    std::string scriptFile;
    std::string screenshotDir;
    std::string dumpStateFile;
    std::int64_t frames = -1;  // stop after this many frames (-1: run until quit)
    double fixedStep = 1.0 / 60.0;
    std::optional<std::int64_t> hostClock;
    int autoplay = -1;
    std::int64_t monkey = -1;  // random gestures to make (-1: none)
    std::uint32_t monkeySeed = 1;
    std::string autoplayChapter = "KestE";  // the chapter the bot plays: KestT, KestU or KestE
    int width = 540;
    int height = 960;
    // The phone's insets in pixels: TOP, BOTTOM, LEFT, RIGHT (all 0: no notch).
    struct Insets {
        int top = 0, bottom = 0, left = 0, right = 0;
    } safeArea;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty: the options are unusable (exit status 2)
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The paths the options name, checked before anything starts: a screenshot folder that
// is a file (or lies under one), a state report that is a folder or whose folder is
// missing, a settings file that is missing or not a plain file. Empty when all can
// work; otherwise the message (exit status 2).
std::string CheckOptionPaths(const AppOptions& options);
std::string UsageText();

}  // namespace app
