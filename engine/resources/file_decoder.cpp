/*
 * Keeps the registered file decoders and picks one by a path's extension. Both sides are
 * lower-cased, at registration and at lookup, so "A.PNG" finds a decoder for ".png".
 */
#include "engine/resources/file_decoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine::resources {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

FileDecoderRegistry& FileDecoderRegistry::Global() {
    static FileDecoderRegistry registry;
    return registry;
}

void FileDecoderRegistry::Register(FileDecoder decoder) {
    for (auto& e : decoder.extensions) e = Lower(e);
    decoders_.push_back(std::make_shared<FileDecoder>(std::move(decoder)));
}

const FileDecoder* FileDecoderRegistry::ForPath(std::string_view path) const {
    const std::string ext = Lower(std::filesystem::path(path).extension().string());
    if (ext.empty()) return nullptr;
    // Newest first, so a later decoder wins the extensions it lists while an earlier one keeps its
    // others. The returned pointer survives further registrations, since the vector holds shared
    // pointers.
    for (auto it = decoders_.rbegin(); it != decoders_.rend(); ++it)
        if (std::find((*it)->extensions.begin(), (*it)->extensions.end(), ext) != (*it)->extensions.end())
            return it->get();
    return nullptr;
}

}  // namespace engine::resources
