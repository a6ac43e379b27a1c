// The save store's costs beside plain baselines: an immediate write of a 300-entry
// system table (serialise, encipher the whole file, crash-safe write with flushes and
// a backup generation) beside plain writes of the same number of bytes, and one value
// enciphered with and without the per-name key cache. bench/ratios.sh prints ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/value_cipher.h"

namespace {

constexpr int kEntries = 300;

struct Scratch {
    std::string dir;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

// A running game with 300 system entries stored, as after a long play.
struct SavingGame {
    Scratch scratch;
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    int value = 0;
    SavingGame() {
        engine::Log::SetEnabled(false);
        std::string error;
        engine::Platform::Current().Configure(
            scratch.dir, engine::Settings(nlohmann::json{{"product_name", "Sleuth"}}), &error);
        game::SaveHandler::Initialize();
        game::SaveHandler::LoadTempData(0);
        for (int i = 0; i < kEntries; ++i)
            game::SaveHandler::SetSystemData<std::int32_t>("level_state_" + std::to_string(i), i, true);
        Frame();
    }
    void Frame() {
        static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
        runtime.Step();
    }
    size_t FileSize() const { return std::filesystem::file_size(scratch.dir + "/game.sav"); }
};

void BM_SaveWrite300__baseline(benchmark::State& state) {
    SavingGame game;  // only for the size of the file the game writes
    const std::string bytes(game.FileSize(), 'x');
    const std::string path = game.scratch.dir + "/plain.bin";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_SaveWrite300__store(benchmark::State& state) {
    SavingGame game;
    for (auto _ : state) {
        game::SaveHandler::SetSystemData<std::int32_t>("level_state_7", ++game.value, true);
        game.Frame();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * game.FileSize()));
}

// The same plain bytes written as carefully (temporary file, flush, rename, folder
// flush): what the crash safety costs apart from serialising and enciphering.
void BM_SaveWrite300Durable__baseline(benchmark::State& state) {
    SavingGame game;
    const std::string bytes(game.FileSize(), 'x');
    const std::string path = game.scratch.dir + "/plain.bin", temp = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), path.c_str());
        const int dfd = ::open(game.scratch.dir.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dfd);
        ::close(dfd);
    }
}

void BM_SaveWrite300Durable__store(benchmark::State& state) {
    BM_SaveWrite300__store(state);
}

const std::string kIv = game::ValueCipher::Md5Middle("SleuthDesktop");

void BM_ValueEncipher__baseline(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const std::string key = "level_state_" + std::to_string(n++ % kEntries);
        benchmark::DoNotOptimize(game::ValueCipher::Encrypt("3", game::ValueCipher::DeriveKey(key), kIv));
    }
}

void BM_ValueEncipher__cached(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const std::string key = "level_state_" + std::to_string(n++ % kEntries);
        benchmark::DoNotOptimize(game::ValueCipher::Encrypt("3", std::string_view(key), kIv));
    }
}

}  // namespace

BENCHMARK(BM_SaveWrite300__baseline);
BENCHMARK(BM_SaveWrite300__store);
BENCHMARK(BM_SaveWrite300Durable__baseline);
BENCHMARK(BM_SaveWrite300Durable__store);
BENCHMARK(BM_ValueEncipher__baseline);
BENCHMARK(BM_ValueEncipher__cached);
BENCHMARK_MAIN();
