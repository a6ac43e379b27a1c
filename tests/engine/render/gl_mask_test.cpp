// Sprite masks on a hardware renderer (GL through SDL's offscreen driver): the same scenes
// as the software pictures, composed with blend modes instead of on the CPU. Runs as its
// own program because Mesa's GL keeps a little memory until exit (leak checks are off).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

// Runs a scene on the opened renderer and keeps a copy of each drawn frame for comparison. If
// opening fails, there is neither a camera nor a read-back pass, so ask UsesComposedBlending
// before building a scene. The pass holds this, so the object must stay where it was built.
class GlScene {
  public:
    GlScene(int w, int h) : runtime_(std::make_unique<FixedStepClock>()) {
        RendererOptions o;
        o.width = w;
        o.height = h;
        std::string error;
        open_ = Renderer::Current().Open(o, &error);
        if (!open_) return;
        Renderer::Current().SetClearColor({0.1f, 0.1f, 0.12f, 1.f});
        // The last pass reads the frame back before it is presented.
        Renderer::Current().AddDrawPass(1000, [this](SDL_Renderer* sdl) {
            int rw = 0, rh = 0;
            // The buffer follows the renderer's real output size, not the size asked for, so the
            // read cannot run past its end.
            SDL_GetRendererOutputSize(sdl, &rw, &rh);
            pixels_.assign(static_cast<size_t>(rw) * rh, 0);
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), rw * 4);
            w_ = rw;
            h_ = rh;
        });
        auto& cam = runtime_.GetScene().CreateRoot("Camera");
        cam.SetLocalPosition({0, 0, -10});
        // Half the view's height is 1 unit, so the view spans 2 units, and a 96 px frame has 48 px
        // per unit.
        cam.AddComponent<Camera>().SetOrthographicSize(1.f);
    }
    // False both when no renderer opened and when the one that opened cannot blend this way; the
    // test is skipped in either case.
    bool UsesComposedBlending() const { return open_ && Renderer::Current().SupportsComposedBlending(); }
    GameObject& Root(const std::string& n) { return runtime_.GetScene().CreateRoot(n); }
    void Step() { runtime_.Step(); }

    // Pixels of the frame against a software reference, allowing filtering differences.
    void ExpectLike(const std::string& reference) {
        SDL_Surface* loaded = IMG_Load((golden::SourceDir() + "/tests/golden/" + reference + ".png").c_str());
        // A fatal assertion leaves this method only; the calling test carries on.
        ASSERT_NE(loaded, nullptr);
        // The reference is brought to the same layout as the read-back frame, so equal shifts pick
        // equal channels.
        SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        // The loops below use the frame's size for both pictures, so a smaller reference would be
        // read past its end.
        ASSERT_EQ(ref->w, w_);
        ASSERT_EQ(ref->h, h_);
        int bad = 0;
        for (int y = 0; y < h_; ++y) {
            // Rows of the surface are pitch bytes apart and may be padded, while pixels_ is packed
            // tightly at w_ per row.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(ref->pixels) +
                                                                     y * ref->pitch);
            for (int x = 0; x < w_; ++x) {
                const std::uint32_t a = pixels_[static_cast<size_t>(y) * w_ + x], b = row[x];
                int worst = 0;
                // Blue, green and red are compared; alpha, at shift 24, is left out.
                for (int s : {0, 8, 16})
                    worst = std::max(worst, std::abs(golden::Channel(a, s) - golden::Channel(b, s)));
                // A pixel counts once, when its worst channel is off by more than 40 of 255.
                bad += worst > 40;
            }
        }
        SDL_FreeSurface(ref);
        // Up to 2% of the pixels may differ: 96 * 96 / 50 = 184 for these frames.
        EXPECT_LE(bad, w_ * h_ / 50) << reference << ": " << bad
                                     << " pixels differ from the software picture";
    }

  private:
    Runtime runtime_;
    bool open_ = false;
    // Filled by the draw pass during Step; empty before the first frame.
    std::vector<std::uint32_t> pixels_;
    int w_ = 0, h_ = 0;
};

// A higher ppu makes the sprite smaller in the world: 80 px at 40 per unit would span 2 units.
SpritePtr Load(const std::string& name, float ppu) {
    SpriteOptions o;
    o.pixelsPerUnit = ppu;
    return Sprite::Load(golden::Asset(name), o, nullptr);
}

TEST(GlMasks, InsideAndOutsideMasksMatchTheSoftwarePictures) {
    // The scene object lives inside the loop body, so the first runtime is gone before the second
    // is built.
    for (int scene = 0; scene < 2; ++scene) {
        GlScene s(96, 96);
        if (!s.UsesComposedBlending()) GTEST_SKIP() << "no GL renderer here";
        if (scene == 0) {
            auto& card = s.Root("Card").AddComponent<SpriteRenderer>();
            card.SetSprite(Load("card.svg", 40));
            card.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
            // This sprite sets no mask interaction and must come out whole although a mask is in
            // the scene.
            GameObject& u = s.Root("Unmasked");
            u.SetLocalPosition({-0.75f, 0.75f, 0});
            auto& ur = u.AddComponent<SpriteRenderer>();
            ur.SetSprite(Load("square.svg", 200));
            ur.SetColor({0.9f, 0.3f, 0.3f, 1});
            GameObject& m = s.Root("Mask");
            m.SetLocalPosition({0.25f, -0.1f, 0});
            m.AddComponent<SpriteMask>().SetSprite(Load("circle.svg", 50));
        } else {
            s.Root("Map").AddComponent<SpriteRenderer>().SetSprite(Load("card.svg", 32));
            auto& cover = s.Root("Cover").AddComponent<SpriteRenderer>();
            cover.SetSprite(Load("square.svg", 25));
            cover.SetSortingLayerName("Mask");
            cover.SetSortingOrder(10000);
            cover.SetColor({0, 0, 0, 0.75f});
            // The cover darkens the map by three quarters except where the circle lies.
            cover.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
            GameObject& hole = s.Root("Hole");
            hole.SetLocalPosition({0.3f, 0.3f, 0});
            auto& mask = hole.AddComponent<SpriteMask>();
            mask.SetSprite(Load("circle.svg", 80));
            mask.SetCustomRange(true);
            // The limits 9999 and 10001 bracket the cover's order of 10000 in the same layer, so
            // the mask applies to it.
            mask.SetBackLimit("Mask", 9999);
            mask.SetFrontLimit("Mask", 10001);
        }
        // The counter is shared and keeps running between scenes, so the change over one step is
        // checked, not the total.
        const auto before = MaskStats::Current().gpuComposed;
        s.Step();
        EXPECT_EQ(MaskStats::Current().gpuComposed, before + 1)
            << "composed with blend modes, not on the CPU";
        s.ExpectLike(scene == 0 ? "mask_inside_circle" : "mask_outside_circle");
    }
}

}  // namespace
