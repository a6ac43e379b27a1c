#pragma once
// The real game booted headless from the shipped content, for benchmarks that measure it
// on its screens: a fresh data folder under the system's temporary folder, a headless
// renderer, the engine's content kinds and the game's start-up. The caller has made the
// runtime (with the clock it steps) before.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_boot.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace bench {

[[noreturn]] inline void Fail(const char* bench, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", bench, why.c_str());
    std::abort();
}

inline void BootGame(const char* bench, const std::string& content, const std::string& dataFolderName) {
    std::string error;
    const auto data = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Platform::Current().Configure(
        data.string(), engine::Settings(nlohmann::json{{"product_name", "Sleuth"}}), &error);
    engine::RendererOptions options;
    options.headless = true;
    if (!engine::Renderer::Current().Open(options, &error)) Fail(bench, error);
    app::PrepareEngineContent(content);
    if (!app::BootGame(content, true, &error)) Fail(bench, error);
}

}  // namespace bench
