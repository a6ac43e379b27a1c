// sleuth: the desktop program (a window, or headless for tests and automation).
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

// Builds the game only after the options parse and their paths pass the check. Bad input prints to
// stderr and exits with 2, help prints to stdout and exits with 0, and otherwise Run's result
// becomes the exit code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "sleuth: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    if (const std::string problem = app::CheckOptionPaths(parsed.options); !problem.empty()) {
        std::fprintf(stderr, "sleuth: %s\n", problem.c_str());
        return 2;
    }
    app::GameApp game(parsed.options);
    return game.Run();
}
