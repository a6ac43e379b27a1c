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
    int width = 540;
    int height = 960;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty: the options are unusable (exit status 2)
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
