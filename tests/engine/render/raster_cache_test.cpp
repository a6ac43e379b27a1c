// The raster cache on disk: a second start reads the pixels kept by the first instead of
// rasterising, and an entry that is damaged or stale in any way is ignored, removed and
// rebuilt, never shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/raster_cache.h"
#include "engine/render/texture.h"
#include "tests/golden/golden_check.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TempFolder {
  public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("sleuth-raster-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
    static inline int counter_ = 0;
};

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The rows of an ARGB surface without the pitch's padding.
std::vector<std::uint32_t> Rows(const SDL_Surface* s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// A picture of the game's kind copied into a folder of the test's own (so it can be changed).
struct Fixture {
    TempFolder dir;
    std::string svg = dir.File("card.svg");
    std::string cacheFolder = dir.File("raster_cache");
    TextureKey key;
    Fixture() {
        fs::copy_file(golden::Asset("card.svg"), svg);
        key = {svg, 40, 40, TextureLook::Normal};
    }
    std::string Entry() const {
        return RasterDiskCache(cacheFolder).EntryPath(key, RasterDiskCache::ContentHashOf(svg));
    }
    // One start of the game: a fresh runtime whose texture cache keeps rasters on disk.
    // Returns whether the picture was rasterised (false: read back from the disk).
    bool StartAndDraw() {
        golden::Scene scene(16, 16);
        auto& cache = TextureCache::Current();
        cache.UseDiskCache(cacheFolder);
        const auto decodes = cache.DecodeCount();
        const auto hits = cache.DiskHits();
        TexturePtr t = cache.Get(key);
        EXPECT_TRUE(t);
        EXPECT_EQ(cache.DecodeCount() - decodes + cache.DiskHits() - hits, 1u);
        return cache.DecodeCount() != decodes;
    }
};

TEST(RasterDiskCache, ASecondStartReadsThePixelsTheFirstKept) {
    Fixture f;
    EXPECT_TRUE(f.StartAndDraw()) << "nothing kept yet: rasterised";
    ASSERT_TRUE(fs::exists(f.Entry()));
    EXPECT_FALSE(f.StartAndDraw()) << "kept: read back";
    Surface fresh = DecodeImage(f.key, nullptr);
    Surface kept = RasterDiskCache(f.cacheFolder).Load(f.key, RasterDiskCache::ContentHashOf(f.svg));
    ASSERT_TRUE(fresh && kept);
    EXPECT_EQ(kept->w, 40);
    EXPECT_EQ(kept->h, 40);
    EXPECT_TRUE(Rows(fresh.get()) == Rows(kept.get())) << "the kept pixels are the rasteriser's own";
}

TEST(RasterDiskCache, AChangedPictureIsRasterisedAgain) {
    Fixture f;
    EXPECT_TRUE(f.StartAndDraw());
    // Same name, same size, other content: the old pixels must not be shown.
    const std::vector<char> original = ReadAll(f.svg);
    std::string text(original.begin(), original.end());
    const auto at = text.rfind("</svg>");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)");
    std::ofstream(f.svg, std::ios::trunc) << text;
    EXPECT_TRUE(f.StartAndDraw());
}

struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
};

void PutU32(std::vector<char>& b, size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

TEST(RasterDiskCache, ADamagedOrStaleEntryIsIgnoredAndRebuilt) {
    // Header: magic 0, format 4, rasteriser 8, content 16, width 24, height 28, look 32,
    // checksum 36; pixels from 44.
    const Damage damages[] = {
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::vector<char>& b) { b.resize(44); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"one byte too many", [](std::vector<char>& b) { b.push_back('x'); }},
        {"garbage of the right length",
         [](std::vector<char>& b) {
             for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 131u + 7u) & 0xFF);
         }},
        {"another width",
         [](std::vector<char>& b) {
             PutU32(b, 24, 20);
             PutU32(b, 28, 80);
         }},
        {"another look", [](std::vector<char>& b) { PutU32(b, 32, 1); }},
        {"older rasteriser", [](std::vector<char>& b) { b[8] = static_cast<char>(b[8] ^ 0x5A); }},
        {"another picture's content", [](std::vector<char>& b) { b[16] = static_cast<char>(b[16] ^ 0x01); }},
        {"a flipped pixel", [](std::vector<char>& b) { b[44 + 4 * 40 * 30 + 17] ^= 0x40; }},
        {"another format", [](std::vector<char>& b) { PutU32(b, 4, 99); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Fixture f;
        ASSERT_TRUE(f.StartAndDraw());
        const std::string entry = f.Entry();
        std::vector<char> bytes = ReadAll(entry);
        ASSERT_EQ(bytes.size(), 44u + 40u * 40u * 4u);
        d.apply(bytes);
        WriteAll(entry, bytes);

        const std::uint64_t content = RasterDiskCache::ContentHashOf(f.svg);
        EXPECT_FALSE(RasterDiskCache(f.cacheFolder).Load(f.key, content)) << "never shown";
        EXPECT_FALSE(fs::exists(entry)) << "a bad entry is removed";
        WriteAll(entry, bytes);
        EXPECT_TRUE(f.StartAndDraw()) << "rasterised again, not read back";
        Surface rebuilt = RasterDiskCache(f.cacheFolder).Load(f.key, content);
        Surface fresh = DecodeImage(f.key, nullptr);
        ASSERT_TRUE(rebuilt && fresh) << "a sound entry replaced the bad one";
        EXPECT_TRUE(Rows(rebuilt.get()) == Rows(fresh.get()));
    }
}

TEST(RasterDiskCache, BitmapsAndAnUnwritableFolderNeedNoCache) {
    TempFolder dir;
    // A file where the folder should be: nothing can be kept, and pictures still draw.
    const std::string blocked = dir.File("blocked");
    std::ofstream(blocked) << "not a folder";
    golden::Scene scene(16, 16);
    auto& cache = TextureCache::Current();
    cache.UseDiskCache(blocked);
    EXPECT_TRUE(cache.Get({golden::Asset("card.svg"), 32, 32}));
    EXPECT_TRUE(cache.Get({golden::Asset("card.svg"), 32, 32}));
    EXPECT_EQ(cache.DiskHits(), 0u);
    EXPECT_TRUE(fs::is_regular_file(blocked));
}

}  // namespace
