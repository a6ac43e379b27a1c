/*
 * Turns names written in content into checked absolute paths and into comparable keys. Normalising
 * only rewrites text, while resolving asks the file system where the path really leads.
 */
#include "engine/resources/content_path.h"

#include <filesystem>

namespace engine::resources {

namespace fs = std::filesystem;

std::string NormaliseContentPath(std::string_view relative) {
    // "art//./icons/" becomes "art/icons/", then the loop drops the last slash.
    std::string out = fs::path(relative).lexically_normal().generic_string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string ReferenceKey(bool file, std::string_view key) {
    return file ? "file://" + NormaliseContentPath(key) : std::string(key);
}

std::string ResolveContentPath(std::string_view root, std::string_view relative, std::string* error) {
    const fs::path rel(relative);
    // Any ".." part is refused, even in "a/../b", which would stay inside.
    bool climbs = relative.empty() || rel.is_absolute() || rel.has_root_name();
    for (const auto& part : rel)
        if (part == "..") climbs = true;
    if (climbs) {
        *error = "'" + std::string(relative) + "' must be a path inside the content folder";
        return {};
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) {
        *error = "the content folder '" + std::string(root) + "' cannot be opened";
        return {};
    }
    // Links inside the folder may point anywhere: what counts is where the file really is.
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) {
        *error = "'" + std::string(relative) + "' cannot be resolved: " + ec.message();
        return {};
    }
    // Compares whole path parts: with base /g/content, a link to /g/content2/a.png stops at
    // content2 and is refused, where a plain text prefix test would pass it.
    const auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (baseEnd != base.end()) {
        *error = "'" + std::string(relative) + "' leads outside the content folder";
        return {};
    }
    return full.string();
}

}  // namespace engine::resources
