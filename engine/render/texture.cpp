/*
 * Reads image sizes, decodes pictures into ARGB surfaces, and turns them into textures shared by
 * key. TextureCache::Get looks for a live texture, then a remembered failure, then the disk cache,
 * and decodes last; between BeginDeferring and EndDeferring it sends the last two steps to workers
 * and returns null instead. Workers only produce surfaces: textures are created in Adopt, once
 * EndDeferring has waited for the workers. The cache holds weak references, so drawers decide how
 * long a texture lives. A texture made by the cache remembers its key, which lets its device copy
 * be released and made again on the next use.
 */
#include "engine/render/texture.h"

#include <atomic>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Guards ProbeTable, which ProbeImage reads and writes. Both are local statics, so they exist from
// their first use whatever the order of static initialisation.
std::mutex& ProbeMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, ImageInfo>& ProbeTable() {
    static std::map<std::string, ImageInfo> table;
    return table;
}

// The image kind from the name's extension, as loading by name would guess it.
std::string ExtensionOf(const std::string& file) {
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('/');
    // A dot inside a folder name is not an extension: "art.v2/key" gives an empty string,
    // "art/key.svg" gives "svg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return file.substr(dot + 1);
}

SDL_Surface* LoadImage(SDL_RWops* in, const std::string& file) {
    const std::string ext = ExtensionOf(file);
    // The 0 leaves the stream open, as the caller's RwPtr closes it. Without an extension the null
    // type makes SDL_image go by the content alone.
    return IMG_LoadTyped_RW(in, 0, ext.empty() ? nullptr : ext.c_str());
}

// Only the string is lowered, so the suffix must be passed in lower case.
bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// A length attribute of the root element: "120", "120px" or "120.5"; other units are not
// understood here (the caller falls back to a full decode).
bool ParseLength(const std::string& tag, const std::string& name, float* out) {
    // The character before the name keeps "width" from matching inside "stroke-width". Space,
    // newline and tab are each one character, so key.size() is the right step for all three
    // searches.
    const std::string key = " " + name + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) {
        at = tag.find("\n" + name + "=");
        if (at == std::string::npos) at = tag.find("\t" + name + "=");
        if (at == std::string::npos) return false;
    }
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return false;
    const char quote = tag[at++];
    const size_t end = tag.find(quote, at);
    if (end == std::string::npos) return false;
    const std::string value = tag.substr(at, end - at);
    char* stop = nullptr;
    const float v = std::strtof(value.c_str(), &stop);
    const std::string unit = stop ? std::string(stop) : std::string();
    // Text without a leading number, sizes of zero or less and units such as "10mm" or "50%" count
    // as no length. The full decode follows only if the viewBox cannot supply the side.
    if (stop == value.c_str() || v <= 0.f || !(unit.empty() || unit == "px")) return false;
    *out = v;
    return true;
}

bool ParseViewBox(const std::string& tag, float* w, float* h) {
    size_t at = tag.find("viewBox=");
    if (at == std::string::npos) return false;
    at += 8;
    if (at >= tag.size()) return false;
    const char quote = tag[at++];
    const size_t end = tag.find(quote, at);
    if (end == std::string::npos) return false;
    std::string value = tag.substr(at, end - at);
    // Numbers may be parted by commas or spaces, so "0,0,24,24" reads like "0 0 24 24".
    std::replace(value.begin(), value.end(), ',', ' ');
    std::istringstream in(value);
    float x = 0, y = 0;
    // The first two numbers are the origin, which does not affect the size.
    if (!(in >> x >> y >> *w >> *h)) return false;
    return *w > 0 && *h > 0;
}

bool ProbeSvgHeader(const std::string& file, ImageInfo* info) {
    files::RwPtr in = files::OpenRead(file, files::kContentLimit, nullptr);
    if (!in) return false;
    // The whole root tag has to lie within the first 8192 bytes; otherwise the probe fails and
    // ProbeImage decodes the picture.
    std::string head(8192, '\0');
    // Cut to the bytes really read, so the searches below do not run over padding.
    head.resize(SDL_RWread(in.get(), head.data(), 1, head.size()));
    const size_t start = head.find("<svg");
    if (start == std::string::npos) return false;
    const size_t end = head.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = head.substr(start, end - start);
    float w = 0, h = 0, vw = 0, vh = 0;
    const bool hasW = ParseLength(tag, "width", &w), hasH = ParseLength(tag, "height", &h);
    const bool hasBox = ParseViewBox(tag, &vw, &vh);
    // A missing side follows the proportions of the viewBox: width 120 with a 24 by 12 box gives
    // height 60. With both sides missing, the box itself is the size.
    if (!hasW && hasBox) w = hasH ? h * vw / vh : vw;
    if (!hasH && hasBox) h = hasW ? w * vh / vw : vh;
    if (w <= 0 || h <= 0) return false;
    // Rounded to the nearest whole pixel, but at least 1, so a width of 0.3 does not become an
    // empty picture.
    info->width = std::max(1, static_cast<int>(w + 0.5f));
    info->height = std::max(1, static_cast<int>(h + 0.5f));
    info->vector = true;
    return true;
}

bool ProbePngHeader(const std::string& file, ImageInfo* info) {
    files::RwPtr in = files::OpenRead(file, files::kContentLimit, nullptr);
    // A PNG starts with an 8-byte signature, followed by the header chunk's length and type, 4
    // bytes each. Width and height come next, at bytes 16 and 20, so 24 bytes are enough.
    unsigned char b[24] = {};
    if (!in || SDL_RWread(in.get(), b, 1, 24) != 24) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(sig, sig + 8, b)) return false;
    // Values are big-endian. One with its top bit set comes out negative and is refused by the
    // last check.
    auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
    info->width = be32(16);
    info->height = be32(20);
    info->vector = false;
    return info->width > 0 && info->height > 0;
}

// Takes over the surface: the result is either the same surface or a converted one, and the input
// is freed even when the conversion fails. Callers must not use the old pointer afterwards.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

bool IsVectorFile(const std::string& file) {
    return EndsWithNoCase(file, ".svg");
}

// Sizes are remembered by file name after the first success, so a later change of the file is not
// noticed. Failures are not stored, and the next call tries again. The lock is released while
// reading, so two threads may probe the same file and store equal results.
bool ProbeImage(const std::string& file, ImageInfo* info, std::string* error) {
    {
        std::lock_guard lock(ProbeMutex());
        auto it = ProbeTable().find(file);
        if (it != ProbeTable().end()) {
            *info = it->second;
            return true;
        }
    }
    ImageInfo found;
    bool ok = IsVectorFile(file) ? ProbeSvgHeader(file, &found) : ProbePngHeader(file, &found);
    if (!ok) {
        // Unusual headers (other image kinds, SVG sizes in other units): decode once.
        std::string why;
        files::RwPtr in = files::OpenRead(file, files::kContentLimit, &why);
        SDL_Surface* s = in ? LoadImage(in.get(), file) : nullptr;
        if (!s) {
            // If the file did not open, the reason is in `why`; otherwise SDL_image holds it.
            if (error) *error = "cannot read image '" + file + "': " + (in ? IMG_GetError() : why);
            return false;
        }
        found = {s->w, s->h, IsVectorFile(file)};
        SDL_FreeSurface(s);
    }
    std::lock_guard lock(ProbeMutex());
    ProbeTable()[file] = found;
    *info = found;
    return true;
}

// Gives fully transparent texels the colour of their visible neighbours. Linear filtering mixes
// colours across the edge, so black hidden under zero alpha would show as a dark fringe around
// light art. Each pass reaches one texel further out.
void BleedTransparentEdges(SDL_Surface* s, int passes) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return;
    const int w = s->w, h = s->h;
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    // known: 1 where the colour is meaningful (visible, or already filled by a pass).
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = (px[y * pitch + x] >> 24) != 0;
    std::vector<std::pair<int, Uint32>> fills;
    for (int pass = 0; pass < passes; ++pass) {
        fills.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= h) continue;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx;
                        if ((dx == 0 && dy == 0) || xx < 0 || xx >= w ||
                            !known[static_cast<size_t>(yy) * w + xx])
                            continue;
                        const Uint32 p = px[yy * pitch + xx];
                        r += (p >> 16) & 0xFF;
                        g += (p >> 8) & 0xFF;
                        b += p & 0xFF;
                        ++n;
                    }
                }
                // The colour is the plain average of up to eight known neighbours: 255 and 1 give
                // 128. The index counts by width, not by pitch, because `known` has no row
                // padding.
                if (n) fills.emplace_back(y * w + x, ((r / n) << 16) | ((g / n) << 8) | (b / n));
            }
        }
        // Nothing was found to fill: either every texel is known or the whole picture is
        // transparent, and further passes would change nothing.
        if (fills.empty()) break;
        // Fills are written only after the full scan. Written at once, they would count as
        // neighbours in the same pass and spread the colour along the scan direction.
        for (auto& [index, rgb] : fills) {
            const int x = index % w, y = index / w;
            px[y * pitch + x] = rgb;  // alpha stays 0
            known[static_cast<size_t>(index)] = 1;
        }
    }
}

void MakeGrey(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32& p = px[y * pitch + x];
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so the shift by 8 divides them out and 128 rounds. White
            // stays 255, and pure red becomes 77.
            const unsigned l = (r * 77 + g * 150 + b * 29 + 128) >> 8;  // Rec. 601 weights
            p = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
}

Surface DecodeImage(const TextureKey& key, std::string* error) {
    SDL_Surface* raw = nullptr;
    std::string why;
    files::RwPtr in = files::OpenRead(key.file, files::kContentLimit, &why);
    // Only vector files with both sides set are rasterised to a size; everything else is decoded
    // at its own size.
    if (in && IsVectorFile(key.file) && key.width > 0 && key.height > 0) {
        raw = IMG_LoadSizedSVG_RW(in.get(), key.width, key.height);
    } else if (in) {
        raw = LoadImage(in.get(), key.file);
    }
    if (!raw) {
        if (error) *error = "cannot decode '" + key.file + "': " + (in ? IMG_GetError() : why);
        return nullptr;
    }
    // ToArgb has taken over raw, so there is nothing to free on the error path.
    SDL_Surface* argb = ToArgb(raw);
    if (!argb) {
        if (error) *error = "cannot convert '" + key.file + "': " + SDL_GetError();
        return nullptr;
    }
    // Grey comes first, so the colours bled into the transparent edge are averages of grey texels.
    if (key.look == TextureLook::Grey) MakeGrey(argb);
    BleedTransparentEdges(argb, 2);
    return Surface(argb);
}

Texture::Texture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height) {
    // The token tells whether the renderer that owns the SDL texture still exists. If no renderer
    // is found it stays expired, and the texture is neither destroyed nor made again by this
    // object.
    if (auto* r = Renderer::Find()) rendererAlive_ = r->AliveToken();
}

Texture::~Texture() {
    // A renderer that is gone has freed its textures already.
    if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

// The surface is only read and stays the caller's. A texture made here has no source key until
// Adopt sets one, so without that its device copy cannot be released.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string* error) {
    Renderer* r = Renderer::Find();
    if (!r || !r->IsOpen() || !surface) {
        if (error) *error = "no renderer is open";
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r->Sdl(), surface);
    if (!t) {
        if (error) *error = std::string("texture cannot be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::shared_ptr<Texture>(new Texture(t, surface->w, surface->h));
}

// The pixels come from the caller, so there is no source to decode again and ReleaseDeviceCopy
// leaves such a texture alone. Unlike in FromSurface, the scale mode is not set.
std::shared_ptr<Texture> Texture::Streaming(int width, int height, std::string* error) {
    Renderer* r = Renderer::Find();
    if (!r || !r->IsOpen()) {
        if (error) *error = "no renderer is open";
        return nullptr;
    }
    SDL_Texture* t =
        SDL_CreateTexture(r->Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) {
        if (error) *error = std::string("texture cannot be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(t, width, height));
}

// Like a streaming texture, a render target has no source key, and its contents cannot be
// recreated from a file.
std::shared_ptr<Texture> Texture::Target(int width, int height, std::string* error) {
    Renderer* r = Renderer::Find();
    if (!r || !r->IsOpen()) {
        if (error) *error = "no renderer is open";
        return nullptr;
    }
    SDL_Texture* t =
        SDL_CreateTexture(r->Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        if (error) *error = std::string("render target cannot be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(t, width, height));
}

namespace {
std::atomic<std::uint64_t> g_rebuilds{0};
}

SDL_Texture* Texture::Sdl() const {
    // Returns at once if the copy exists, cannot be decoded again, or belonged to a renderer that
    // is gone; the last two can give null. Otherwise the picture is decoded on the calling thread,
    // so the first use after a release is slow.
    if (texture_ || !source_ || rendererAlive_.expired()) return texture_;
    std::string error;
    Surface surface = DecodeImage(*source_, &error);
    Renderer* r = Renderer::Find();
    if (surface && r && r->IsOpen()) texture_ = SDL_CreateTextureFromSurface(r->Sdl(), surface.get());
    if (!texture_) {
        // An empty error means that decoding worked and the texture itself was not made, so SDL's
        // message is reported instead.
        Log::Error("texture for '" + source_->file +
                   "' cannot be made again: " + (error.empty() ? std::string(SDL_GetError()) : error));
        return nullptr;
    }
    // A new SDL texture starts with default modes, so those set in FromSurface have to be applied
    // again.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    ++g_rebuilds;
    return texture_;
}

bool Texture::ReleaseDeviceCopy() {
    // Only a texture with a source key can be made again by Sdl. The others keep their copy and
    // are not counted as freed.
    if (!texture_ || !source_) return false;
    if (!rendererAlive_.expired()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    return true;
}

size_t TextureCache::ReleaseDeviceCopies() {
    size_t freed = 0;
    for (auto& [key, weak] : entries_)
        if (auto t = weak.lock()) freed += t->ReleaseDeviceCopy() ? 1 : 0;
    return freed;
}

std::uint64_t TextureCache::RebuildCount() {
    return g_rebuilds.load();
}

// What the workers hand back to the main thread. Shared with the running tasks, so a
// cache that ends while they run is not touched by them.
struct DeferredDecodes {
    struct Finished {
        TextureKey key;
        Surface surface;  // null when it could not be decoded
        std::string error;
        bool fromDisk = false;
    };
    std::mutex mutex;
    std::condition_variable changed;
    // Tasks started whose ticket has not reported yet; guarded by the mutex, like `finished`.
    int running = 0;
    std::vector<Finished> finished;
};

TextureCache::TextureCache() : deferred_(std::make_shared<DeferredDecodes>()) {
    Renderer::Current();
}  // the renderer must outlive the cache
TextureCache::~TextureCache() = default;

namespace {

// A vector raster the disk cache can keep: its content hash, else 0.
std::uint64_t DiskKeyOf(const RasterDiskCache* disk, const TextureKey& key) {
    // Bitmaps and vector art without a size give 0, which callers take as a sign to skip the disk
    // for both reading and writing.
    const bool keep = disk && IsVectorFile(key.file) && key.width > 0 && key.height > 0;
    return keep ? RasterDiskCache::ContentHashOf(key.file) : 0;
}

}  // namespace

void TextureCache::BeginDeferring(std::function<void(std::function<void()>)> runOnWorker) {
    keptForDrawers_.clear();  // the drawers of the last covered screen hold what they use
    runOnWorker_ = std::move(runOnWorker);
}

void TextureCache::EndDeferring() {
    if (!runOnWorker_) return;
    // Cleared first, so later calls to Get decode directly again.
    runOnWorker_ = nullptr;
    {
        std::unique_lock lock(deferred_->mutex);
        // Blocks until each started ticket has reported. The wait gives up the mutex, which the
        // tickets need in order to report.
        deferred_->changed.wait(lock, [this] { return deferred_->running == 0; });
    }
    AdoptFinishedDecodes();
    // Drawers that got null while decoding was deferred have to draw again to pick up their
    // textures.
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

TexturePtr TextureCache::StartDeferredDecode(const TextureKey& key) {
    // A key already on its way is not started twice, however many drawers ask for it in the
    // meantime.
    if (!decoding_.insert(key).second) return nullptr;
    {
        std::lock_guard lock(deferred_->mutex);
        // Counted before the task is handed over, so EndDeferring cannot see zero while a task is
        // still waiting to run.
        ++deferred_->running;
    }
    // The ticket reports back even when the task is dropped unrun (a worker pool that
    // ends first), so EndDeferring never waits for a decode that will not come.
    struct Ticket {
        std::shared_ptr<DeferredDecodes> state;
        DeferredDecodes::Finished result;
        ~Ticket() {
            // A ticket with neither surface nor error belongs to a task that never ran, so it gets
            // a message for the log.
            if (!result.surface && result.error.empty())
                result.error = "'" + result.key.file + "' was not decoded";
            std::lock_guard lock(state->mutex);
            // The result is stored and the count lowered under one lock, so whoever sees zero also
            // finds all results.
            state->finished.push_back(std::move(result));
            --state->running;
            state->changed.notify_all();
        }
    };
    // Shared because std::function requires a copyable task. Copies refer to one ticket, which
    // reports once, when the last reference goes.
    auto ticket = std::make_shared<Ticket>();
    ticket->state = deferred_;
    ticket->result.key = key;
    // The task holds its own reference to the disk cache, so a call to UseDiskCache meanwhile does
    // not take it away.
    runOnWorker_([ticket = std::move(ticket), disk = disk_]() mutable {
        DeferredDecodes::Finished& done = ticket->result;
        const std::uint64_t content = DiskKeyOf(disk.get(), done.key);
        if (content != 0) done.surface = disk->Load(done.key, content);
        done.fromDisk = static_cast<bool>(done.surface);
        if (!done.surface) {
            done.surface = DecodeImage(done.key, &done.error);
            if (done.surface && content != 0) disk->Store(done.key, content, done.surface.get());
        }
        ticket.reset();  // hands the result over now, not when the task is let go
    });
    return nullptr;
}

void TextureCache::AdoptFinishedDecodes() {
    std::vector<DeferredDecodes::Finished> finished;
    {
        std::lock_guard lock(deferred_->mutex);
        // Swapping keeps the lock short: textures are made and errors logged after it is released.
        finished.swap(deferred_->finished);
    }
    for (auto& done : finished) {
        decoding_.erase(done.key);
        ++workerDecodes_;
        // Whatever did not come from disk counts as a decode, including failed and dropped ones.
        done.fromDisk ? ++diskHits_ : ++decodes_;
        if (!done.surface) {
            // From now on Get returns null for this key without trying again, so the error is not
            // logged on every frame.
            failed_[done.key] = true;
            Log::Error(done.error + "; it is drawn as nothing");
            continue;
        }
        // The cache itself holds only weak references, so without this list the new texture would
        // be freed before a drawer could ask for it. The list is emptied at the next
        // BeginDeferring.
        if (TexturePtr t = Adopt(done.key, std::move(done.surface))) keptForDrawers_.push_back(std::move(t));
    }
}

void TextureCache::UseDiskCache(const std::string& folder) {
    // An empty folder name turns the disk cache off.
    disk_ = folder.empty() ? nullptr : std::make_shared<RasterDiskCache>(folder);
}

TextureCache& TextureCache::Current() {
    return Runtime::Current().Service<TextureCache>();
}

void TextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.expired() ? entries_.erase(it) : std::next(it);
}

TexturePtr TextureCache::Get(const TextureKey& key) {
    // Entries of dead textures are swept out on every 64th call after a sweep, which limits the
    // table without walking it on each lookup.
    if (--purgeCountdown_ <= 0) {
        purgeCountdown_ = 64;
        Purge();
    }
    if (auto it = entries_.find(key); it != entries_.end())
        if (auto alive = it->second.lock()) return alive;
    if (failed_.count(key)) return nullptr;
    Renderer* r = Renderer::Find();
    // A missing renderer is not recorded as a failure, so the same key can succeed once one is
    // open.
    if (!r || !r->IsOpen()) return nullptr;
    if (runOnWorker_) return StartDeferredDecode(key);
    std::string error;
    // Vector art at a size rasterised in an earlier run is read back instead.
    const std::uint64_t content = DiskKeyOf(disk_.get(), key);
    if (content != 0) {
        if (Surface kept = disk_->Load(key, content)) {
            ++diskHits_;
            return Adopt(key, std::move(kept));
        }
    }
    ++decodes_;
    Surface surface = DecodeImage(key, &error);
    // Stored before Adopt takes the surface over. Only sized vector art has a nonzero content hash
    // here.
    if (surface && content != 0) disk_->Store(key, content, surface.get());
    if (!surface) {
        failed_[key] = true;
        Log::Error(error + "; it is drawn as nothing");
        return nullptr;
    }
    return Adopt(key, std::move(surface));
}

// Takes over the surface and makes the texture for the key. If a live texture already exists it is
// returned and the surface is dropped, so drawers keep sharing one texture per key.
TexturePtr TextureCache::Adopt(const TextureKey& key, Surface surface) {
    if (auto it = entries_.find(key); it != entries_.end())
        if (auto alive = it->second.lock()) return alive;
    std::string error;
    TexturePtr t = Texture::FromSurface(surface.get(), &error);
    if (!t) {
        Log::Error("texture for '" + key.file + "' cannot be made: " + error);
        return nullptr;
    }
    // The key allows Sdl to decode the same file at the same size and look after
    // ReleaseDeviceCopy.
    t->source_ = std::make_unique<TextureKey>(key);
    // Also replaces an entry whose texture has died but has not been purged yet.
    entries_[key] = t;
    return t;
}

size_t TextureCache::LiveCount() {
    // Dead entries are removed first, as the table's size would otherwise count them too.
    Purge();
    return entries_.size();
}

}  // namespace engine
