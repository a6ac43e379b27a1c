#pragma once
// Textures and the texture cache. Decoding a file into pixels (PNG, or SVG rasterised at a
// requested size) is safe on any thread and yields a Surface; turning a surface into a
// texture needs the renderer and happens on the main thread. The cache shares textures
// by (file, raster size, look) and lets each go as soon as nobody holds it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Decoded pixels, ARGB8888, owned.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// How a texture's pixels are derived from its file.
enum class TextureLook : std::uint8_t {
    Normal = 0,
    Grey = 1,  // luminance only, for locked and not-yet-found pictures
};

struct TextureKey {
    std::string file;  // absolute path
    int width = 0;     // raster size for vector art; 0 x 0 means the file's own size
    int height = 0;
    TextureLook look = TextureLook::Normal;
    auto Tie() const { return std::tie(file, width, height, look); }
    bool operator<(const TextureKey& o) const { return Tie() < o.Tie(); }
    bool operator==(const TextureKey& o) const { return Tie() == o.Tie(); }
};

// The natural size of an image file (for SVG: the size its root element declares).
struct ImageInfo {
    int width = 0;
    int height = 0;
    bool vector = false;
};

// Thread-safe. Reads the size of an image without keeping its pixels; cached per file.
bool ProbeImage(const std::string& file, ImageInfo* info, std::string* error);
bool IsVectorFile(const std::string& file);

// Thread-safe. Decodes `key.file` (rasterised at key.width x key.height for SVG), converts
// it to ARGB8888, applies the look and bleeds colour into transparent pixels so that
// filtering at the edges never pulls in black.
Surface DecodeImage(const TextureKey& key, std::string* error);

// Pixel helpers used by decoding and by text and mask composition.
void BleedTransparentEdges(SDL_Surface* argb, int passes = 4);
void MakeGrey(SDL_Surface* argb);

class Texture {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Main thread, with an open renderer. Null (and a reason) if the renderer refuses.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string* error);
    // An empty streaming texture, for pixels written by the CPU.
    static std::shared_ptr<Texture> Streaming(int width, int height, std::string* error);
    // An empty render target.
    static std::shared_ptr<Texture> Target(int width, int height, std::string* error);

    // Null only when it could not be made. A texture the cache made from a file and that
    // was released on low memory is made again here, on its first use after.
    SDL_Texture* Sdl() const;
    // Frees the renderer's copy of a texture made from a file (it can be decoded again);
    // others keep theirs. True when freed.
    bool ReleaseDeviceCopy();
    bool IsReleased() const { return !texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    friend class TextureCache;
    Texture(SDL_Texture* texture, int width, int height);
    mutable SDL_Texture* texture_ = nullptr;
    std::unique_ptr<TextureKey> source_;  // the file it was made from, if any
    int width_ = 0, height_ = 0;
    std::weak_ptr<void> rendererAlive_;
};

using TexturePtr = std::shared_ptr<Texture>;

class RasterDiskCache;
struct DeferredDecodes;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    static TextureCache& Current();

    // Keeps rasterised vector art in this folder between runs (the data folder's
    // raster cache); an empty folder turns it off.
    void UseDiskCache(const std::string& folder);
    // Vector rasters read back from the disk cache instead of being rasterised.
    std::uint64_t DiskHits() const { return diskHits_; }

    // Main thread. The texture for the key, decoded and created now if nobody holds it.
    // Null when the file cannot be decoded (logged once per key) or no renderer is open.
    TexturePtr Get(const TextureKey& key);
    // Main thread. Makes a texture from pixels decoded elsewhere (a worker) and keeps it
    // under the key; a texture already cached for the key wins.
    TexturePtr Adopt(const TextureKey& key, Surface surface);
    // Textures currently alive in the cache.
    size_t LiveCount();
    // How many times a file was decoded by this cache (tests of sharing and re-rasterising).
    std::uint64_t DecodeCount() const { return decodes_; }
    // Main thread. Low memory: frees the renderer's copies of every cached file texture;
    // each is made again when next drawn. Returns how many were freed.
    size_t ReleaseDeviceCopies();
    // Textures made again after a release, since start.
    static std::uint64_t RebuildCount();

    // While the screen is covered (a full-screen loading panel), pictures nobody sees yet
    // are made off the main thread. Between BeginDeferring() and EndDeferring(), Get()
    // for a texture not yet made starts decoding it on a worker and returns null: the
    // drawer draws nothing this frame and asks again the next. EndDeferring() waits for
    // every decode still running and keeps what they made until the next BeginDeferring(),
    // so the next frame's drawers find every picture they asked for, exactly the raster
    // they would have made themselves. `runOnWorker` runs a task on a worker thread.
    void BeginDeferring(std::function<void(std::function<void()>)> runOnWorker);
    void EndDeferring();
    bool Deferring() const { return static_cast<bool>(runOnWorker_); }
    // Textures decoded (or read back from the disk cache) on workers, since start.
    std::uint64_t WorkerDecodes() const { return workerDecodes_; }

  private:
    void Purge();
    TexturePtr StartDeferredDecode(const TextureKey& key);
    // Main thread: makes textures of the decodes finished so far.
    void AdoptFinishedDecodes();
    std::map<TextureKey, std::weak_ptr<Texture>> entries_;
    std::map<TextureKey, bool> failed_;
    std::uint64_t decodes_ = 0;
    std::uint64_t diskHits_ = 0;
    int purgeCountdown_ = 64;
    std::shared_ptr<RasterDiskCache> disk_;
    std::function<void(std::function<void()>)> runOnWorker_;
    std::shared_ptr<DeferredDecodes> deferred_;
    std::set<TextureKey> decoding_;  // keys with a decode running on a worker
    std::vector<TexturePtr> keptForDrawers_;
    std::uint64_t workerDecodes_ = 0;
};

}  // namespace engine
