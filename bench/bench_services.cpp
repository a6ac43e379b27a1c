// What the services cost the main thread. An analytics event through the desktop event
// files (queued; written by the file's own thread) beside the plain way of writing and
// flushing each line on the calling thread; and a frame of a running game with every
// service started (companion, bridge, simulated network with its banner, pacing, message
// box) beside a frame of an empty game. bench/ratios.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_content.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/platform.h"
#include "engine/render/render_content.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_content.h"
#include "game/services/desktop_services.h"
#include "game/services/tongji.h"

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

// A runtime on a virtual clock with the game's settings and a scratch data folder.
struct Game {
    Scratch scratch;
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    Game() {
        engine::Log::SetEnabled(false);
        std::string error;
        auto settings =
            engine::Settings::Load(std::string(SLEUTH_SOURCE_DIR) + "/content/settings.json", "", &error);
        engine::Platform::Current().Configure(scratch.dir, settings, &error);
        runtime.AddHook(engine::Phase::Update, 50, [] { engine::NativeBridge::Current().DeliverMessages(); });
    }
    // The program's drawing: a headless renderer and the engine's content kinds.
    void OpenScreen() {
        engine::RendererOptions o;
        o.headless = true;
        std::string error;
        engine::Renderer::Current().Open(o, &error);
        engine::RegisterRenderComponents();
        engine::ui::RegisterUiComponents();
        engine::RegisterInputComponents();
    }
    void Frame() {
        static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
        runtime.Step();
    }
};

void BM_AnalyticsEvent__baseline(benchmark::State& state) {
    Game game;
    std::FILE* f = std::fopen((game.scratch.dir + "/plain.jsonl").c_str(), "ab");
    int i = 0;
    for (auto _ : state) {
        const std::string line =
            nlohmann::json{{"time", 1.5}, {"event", "level_ek_start"}, {"n", ++i}}.dump();
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
    }
    std::fclose(f);
}

void BM_AnalyticsEvent__eventfiles(benchmark::State& state) {
    Game game;
    game::Tongji::initTongji();
    int i = 0;
    for (auto _ : state) {
        // Two files get a line each; every 1024 events the writers are waited for, so
        // this is the sustained cost, not only the queueing.
        game::Tongji::startTongjiEvent("level_ek_start");
        if (++i % 1024 == 0) game::Tongji::Flush();
    }
    game::Tongji::Flush();
}

void BM_IdleFrame__baseline(benchmark::State& state) {
    Game game;
    game.OpenScreen();
    for (auto _ : state) game.Frame();
}

void BM_IdleFrame__services(benchmark::State& state) {
    Game game;
    game.OpenScreen();
    game::DesktopServicesOptions o;
    o.headless = true;
    o.hostClock = 1767225600;
    o.contentDir = std::string(SLEUTH_SOURCE_DIR) + "/content";
    std::string error;
    if (!game::InstallDesktopServices(o, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) game.Frame();  // everything loaded, the banner up
    for (auto _ : state) game.Frame();
}

}  // namespace

BENCHMARK(BM_AnalyticsEvent__baseline);
BENCHMARK(BM_AnalyticsEvent__eventfiles);
BENCHMARK(BM_IdleFrame__baseline);
BENCHMARK(BM_IdleFrame__services);
BENCHMARK_MAIN();
