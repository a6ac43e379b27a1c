#pragma once
// The device as the game sees it: the data folder, device model, product name and
// system language, the maker's settings, and the application's pause/resume notices.
// On the desktop the device facts come from the settings.

#include <string>
#include <string_view>

#include "engine/platform/settings.h"
#include "engine/rx/subject.h"

namespace engine {

struct DeviceInfo {
    std::string model;           // e.g. "Desktop"
    std::string productName;     // the application's product name
    std::string systemLanguage;  // "ChineseTraditional", "English", ...
};

class Platform {
  public:
    Platform() = default;
    static Platform& Current();

    // Sets the data folder (created if missing) and the settings. An empty folder
    // means the per-user data path of the system.
    bool Configure(const std::string& dataDir, Settings settings, std::string* error);

    const std::string& DataDir() const { return dataDir_; }
    // A file directly inside the data folder. Names with separators, "..", or empty
    // names are refused (empty result): no outside input may point elsewhere.
    std::string DataPath(std::string_view fileName) const;
    static bool IsPlainFileName(std::string_view fileName);

    const Settings& GetSettings() const { return settings_; }
    Settings& MutableSettings() { return settings_; }
    DeviceInfo Device() const;

    // True when the application goes to the background, false when it comes back.
    rx::Observable<bool> OnApplicationPause() const { return pause_.AsObservable(); }
    void NotifyPause(bool paused);
    bool IsPaused() const { return paused_; }

    static std::string DefaultDataDir();
    // The player's documents folder on a desktop ($XDG_DOCUMENTS_DIR, else ~/Documents),
    // empty when neither is an existing folder (a phone has none: it shares files instead).
    static std::string DocumentsDir();

  private:
    std::string dataDir_;
    Settings settings_;
    rx::Subject<bool> pause_;
    bool paused_ = false;
};

}  // namespace engine
