// Textures, the cache and vector rasterising: sharing, release, decoding off the main
// thread, sizes read from headers, rasters that follow the drawn size, clean edges.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

class TempFolder {
  public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("sleuth-tex-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

// A white disc on transparent black, anti-aliased, written as PNG.
std::string WriteDiscPng(const TempFolder& dir, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, and the disc stays one pixel clear of the
            // border. For size 16 the cover is 7.5 minus the distance, clamped: full up to 6.5
            // pixels from the centre, 0.5 (alpha 128) at 7, and nothing from 7.5 outwards.
            const float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
            const float cover = std::clamp(size / 2.f - 1.f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            const auto a = static_cast<std::uint32_t>(cover * 255.f + 0.5f);
            // Pixels outside the disc get colour zero as well as alpha zero. That black is what
            // could leak into the edges when the image is filtered, so the fringe test depends on
            // it. The pitch is in bytes, hence the division by 4 to step in pixels.
            px[y * (s->pitch / 4) + x] = a ? (a << 24) | 0xFFFFFFu : 0u;
        }
    const std::string path = dir.File("disc.png");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns a string.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

TEST(ImageProbe, ReadsSizesFromHeadersWithoutDecoding) {
    TempFolder dir;
    const std::string png = WriteDiscPng(dir, 20);
    struct Case {
        const char* name;
        std::string svgText;  // empty: use the PNG
        int w, h;
        bool vector;
    };
    const Case cases[] = {
        {"png header", "", 20, 20, false},
        {"svg width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40"></svg>)",
         120, 40, true},
        {"svg px units", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32px"></svg>)", 64,
         32, true},
        {"svg view box only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 150"></svg>)", 300,
         150, true},
        {"svg width and view box",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" viewBox="0 0 300 150"></svg>)", 100, 50,
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string file = png;
        if (!c.svgText.empty()) {
            file = dir.File("probe" + std::to_string(n++) + ".svg");
            std::ofstream(file) << c.svgText;
        }
        ImageInfo info;
        std::string error;
        ASSERT_TRUE(ProbeImage(file, &info, &error)) << c.name << ": " << error;
        EXPECT_EQ(info.width, c.w) << c.name;
        EXPECT_EQ(info.height, c.h) << c.name;
        EXPECT_EQ(info.vector, c.vector) << c.name;
    }
    ImageInfo info;
    std::string error;
    EXPECT_FALSE(ProbeImage(dir.File("missing.png"), &info, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

// Path, size and look together decide which texture a request gets. Four requests with three
// different keys make three textures. The cache counts them without keeping them alive: once the
// last TexturePtr goes, the count drops.
TEST(TextureCache, SameFileAndSizeShareOneTextureThatGoesWhenUnused) {
    golden::Scene scene(16, 16);
    auto& cache = TextureCache::Current();
    const std::string card = golden::Asset("card.svg");
    // Counts are compared with this starting value, so textures that already live in the cache do
    // not upset the test.
    const size_t before = cache.LiveCount();
    TexturePtr a = cache.Get({card, 64, 64});
    TexturePtr b = cache.Get({card, 64, 64});
    TexturePtr big = cache.Get({card, 128, 128});
    TexturePtr grey = cache.Get({card, 64, 64, TextureLook::Grey});
    ASSERT_TRUE(a && big && grey);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), big.get());
    EXPECT_NE(a.get(), grey.get());
    EXPECT_EQ(big->Width(), 128);
    EXPECT_EQ(cache.LiveCount(), before + 3);
    a.reset();
    EXPECT_EQ(cache.LiveCount(), before + 3) << "b still holds the 64 x 64 texture";
    b.reset();
    big.reset();
    grey.reset();
    EXPECT_EQ(cache.LiveCount(), before);
    // An image that cannot be loaded comes back as a null pointer, which callers have to check.
    EXPECT_EQ(cache.Get({golden::Asset("nothing-here.svg"), 8, 8}), nullptr);
}

TEST(TextureCache, PixelsDecodedOnAWorkerBecomeATextureOnTheMainThread) {
    golden::Scene scene(16, 16);
    const TextureKey key{golden::Asset("star.svg"), 96, 96};
    Surface decoded;
    std::string error;
    // The worker writes the surface and the error through references to locals. Joining before
    // either is read keeps the two threads from touching them at once.
    std::thread worker([&] { decoded = DecodeImage(key, &error); });
    worker.join();
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->w, 96);
    EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    auto& cache = TextureCache::Current();
    // Taken after the worker's decode and before Adopt, so a further decode by Adopt or by the Get
    // below would show as a difference.
    const auto decodes = cache.DecodeCount();
    // The surface is moved into the cache and must not be used after this line. Adopting under the
    // same key is what lets a later Get find the texture.
    TexturePtr t = cache.Adopt(key, std::move(decoded));
    ASSERT_TRUE(t);
    EXPECT_EQ(cache.Get(key).get(), t.get());
    EXPECT_EQ(cache.DecodeCount(), decodes) << "the adopted texture is not decoded again";
}

TEST(TextureCache, WhileDeferringPicturesAreMadeOnWorkersAndAllAreReadyWhenItEnds) {
    golden::Scene scene(16, 16);
    auto& cache = TextureCache::Current();
    std::mutex mutex;
    std::vector<std::thread> workers;
    std::vector<std::thread::id> ranOn;
    cache.BeginDeferring([&](std::function<void()> task) {
        std::lock_guard lock(mutex);
        workers.emplace_back([&, task = std::move(task)] {
            {
                std::lock_guard inner(mutex);
                ranOn.push_back(std::this_thread::get_id());
            }
            task();
        });
    });
    const TextureKey star{golden::Asset("star.svg"), 96, 96};
    const TextureKey missing{golden::Asset("nothing-here.svg"), 8, 8};
    const auto decodesBefore = cache.DecodeCount();
    EXPECT_EQ(cache.Get(star), nullptr) << "drawn as nothing while it is made";
    EXPECT_EQ(cache.Get(star), nullptr);
    EXPECT_EQ(cache.Get(missing), nullptr);
    engine::LogCapture log;
    cache.EndDeferring();
    EXPECT_FALSE(cache.Deferring());
    for (auto& w : workers) w.join();
    ASSERT_EQ(ranOn.size(), 2u) << "one decode per picture, however often it is asked for";
    for (auto id : ranOn) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(cache.WorkerDecodes(), 2u);
    EXPECT_EQ(log.Count("it is drawn as nothing"), 1);

    // Ready for the drawers' next frame, held by the cache until they take it.
    const auto decodesAfterEnd = cache.DecodeCount();
    TexturePtr t = cache.Get(star);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 96);
    EXPECT_EQ(cache.DecodeCount(), decodesAfterEnd) << "not decoded again";
    EXPECT_EQ(decodesAfterEnd, decodesBefore + 2);
    EXPECT_EQ(cache.Get(missing), nullptr);
    EXPECT_EQ(log.Count("it is drawn as nothing"), 1) << "a failed picture is not tried again";
    // Once it has ended, pictures are made where they are asked for again.
    EXPECT_TRUE(cache.Get({golden::Asset("star.svg"), 48, 48}));
    EXPECT_EQ(cache.WorkerDecodes(), 2u);
}

TEST(Decoding, GreyLookKeepsAlphaAndBleedingFillsTransparentNeighbours) {
    Surface s = DecodeImage({golden::Asset("card.svg"), 64, 64, TextureLook::Grey}, nullptr);
    ASSERT_TRUE(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    // Indices are y * 64 + x: the top left pixel, the one at x 10 and y 40 (2570), and the bottom
    // right one (4095). Grey means equal red, green and blue, and all three spots must still be
    // fully opaque.
    for (int i : {0, 40 * 64 + 10, 63 * 64 + 63}) {
        const std::uint32_t p = px[i];
        EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF) << i;
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << i;
        EXPECT_EQ(p >> 24, 0xFFu) << i;
    }
    // The star's transparent corner pixels next to the shape take its colour, not black.
    Surface star = DecodeImage({golden::Asset("star.svg"), 32, 32}, nullptr);
    ASSERT_TRUE(star);
    const auto* sp = static_cast<const std::uint32_t*>(star->pixels);
    int bledNeighbours = 0;
    // A pixel with alpha zero but some colour can only show that colour through filtering.
    // Counting such pixels tells whether the shape's colour was spread outwards; with plain
    // transparent black the count would be zero.
    for (int i = 0; i < 32 * 32; ++i)
        if ((sp[i] >> 24) == 0 && (sp[i] & 0xFFFFFF) != 0) ++bledNeighbours;
    EXPECT_GT(bledNeighbours, 20);
}

// Scaled-up bitmaps are filtered; their edges must blend towards the background, never
// through black (the dark fringe of straight alpha filtered against transparent black).
TEST(Drawing, ScaledBitmapEdgesHaveNoDarkFringe) {
    TempFolder dir;
    const std::string png = WriteDiscPng(dir, 16);
    golden::Scene scene(96, 96);
    Renderer::Current().SetClearColor(Color::White());
    std::string error;
    SpriteOptions o;
    o.pixelsPerUnit = 8.f;  // 16 pixels drawn 96 wide: six times larger
    SpritePtr disc = Sprite::Load(png, o, &error);
    ASSERT_TRUE(disc) << error;
    scene.Root("Disc").AddComponent<SpriteRenderer>().SetSprite(disc);
    scene.Step();
    int w = 0, h = 0;
    auto px = scene.Pixels(&w, &h);
    int darkest = 255;
    for (auto p : px)
        darkest = std::min({darkest, golden::Channel(p, 16), golden::Channel(p, 8), golden::Channel(p, 0)});
    EXPECT_GE(darkest, 250) << "a white disc over white shows a darker ring";
}

// Vector art follows the size it is drawn at, in steps, and does not re-rasterise for
// small changes in size.
TEST(Drawing, VectorArtIsRasterisedAtTheDrawnSize) {
    golden::Scene scene(200, 200, 1.f);  // 100 screen pixels per world unit
    SpriteOptions o;
    o.pixelsPerUnit = 64.f;  // the 64-pixel card is one world unit
    std::string error;
    SpritePtr card = Sprite::Load(golden::Asset("card.svg"), o, &error);
    ASSERT_TRUE(card) << error;
    GameObject& obj = scene.Root("Card");
    auto& r = obj.AddComponent<SpriteRenderer>();
    r.SetSprite(card);
    // The raster must be at least as large as the drawn size, so it is not blurred, and at most
    // about the square root of two larger, so it is not wasteful. At scale 3 the card covers 300
    // pixels, so the factor has to lie between about 4.68 and 6.66. The 0.999 allows for float
    // rounding.
    for (float scale : {0.3f, 1.f, 3.f, 7.f}) {
        obj.SetLocalScale({scale, scale, 1});
        scene.Step();
        const float drawnPixels = 100.f * scale;
        const float rasterPixels = 64.f * r.RasterFactor();
        EXPECT_GE(rasterPixels, drawnPixels * 0.999f) << "scale " << scale;
        EXPECT_LE(rasterPixels, drawnPixels * 1.42f) << "scale " << scale;
    }
    // Read while the raster made for scale 7 is in use, so the checks below count just the rasters
    // made after it.
    const auto decodes = TextureCache::Current().DecodeCount();
    obj.SetLocalScale({6.5f, 6.5f, 1});  // a little smaller keeps the raster
    scene.Step();
    EXPECT_EQ(TextureCache::Current().DecodeCount(), decodes);
    obj.SetLocalScale({0.5f, 0.5f, 1});  // much smaller: a coarser raster
    scene.Step();
    EXPECT_EQ(TextureCache::Current().DecodeCount(), decodes + 1);
    // The window grows: the same sprite is drawn larger and gets a finer raster.
    Renderer::Current().ResizeOffscreen(800, 800);
    scene.Step();
    // The view is four times as high, so a world unit now covers 400 pixels and the card at scale
    // 0.5 covers 200. The factor must have risen to about 3.12 without any change to the object
    // itself.
    EXPECT_GE(64.f * r.RasterFactor(), 400.f * 0.5f * 0.999f);
}

}  // namespace

namespace {

// Draws the card through a camera whose size follows `sizes`, each held for `framesEach`
// frames, then rests; returns the final frame's pixels, the raster factors seen on the
// way and how many rasters were made during the sizes.
struct ZoomRun {
    std::vector<std::uint32_t> finalPixels;
    std::vector<float> factors;
    std::uint64_t decodesWhileMoving = 0;
    float restFactor = 0.f;
};

ZoomRun RunZoom(const std::vector<float>& sizes, int framesEach) {
    ZoomRun out;
    golden::Scene scene(120, 120, 1.f);
    SpriteOptions o;
    o.pixelsPerUnit = 64.f;
    std::string error;
    SpritePtr card = Sprite::Load(golden::Asset("card.svg"), o, &error);
    EXPECT_TRUE(card) << error;
    if (!card) return out;
    auto& r = scene.Root("Card").AddComponent<SpriteRenderer>();
    r.SetSprite(card);
    scene.Step(RenderSystem::kScaleRestFrames + 1);
    const auto decodes = TextureCache::Current().DecodeCount();
    for (float size : sizes) {
        scene.Camera().SetOrthographicSize(size);
        scene.Step(framesEach);
        out.factors.push_back(r.RasterFactor());
    }
    out.decodesWhileMoving = TextureCache::Current().DecodeCount() - decodes;
    scene.Step(RenderSystem::kScaleRestFrames);
    out.restFactor = r.RasterFactor();
    int w = 0, h = 0;
    out.finalPixels = scene.Pixels(&w, &h);
    return out;
}

}  // namespace

// While the camera zooms every frame, the card keeps the raster it has (drawn scaled);
// once the size rests it is rasterised once, to exactly the raster and pixels it gets
// when every size on the way is drawn at rest and rasterised.
TEST(Drawing, ZoomDrawsTheHeldRasterAndSharpensAtRest) {
    const std::vector<float> zoomIn{0.9f, 0.7f, 0.5f, 0.35f, 0.25f, 0.3f, 0.45f};
    const ZoomRun moving = RunZoom(zoomIn, 1);
    const ZoomRun resting = RunZoom(zoomIn, RenderSystem::kScaleRestFrames + 1);
    ASSERT_FALSE(moving.factors.empty());
    for (float f : moving.factors) EXPECT_EQ(f, moving.factors.front()) << "re-rasterised while zooming";
    EXPECT_EQ(moving.decodesWhileMoving, 0u);
    EXPECT_GT(resting.decodesWhileMoving, 1u) << "the sizes on the way do not cross raster steps";
    EXPECT_NE(moving.restFactor, moving.factors.front()) << "not rasterised sharp at rest";
    EXPECT_EQ(moving.restFactor, resting.restFactor);
    EXPECT_TRUE(moving.finalPixels == resting.finalPixels) << "the resting frame differs";
}

// A zoom that stops in a window with nothing else to draw still gets its sharp frame.
TEST(Drawing, ResolvesTheSharpRasterWithoutAnotherRedrawRequest) {
    golden::Scene scene(120, 120, 1.f);
    SpriteOptions o;
    o.pixelsPerUnit = 64.f;
    std::string error;
    SpritePtr card = Sprite::Load(golden::Asset("card.svg"), o, &error);
    ASSERT_TRUE(card) << error;
    auto& r = scene.Root("Card").AddComponent<SpriteRenderer>();
    r.SetSprite(card);
    scene.Step(RenderSystem::kScaleRestFrames + 1);
    const float before = r.RasterFactor();
    scene.Camera().SetOrthographicSize(0.25f);
    scene.Step();
    EXPECT_EQ(r.RasterFactor(), before);
    const auto drawn = Renderer::Current().FramesDrawn();
    scene.Step(RenderSystem::kScaleRestFrames + 2);
    EXPECT_GT(r.RasterFactor(), before);
    EXPECT_GE(Renderer::Current().FramesDrawn(), drawn + RenderSystem::kScaleRestFrames);
}
