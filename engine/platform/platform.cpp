/*
 * Configure fixes the settings and the data folder, and DataPath and Device answer from them
 * afterwards, so it has to run first. Folder lookups fall back step by step when the system gives
 * no usable answer, and pause changes go to subscribers through a subject.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"

namespace engine {

Platform& Platform::Current() {
    return Runtime::Current().Service<Platform>();
}

std::string Platform::DefaultDataDir() {
    if (char* path = SDL_GetPrefPath("Sleuth", "Sleuth")) {
        // The text belongs to SDL, so it is copied before SDL_free. Trailing slashes then go,
        // because DataPath adds its own.
        std::string out(path);
        SDL_free(path);
        while (!out.empty() && out.back() == '/') out.pop_back();
        return out;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/sleuth";
}

std::string Platform::DocumentsDir() {
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg && files::IsFolder(xdg)) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string documents = std::string(home) + "/Documents";
        if (files::IsFolder(documents)) return documents;
    }
    return {};
}

bool Platform::Configure(const std::string& dataDir, Settings settings, std::string* error) {
    // Settings and folder path are stored before the folder is made, so they stay changed even
    // when this returns false.
    settings_ = std::move(settings);
    dataDir_ = dataDir.empty() ? DefaultDataDir() : dataDir;
    std::string why;
    if (!files::MakeFolders(dataDir_, &why)) {
        if (error) *error = "data folder: " + why;
        return false;
    }
    return true;
}

bool Platform::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A zero byte is refused because C file calls would end the path there. Dots within a name are
    // fine: "a..b" passes.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string Platform::DataPath(std::string_view fileName) const {
    if (!IsPlainFileName(fileName)) {
        Log::Error("refused data file name: " + std::string(fileName));
        return {};
    }
    return dataDir_ + "/" + std::string(fileName);
}

DeviceInfo Platform::Device() const {
    return {settings_.GetString("device.model", "Desktop"), settings_.GetString("product_name", "Sleuth"),
            settings_.GetString("device.system_language", "ChineseTraditional")};
}

void Platform::NotifyPause(bool paused) {
    if (paused == paused_) return;
    // Set before the notice goes out, so a subscriber that asks IsPaused sees the new state.
    paused_ = paused;
    pause_.OnNext(paused);
}

}  // namespace engine
