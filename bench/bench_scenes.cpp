// What moving between screens costs: the work on the main thread, and the memory kept.
//
// EnterLevel: from the level selection's start (LevelSession::Enter) to the first level
// being playable (its camera hands the map to the player), the time the main thread
// spends in frames. Goal: at most 50 ms. A fresh game for every run, so the level's
// pictures are made for the first time, as on a first visit.
//
// ReturnToSelection: from leaving that level to the level selection placed with the
// loading panel gone, the first time in the game's life (its pictures made for the
// first time). Goal: at most 50 ms of main-thread work.
//
// LevelEntries: the first level entered and left 200 times (entered the way a rewarded
// video pays for it, so energy never runs out), with the process's resident memory:
// before the first entry (on the home screen), after the first level is left, the peak
// over the 200 entries and the growth between the 20th and the 200th. Goal: a peak of at
// most 120 MB that stays flat. The time reported is one entry and exit, in game frames
// stepped as fast as they are made.
//
// Main-thread work is what the frames of the move take beyond drawing a frame: the sum
// of each frame's time above the median frame of the move (the frames of the loading
// panel and of the screens' animations are drawn at every step either way; what lies
// above them is building the screen, rasterising and the like). Each row also gives
// the whole: the frames, their total time, the median and the longest frame. While
// assets are still loading the loop waits a little between frames, as a frame waits for
// the display, so the loader's workers are not raced by empty frames; the waits are not
// counted.
//
// Headless (dummy video driver, software renderer, 540 x 960), the real content pack, a
// fresh data folder and no raster cache on disk.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_boot.h"
#include "bench/booted_game.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/asset_loader.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/menus/loading_panel_script.h"

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& why) {
    bench::Fail("bench_scenes", why);
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}
// Starts a new peak of resident memory (VmHWM) from what is resident now.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The game, booted on its home screen, with a way to step it and count the main
// thread's work.
class Game {
  public:
    Game() {
        SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        auto owned = std::make_unique<engine::FixedStepClock>();
        clock_ = owned.get();
        runtime_ = std::make_unique<engine::Runtime>(std::move(owned));
        bench::BootGame("bench_scenes", kContent, "sleuth-bench-scenes");
        Until([] { return game::LevelSceneManager::Instance() && ScreenSettled(); });
        auto& catalogue = *game::LevelSceneManager::Instance();
        catalogue.LoadLevelSceneInfoList(game::GameEnum::KestType::KestE);
        level_ = catalogue.FirstLevel(game::GameEnum::KestType::KestE);
        if (!level_) Fail("there is no first level");
    }
    ~Game() {
        runtime_.reset();
        SDL_Quit();
    }

    struct Work {
        std::vector<double> frames;  // seconds
        double Total() const {
            double t = 0;
            for (double f : frames) t += f;
            return t;
        }
        double Median() const {
            if (frames.empty()) return 0;
            auto sorted = frames;
            std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
            return sorted[sorted.size() / 2];
        }
        double Longest() const {
            return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
        }
        double AboveMedian() const {
            const double median = Median();
            double above = 0;
            for (double f : frames) above += std::max(0.0, f - median);
            return above;
        }
    };

    // The frames until the first level is playable.
    Work EnterFirstLevel() {
        work_ = {};
        if (!game::LevelSession::Current().Enter(*level_, game::LevelEntry::AfterSelectionVideo()).Entered())
            Fail("the first level did not start");
        Until([] {
            return game::LevelPrefabAsset::Instance() && game::CameraController::Instance() &&
                   game::CameraController::Instance()->gameplaying() && ScreenSettled();
        });
        return work_;
    }
    // The frames until the level selection is placed and the loading panel gone.
    Work LeaveToSelection() {
        work_ = {};
        level_->ExitLevel();
        const std::string selection = game::LevelSceneManager::LevelSelectionSceneName();
        Until([&selection] {
            auto scene = game::SceneManagementSystem::CurrentScene();
            return scene && scene->Name() == selection && !game::LevelPrefabAsset::Instance() &&
                   ScreenSettled();
        });
        return work_;
    }

  private:
    // The loading panel has hidden and no asset is loading.
    static bool ScreenSettled() {
        auto* panel = game::LoadingPanelScript::instance();
        return game::SceneManagementSystem::CurrentScene() && panel && !panel->IsVisible() &&
               !panel->isShowLoading && engine::resources::AssetLoader::Default().PendingCount() == 0;
    }
    template <class F>
    void Until(F done) {
        for (int i = 0; i < 40000 && !done(); ++i) {
            const bool loading = engine::resources::AssetLoader::Default().PendingCount() > 0;
            if (loading) std::this_thread::sleep_for(std::chrono::microseconds(300));
            const auto start = Clock::now();
            runtime_->Step();
            work_.frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            if (!loading) clock_->Advance();
        }
        if (!done()) Fail("timed out");
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedStepClock* clock_ = nullptr;
    std::shared_ptr<game::LevelSceneInfo> level_;
    Work work_;
};

// Pictures rasterised (or read back from the raster cache) on the main thread.
std::uint64_t MainThreadRasters() {
    auto& cache = engine::TextureCache::Current();
    return cache.DecodeCount() + cache.DiskHits() - cache.WorkerDecodes();
}

struct MoveTotals {
    double pictures = 0, workerPictures = 0, frames = 0, total = 0, median = 0, longest = 0;
    void Add(const Game::Work& work, std::uint64_t rasters, std::uint64_t workerRasters) {
        pictures += static_cast<double>(rasters);
        workerPictures += static_cast<double>(workerRasters);
        frames += static_cast<double>(work.frames.size());
        total += work.Total();
        median += work.Median();
        longest += work.Longest();
    }
    void Report(benchmark::State& state) const {
        const double runs = static_cast<double>(state.iterations());
        state.counters["main_thread_rasters"] = pictures / runs;
        state.counters["worker_rasters"] = workerPictures / runs;
        state.counters["frames"] = frames / runs;
        state.counters["total_ms"] = total / runs * 1000;
        state.counters["median_frame_ms"] = median / runs * 1000;
        state.counters["longest_frame_ms"] = longest / runs * 1000;
    }
};

void BM_EnterLevel__sleuth(benchmark::State& state) {
    MoveTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        const auto before = MainThreadRasters();
        const auto workersBefore = engine::TextureCache::Current().WorkerDecodes();
        state.ResumeTiming();
        const auto work = game.EnterFirstLevel();
        state.SetIterationTime(work.AboveMedian());
        totals.Add(work, MainThreadRasters() - before,
                   engine::TextureCache::Current().WorkerDecodes() - workersBefore);
    }
    totals.Report(state);
}

void BM_ReturnToSelection__sleuth(benchmark::State& state) {
    MoveTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        game.EnterFirstLevel();
        const auto before = MainThreadRasters();
        const auto workersBefore = engine::TextureCache::Current().WorkerDecodes();
        state.ResumeTiming();
        const auto work = game.LeaveToSelection();
        state.SetIterationTime(work.AboveMedian());
        totals.Add(work, MainThreadRasters() - before,
                   engine::TextureCache::Current().WorkerDecodes() - workersBefore);
    }
    totals.Report(state);
}

void BM_LevelEntries__sleuth(benchmark::State& state) {
    constexpr int kEntries = 200;
    for (auto _ : state) {
        Game game;
        const double home = StatusMiB("VmRSS");
        const auto start = Clock::now();
        game.EnterFirstLevel();
        game.LeaveToSelection();
        const double firstLeft = StatusMiB("VmRSS");
        ResetPeakMemory();
        double at20 = 0;
        for (int i = 2; i <= kEntries; ++i) {
            game.EnterFirstLevel();
            game.LeaveToSelection();
            if (i == 20) at20 = StatusMiB("VmRSS");
        }
        const double last = StatusMiB("VmRSS");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / kEntries);
        state.counters["home_mb"] = home;
        state.counters["first_left_mb"] = firstLeft;
        state.counters["peak_mb"] = StatusMiB("VmHWM");
        state.counters["last_mb"] = last;
        state.counters["growth_20_to_200_mb"] = last - at20;
    }
}

}  // namespace

BENCHMARK(BM_EnterLevel__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ReturnToSelection__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LevelEntries__sleuth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
