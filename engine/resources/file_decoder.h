#pragma once
// How content files other than templates and data assets become assets. A module
// registers a decoder for the file extensions it understands: `decode` runs on a
// loader thread with the file's bytes and returns a payload (a decoded surface);
// `finish` runs on the main thread, in the update phase, and makes the asset from it
// (a texture). Files of extensions nobody registered load as RawFile.
//
//     FileDecoderRegistry::Global().Register({"image", {".png", ".svg"}, DecodeSurface, MakeTexture});

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine::resources {

// A content file's bytes, as read.
class RawFile : public Asset {
  public:
    std::vector<std::byte> bytes;
};

struct FileDecoder {
    std::string name;                     // the kind of asset, for messages ("image")
    std::vector<std::string> extensions;  // with the dot, any case: ".png"
    // Loader thread. The decoded payload (an asset type of the module's own, holding a
    // surface), or null with *error set when the bytes cannot be decoded.
    std::function<std::shared_ptr<Asset>(const std::vector<std::byte>& bytes, const std::string& path,
                                         std::string* error)>
        decode;
    // Main thread. The finished asset made from the payload, or null with *error set.
    // Without it the payload is the asset.
    std::function<std::shared_ptr<Asset>(std::shared_ptr<Asset> decoded, const std::string& path,
                                         std::string* error)>
        finish;
};

class FileDecoderRegistry {
  public:
    static FileDecoderRegistry& Global();

    // A later registration for an extension replaces the earlier one.
    void Register(FileDecoder decoder);
    // The decoder for the path's extension, or null.
    const FileDecoder* ForPath(std::string_view path) const;

  private:
    std::vector<std::shared_ptr<FileDecoder>> decoders_;
};

}  // namespace engine::resources
