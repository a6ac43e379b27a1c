// Start-up and idle costs of the game layer.
//
// ColdStart: from nothing to the first interactive frame of the home scene (the
// loading panel has hidden), headless over the real content pack, beside a bare SDL
// program that makes the window and renderer, opens the same font and draws one frame.
// Goal: at most 3x the bare program and under a second.
//
// SecondStart: the same start when an earlier start kept its rasterised art in the data
// folder's raster cache, beside the same start rasterising every picture again (no
// cache). Counters as ColdStart's.
//
// FirstFrame: the time to the first drawn frame alone, beside the bare program.
//
// HomePlaced: the main thread's work after the first frame until the home scene is
// placed. Goal: at most 100 ms.
//
// IdleAssetPhase: the initialization phase (the four entity systems) with 10,000 idle
// asset entities beside the same phase with 10. Goal: the same cost (ratio near 1),
// under 0.2 ms.
//
// Both start-ups are timed up to their first usable frame; tearing down (closing SDL,
// ending the runtime and its final save) is outside the measured time. The game's time
// includes rasterising the loading and home art and the panel's own finish (the bar
// fills for 0.3 s and the panel hides 0.5 s after the home scene is placed, in game
// time, which a headless run steps as fast as it can draw).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_boot.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/asset_loader.h"
#include "game/assets/asset_kinds.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_management_system.h"
#include "game/menus/loading_panel_script.h"

namespace {

const char* const kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

std::string DataDir() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / "sleuth-bench-start";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

// Both sides draw headless: SDL's dummy video driver, the software renderer.
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void BM_ColdStart__baseline(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        TTF_Init();
        TTF_Font* font = TTF_OpenFontIndex(kFont, 36, 3);
        SDL_Color ink{255, 255, 255, 255};
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "偵探", ink);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
        SDL_RenderClear(renderer);
        SDL_Rect at{10, 10, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_RenderPresent(renderer);
        const double took = SecondsSince(start);
        state.SetIterationTime(took);
        total += took;
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
        TTF_Quit();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // The same counters as the game's side (the report needs them in every run): the bare
    // program's one frame is both its first frame and all it has to show.
    const double mean =
        total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_frame_ms"] = mean * 1000;
    state.counters["home_placed_ms"] = mean * 1000;
    state.counters["frames"] = 1;
}

struct StartTimes {
    int frames = 0;
    double firstFrame = 0;  // the loading panel's first drawn frame
    double homePlaced = 0;  // the home scene placed (the panel starts to finish)
    // Main-thread seconds in frames after the first one until the home scene is placed.
    double workToHome = 0;
};

// One run of the game's start: the seconds to its first interactive frame (the home
// scene placed and the loading panel gone), with the times of the steps before.
double StartGame(StartTimes* times, bool rasterCache = false) {
    const auto start = Clock::now();
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    int frames = 0;
    double seconds = 0;
    {
        auto clockOwned = std::make_unique<engine::FixedStepClock>();
        auto* clock = clockOwned.get();
        engine::Runtime runtime(std::move(clockOwned));
        std::string error;
        engine::Platform::Current().Configure(
            DataDir(), engine::Settings(nlohmann::json{{"product_name", "Sleuth"}}), &error);
        engine::RendererOptions options;
        options.headless = true;
        const bool opened = engine::Renderer::Current().Open(options, &error);
        if (opened && rasterCache) engine::TextureCache::Current().UseDiskCache(DataDir() + "/raster_cache");
        if (opened) app::PrepareEngineContent(kContent);
        if (!opened || !app::BootGame(kContent, true, &error)) {
            fprintf(stderr, "start failed: %s\n", error.c_str());
            std::abort();
        }
        auto interactive = [] {
            auto* panel = game::LoadingPanelScript::instance();
            return panel && !panel->IsVisible() && game::SceneManagementSystem::CurrentScene();
        };
        times->firstFrame = times->homePlaced = times->workToHome = 0;
        while (!interactive() && frames < 100000) {
            if (times->firstFrame == 0 && engine::Renderer::Current().FramesDrawn() > 0)
                times->firstFrame = SecondsSince(start);
            auto* panel = game::LoadingPanelScript::instance();
            if (times->homePlaced == 0 && game::SceneManagementSystem::CurrentScene() && panel &&
                !panel->isShowLoading)
                times->homePlaced = SecondsSince(start);
            const bool loading = engine::resources::AssetLoader::Default().PendingCount() > 0;
            // Once the first frame is up, frames wait a little while the workers load, as
            // a frame waits for the display; the waits are not the main thread's work.
            const bool countWork = times->firstFrame > 0 && times->homePlaced == 0;
            if (countWork && loading) std::this_thread::sleep_for(std::chrono::microseconds(300));
            const auto stepStart = Clock::now();
            runtime.Step();
            if (countWork) times->workToHome += SecondsSince(stepStart);
            ++frames;
            if (!loading) clock->Advance();
        }
        seconds = SecondsSince(start);
    }
    SDL_Quit();
    times->frames = frames;
    return seconds;
}

void BM_ColdStart__sleuth(benchmark::State& state) {
    StartTimes times;
    StartGame(&times);  // the save file exists from here on, as on every start after the first
    double firstFrame = 0, homePlaced = 0;
    for (auto _ : state) {
        state.SetIterationTime(StartGame(&times));
        firstFrame += times.firstFrame;
        homePlaced += times.homePlaced;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrame / runs * 1000;
    state.counters["home_placed_ms"] = homePlaced / runs * 1000;
    state.counters["frames"] = times.frames;
}

// The first frame on its own: the time from nothing to the loading panel's first drawn
// frame, beside the bare program's one frame.
void BM_FirstFrame__baseline(benchmark::State& state) {
    BM_ColdStart__baseline(state);
}
void BM_FirstFrame__sleuth(benchmark::State& state) {
    StartTimes times;
    StartGame(&times);
    for (auto _ : state) {
        StartGame(&times);
        state.SetIterationTime(times.firstFrame);
    }
}

// The main thread's work from the first frame until the home scene is placed (the game
// time the loading panel's animations take is not in it). Goal: at most 100 ms.
void BM_HomePlaced__sleuth(benchmark::State& state) {
    StartTimes times;
    StartGame(&times);
    for (auto _ : state) {
        StartGame(&times);
        state.SetIterationTime(times.workToHome);
    }
}

void SecondStart(benchmark::State& state, bool rasterCache) {
    StartTimes times;
    StartGame(&times, rasterCache);  // fills the raster cache when there is one
    double firstFrame = 0, homePlaced = 0;
    for (auto _ : state) {
        state.SetIterationTime(StartGame(&times, rasterCache));
        firstFrame += times.firstFrame;
        homePlaced += times.homePlaced;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrame / runs * 1000;
    state.counters["home_placed_ms"] = homePlaced / runs * 1000;
    state.counters["frames"] = times.frames;
}

void BM_SecondStart__baseline(benchmark::State& state) {
    SecondStart(state, false);
}
void BM_SecondStart__rastercache(benchmark::State& state) {
    SecondStart(state, true);
}

// ---- idle initialization phase

void IdlePhase(benchmark::State& state, int assets) {
    engine::Runtime runtime(std::make_unique<engine::FixedStepClock>());
    auto& world = engine::ecs::World::Default();
    game::InstallAssetSystems(world);
    std::vector<std::shared_ptr<game::PrefabAsset::PrefabAssetData>> records;
    for (int i = 0; i < assets; ++i) {
        auto r = std::make_shared<game::PrefabAsset::PrefabAssetData>();
        r->Key = "Asset" + std::to_string(i);
        r->InitEntity(world);
        records.push_back(r);
    }
    for (int i = 0; i < 5; ++i) world.Update(i * 0.016, 0.016f);  // equipped, settled
    double t = 1.0;
    for (auto _ : state) {
        world.Update(t, 0.016f);
        t += 0.016;
    }
}

void BM_IdleAssetPhase__baseline(benchmark::State& state) {
    IdlePhase(state, 10);
}
void BM_IdleAssetPhase__sleuth(benchmark::State& state) {
    IdlePhase(state, 10000);
}

BENCHMARK(BM_ColdStart__baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ColdStart__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_FirstFrame__baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_FirstFrame__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_HomePlaced__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_SecondStart__baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_SecondStart__rastercache)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_IdleAssetPhase__baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleAssetPhase__sleuth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
