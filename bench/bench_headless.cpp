// Headless play: `sleuth --headless --autoplay 1` (the bot plays the first level from the
// home screen, on a fresh data folder), run in this process through the real program.
//
// Autoplay: the baseline draws every frame, as a headless run did before frames were
// drawn only when a picture is asked for; ours draws none (nothing asks for a picture).
// Goal: our wall time at most 2 s.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/options.h"

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

std::string FreshDataDir() {
    const auto path = std::filesystem::temp_directory_path() / "sleuth-bench-headless";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

void PlayFirstLevel(benchmark::State& state, bool drawEveryFrame) {
    for (auto _ : state) {
        app::AppOptions options;
        options.headless = true;
        options.autoplay = 1;
        options.contentDir = kContent;
        options.dataDir = FreshDataDir();
        options.drawEveryFrame = drawEveryFrame;
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        {
            app::GameApp game(options);
            status = game.Run();
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) {
            state.SkipWithError("autoplay did not finish the first level");
            return;
        }
    }
}

void BM_Autoplay__baseline(benchmark::State& state) {
    PlayFirstLevel(state, true);
}
void BM_Autoplay__sleuth(benchmark::State& state) {
    PlayFirstLevel(state, false);
}

BENCHMARK(BM_Autoplay__baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_Autoplay__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
