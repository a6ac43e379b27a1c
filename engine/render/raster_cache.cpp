/*
 * Keeps rasterised pictures on disk so that they need not be rasterised again. ContentHashOf
 * identifies the source picture, and Load returns its stored pixels for one size and look; a null
 * means the picture has to be rasterised anew, and Store keeps the result. Each entry is a header
 * with versions and a checksum, followed by the rows without padding, and Load removes an entry
 * that fails a check. Store writes a temporary file and renames it into place, and the constructor
 * trims the folder to its limit.
 */
#include "engine/render/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_layer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'S', 'L', 'R', 'C'};
// Load discards entries with another number, so a change to the header or row layout needs a new
// one.
constexpr std::uint32_t kFormat = 1;
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Fixed-size header in front of the rows, written field by field in little-endian order.
struct Header {
    std::uint32_t format = kFormat;
    std::uint64_t rasteriser = 0;
    std::uint64_t content = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t look = 0;
    std::uint64_t checksum = 0;
};
// 44 bytes as written; sizeof(Header) may be larger through padding. Keep it in step with Encode
// and Decode.
constexpr size_t kHeaderBytes = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 8;

// Passing an earlier result as h continues the hash over separate pieces.
std::uint64_t Fnv(const void* data, size_t size, std::uint64_t h = kFnvOffset) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

void Put(std::vector<unsigned char>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Moves the caller's pointer on, so the reads in Decode must follow Encode's order.
std::uint64_t Get(const unsigned char*& p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(*p++) << (8 * i);
    return v;
}

std::vector<unsigned char> Encode(const Header& h) {
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    Put(out, h.format, 4);
    Put(out, h.rasteriser, 8);
    Put(out, h.content, 8);
    Put(out, h.width, 4);
    Put(out, h.height, 4);
    Put(out, h.look, 4);
    Put(out, h.checksum, 8);
    return out;
}

// Reads kHeaderBytes without a length check; the caller must make sure that they are there.
bool Decode(const unsigned char* p, Header* h) {
    if (std::memcmp(p, kMagic, 4) != 0) return false;
    p += 4;
    h->format = static_cast<std::uint32_t>(Get(p, 4));
    h->rasteriser = Get(p, 8);
    h->content = Get(p, 8);
    h->width = static_cast<std::uint32_t>(Get(p, 4));
    h->height = static_cast<std::uint32_t>(Get(p, 4));
    h->look = static_cast<std::uint32_t>(Get(p, 4));
    h->checksum = Get(p, 8);
    return true;
}

std::uint64_t RowsChecksum(const SDL_Surface* s) {
    std::uint64_t h = kFnvOffset;
    // Hashes w * 4 bytes of each row and skips padding, so surfaces with different pitch agree.
    for (int y = 0; y < s->h; ++y) h = Fnv(static_cast<const char*>(s->pixels) + y * s->pitch, s->w * 4u, h);
    return h;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// A folder that cannot be made is only logged. Store does not trim, so entries added later may
// pass the limit until the next TrimToLimit.
RasterDiskCache::RasterDiskCache(std::string folder, std::uintmax_t limitBytes)
    : folder_(std::move(folder)), limitBytes_(limitBytes) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Log::Warning("raster cache folder '" + folder_ + "' cannot be made: " + ec.message());
    TrimToLimit();
}

// Both the compiled and the linked SDL_image versions count, so swapping the shared library
// retires old entries.
std::uint64_t RasterDiskCache::RasteriserVersion() {
    SDL_version compiled{};
    SDL_IMAGE_VERSION(&compiled);
    const SDL_version* linked = IMG_Linked_Version();
    const std::uint32_t parts[] = {kPipelineVersion, linked->major,  linked->minor, linked->patch,
                                   compiled.major,   compiled.minor, compiled.patch};
    return Fnv(parts, sizeof parts);
}

std::uint64_t RasterDiskCache::ContentHashOf(const std::string& file) {
    std::string bytes;
    if (files::ReadWhole(file, files::kContentLimit, bytes, nullptr) != files::ReadStatus::Ok) return 0;
    const std::uint64_t h = Fnv(bytes.data(), bytes.size(), kFnvOffset);
    return h == 0 ? 1 : h;  // 0 means "unreadable"
}

// The rasteriser version is not in the name, so an outdated entry is still found, then rejected
// and removed by Load instead of lingering under an old name.
std::string RasterDiskCache::EntryPath(const TextureKey& key, std::uint64_t contentHash) const {
    return folder_ + "/" + Hex(contentHash) + "-" + std::to_string(key.width) + "x" +
           std::to_string(key.height) + "-" + std::to_string(static_cast<int>(key.look)) + ".raster";
}

Surface RasterDiskCache::Load(const TextureKey& key, std::uint64_t contentHash) const {
    if (contentHash == 0 || key.width <= 0 || key.height <= 0) return nullptr;
    const std::string path = EntryPath(key, contentHash);
    const size_t rowBytes = static_cast<size_t>(key.width) * 4u;
    // A 256 by 128 picture expects 256 * 4 * 128 + 44 = 131116 bytes.
    const size_t expected = kHeaderBytes + rowBytes * static_cast<size_t>(key.height);
    std::string text;
    // One byte more than an entry holds: a longer file is told from a whole one.
    switch (files::ReadWhole(path, expected + 1, text, nullptr)) {
        case files::ReadStatus::Missing:
            return nullptr;  // not kept yet
        case files::ReadStatus::Failed:
            // The filler fails the length test below, so this case shares the logging and removal
            // of a bad entry.
            text.assign(expected + 1, '\0');  // too long, or not a file at all
            break;
        case files::ReadStatus::Ok:
            break;
    }
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    const size_t got = bytes.size();
    Header h;
    const char* why = nullptr;
    // Length comes first, because Decode and the row copy rely on it. The first failed test gives
    // the reason.
    if (got != expected)
        why = got < expected ? "truncated" : "longer than its pixels";
    else if (!Decode(bytes.data(), &h))
        why = "not a raster entry";
    else if (h.format != kFormat || h.rasteriser != RasteriserVersion())
        why = "made by another rasteriser";
    else if (h.content != contentHash)
        why = "of another picture";
    else if (h.width != static_cast<std::uint32_t>(key.width) ||
             h.height != static_cast<std::uint32_t>(key.height) ||
             h.look != static_cast<std::uint32_t>(key.look))
        why = "of another size or look";
    Surface s;
    if (!why) {
        s.reset(SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888));
        // Failing to get a surface says nothing about the entry, so the file stays.
        if (!s) return nullptr;
        for (int y = 0; y < key.height; ++y)
            std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch,
                        bytes.data() + kHeaderBytes + y * rowBytes, rowBytes);
        if (RowsChecksum(s.get()) != h.checksum) {
            why = "damaged (its pixels do not match their checksum)";
            s.reset();
        }
    }
    if (why) {
        Log::Warning("raster cache entry '" + path + "' is " + why + "; it is rasterised again");
        RemoveQuietly(path);
        return nullptr;
    }
    return s;
}

bool RasterDiskCache::Store(const TextureKey& key, std::uint64_t contentHash, SDL_Surface* argb) const {
    // The surface must match the key, because the file name comes from the key and the header's
    // size from the surface, and Load compares the two.
    if (!argb || contentHash == 0 || argb->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        argb->w != key.width || argb->h != key.height)
        return false;
    Header h;
    h.rasteriser = RasteriserVersion();
    h.content = contentHash;
    h.width = static_cast<std::uint32_t>(argb->w);
    h.height = static_cast<std::uint32_t>(argb->h);
    h.look = static_cast<std::uint32_t>(key.look);
    h.checksum = RowsChecksum(argb);
    const std::vector<unsigned char> head = Encode(h);
    const std::string path = EntryPath(key, contentHash);
    // A private name per writer: two threads keeping the same picture never mix bytes.
    static std::atomic<std::uint64_t> serial{0};
    // The same folder keeps the rename within one file system, and the ".raster.tmp" part lets
    // TrimToLimit find leftovers. The process id separates programs, the serial separates threads.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    bool ok = false;
    if (auto out = files::OpenWrite(temp, files::WriteMode::Truncate, nullptr)) {
        ok = out->Append(std::string_view(reinterpret_cast<const char*>(head.data()), head.size()), nullptr);
        for (int y = 0; ok && y < argb->h; ++y)
            ok = out->Append(std::string_view(static_cast<const char*>(argb->pixels) + y * argb->pitch,
                                              static_cast<size_t>(argb->w) * 4u),
                             nullptr);
        // Close stands first so that it runs even after a failed Append.
        ok = out->Close(nullptr) && ok;
    }
    std::error_code ec;
    // On POSIX a rename replaces the old entry in one step, so a reader meets either the old file
    // or the whole new one.
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        RemoveQuietly(temp);
        Log::Warning("raster cache entry '" + path + "' cannot be written" +
                     (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

void RasterDiskCache::TrimToLimit() const {
    std::vector<files::FolderFile> entries;
    files::ListFolderFiles(folder_, entries, nullptr);  // a folder that does not list has nothing to trim
    std::uintmax_t total = 0;
    // Left-over private files of a writer that stopped midway go; entries count.
    std::erase_if(entries, [](const files::FolderFile& f) {
        const bool entry = f.name.size() > 7 && f.name.ends_with(".raster");
        // Other files in the folder are neither removed nor counted.
        if (!entry && f.name.find(".raster.tmp") != std::string::npos) RemoveQuietly(f.path);
        return !entry;
    });
    for (const auto& e : entries) total += e.size;
    if (total <= limitBytes_) return;
    // Oldest writing first; Load does not renew this time, so a much-used entry can go before a
    // newer unused one.
    std::sort(entries.begin(), entries.end(), [](const files::FolderFile& a, const files::FolderFile& b) {
        return a.writtenNs < b.writtenNs;
    });
    for (const auto& e : entries) {
        // With a limit of 100 and sizes 60, 30 and 40 from the oldest, the total of 130 drops to
        // 70 after one removal and the loop ends.
        if (total <= limitBytes_) break;
        RemoveQuietly(e.path);
        total -= e.size;
    }
}

}  // namespace engine
