#pragma once
// Rasterised vector art kept on disk between runs, so a second start reads pixels instead
// of rasterising SVG again. An entry is keyed by the picture's content (not its name or
// date), the raster size, the look and the rasteriser's version; its header repeats all
// of them and a checksum of the pixels, and an entry that does not match in every point
// (truncated, another size, garbage, an older rasteriser, a changed picture) is removed
// and never used. Safe to use from several threads at once: entries are written to a
// private file and renamed into place.

#include <cstdint>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class RasterDiskCache {
  public:
    // Bumped whenever decoding changes its output (edge bleeding, the grey weights...).
    static constexpr std::uint32_t kPipelineVersion = 1;
    // Past this size the least recently written entries are removed when the cache opens.
    static constexpr std::uintmax_t kDefaultLimitBytes = 256u * 1024u * 1024u;

    explicit RasterDiskCache(std::string folder, std::uintmax_t limitBytes = kDefaultLimitBytes);

    const std::string& Folder() const { return folder_; }
    // The pixels kept for a vector picture's key, or null when there is no sound entry.
    // `contentHash` is ContentHashOf(key.file).
    Surface Load(const TextureKey& key, std::uint64_t contentHash) const;
    // Keeps the pixels for the key; false (logged) when the folder cannot be written.
    bool Store(const TextureKey& key, std::uint64_t contentHash, SDL_Surface* argb) const;
    // Where the entry for the key lives.
    std::string EntryPath(const TextureKey& key, std::uint64_t contentHash) const;

    // A hash of the file's bytes; 0 when it cannot be read.
    static std::uint64_t ContentHashOf(const std::string& file);
    // The rasteriser's identity: the image library's version and kPipelineVersion.
    static std::uint64_t RasteriserVersion();

  private:
    void TrimToLimit() const;
    std::string folder_;
    std::uintmax_t limitBytes_;
};

}  // namespace engine
