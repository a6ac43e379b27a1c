/*
 * Offers a file to the host's share sheet with one static call through the native bridge; a
 * NativeError, or an answer other than true, becomes false with a reason.
 */
#include "engine/platform/file_share.h"

#include "engine/platform/native_bridge.h"

namespace engine {

bool FileShare::Available() {
    return NativeBridge::Current().HasClass(kHostClass);
}

bool FileShare::Share(const std::string& path, const std::string& mimeType, const std::string& title,
                      std::string* why) {
    try {
        const NativeValue answer =
            NativeBridge::Current().CallStatic(kHostClass, "share", {path, mimeType, title});
        // The type is tested before the value, as the answer may hold something other than a bool.
        if (const bool* shown = std::get_if<bool>(&answer); shown && *shown) return true;
        if (why) *why = "the share sheet did not open";
        return false;
    } catch (const NativeError& e) {
        if (why) *why = e.what();
        return false;
    }
}

}  // namespace engine
