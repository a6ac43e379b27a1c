#pragma once
// Handing a file to the system's share sheet, as a phone does (save it to a drive, send
// it in a message). It goes through the native bridge to the host class kHostClass; a
// desktop registers none, so there Available() is false and the player chooses a folder
// instead. See docs/android.md for the host side.

#include <string>

namespace engine {

struct FileShare {
    static constexpr const char* kHostClass = "com.sleuth.game.FileShare";
    // The host can share files (its class is on the bridge).
    static bool Available();
    // Opens the share sheet for the file; false with the reason when the host refused or
    // failed (nothing is retried: the player can share again).
    static bool Share(const std::string& path, const std::string& mimeType, const std::string& title,
                      std::string* why);
};

}  // namespace engine
