// The renderer's frame policy: a headless run that only plays the game draws a frame only
// when a picture of it is asked for; the other frames run dry (drawers choose their
// rasters, no pixel is put), so the picture has the pixels of a run that drew every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

// A runtime with a headless renderer whose one draw pass paints a square that moves one
// pixel right every frame (so every frame has something new to show).
class MovingSquare {
  public:
    explicit MovingSquare(bool drawOnlyWhenAsked) : runtime_(std::make_unique<FixedStepClock>(1.0 / 60.0)) {
        RendererOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 32;
        o.drawOnlyWhenAsked = drawOnlyWhenAsked;
        std::string error;
        EXPECT_TRUE(Renderer::Current().Open(o, &error)) << error;
        Renderer::Current().AddDrawPass(10, [this](SDL_Renderer* sdl) {
            if (Renderer::Current().IsDryFrame()) {
                ++dryRuns_;
                return;
            }
            ++passRuns_;
            SDL_SetRenderDrawColor(sdl, 240, 200, 40, 255);
            const SDL_Rect r{x_, 8, 12, 12};
            SDL_RenderFillRect(sdl, &r);
        });
        runtime_.AddHook(Phase::Update, 10, [this] {
            x_ = static_cast<int>(Time::FrameCount()) % 50;
            Runtime::Current().RequestRedraw();
        });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime_.Step();
            static_cast<FixedStepClock&>(runtime_.Clock()).Advance();
        }
    }
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(Renderer::Current().ReadPixels(px, &w, &h));
        return px;
    }
    int PassRuns() const { return passRuns_; }
    int DryRuns() const { return dryRuns_; }

  private:
    Runtime runtime_;
    int x_ = 0;
    int passRuns_ = 0;
    int dryRuns_ = 0;
};

std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("sleuth-renderer-") + std::to_string(::getpid()) + "-" + name + ".png"))
        .string();
}

TEST(RendererFrames, AHeadlessPlayRunAdvancesWithoutDrawing) {
    MovingSquare run(true);
    run.Step(30);
    EXPECT_EQ(run.PassRuns(), 0);
    EXPECT_EQ(run.DryRuns(), 30) << "every frame's passes ran dry";
    EXPECT_EQ(Renderer::Current().FramesDrawn(), 0u);
    EXPECT_EQ(Renderer::Current().FramesSkipped(), 30u);
    EXPECT_FALSE(Renderer::Current().IsDryFrame()) << "only while the passes run";
    const auto px = run.Pixels();
    EXPECT_EQ(std::count(px.begin(), px.end(), 0xFFF0C828u), 0) << "no pixel was put";
}

TEST(RendererFrames, AScreenshotDrawsExactlyTheFrameItAsksFor) {
    const std::string path = TempPng("asked");
    MovingSquare run(true);
    run.Step(5);
    bool saved = false;
    Renderer::Current().RequestScreenshot(path, [&](bool ok, const std::string&) { saved = ok; });
    run.Step(1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(run.PassRuns(), 1);
    EXPECT_EQ(Renderer::Current().FramesDrawn(), 1u);
    run.Step(5);
    EXPECT_EQ(run.PassRuns(), 1) << "after the picture, frames are skipped again";
    std::filesystem::remove(path);
}

TEST(RendererFrames, TheAskedFrameHasThePixelsOfARunThatDrewEveryFrame) {
    std::vector<std::uint32_t> everyFrame, onlyAsked;
    {
        MovingSquare run(false);
        run.Step(37);
        EXPECT_EQ(run.PassRuns(), 37);
        everyFrame = run.Pixels();
    }
    {
        const std::string path = TempPng("same");
        MovingSquare run(true);
        run.Step(36);
        Renderer::Current().RequestScreenshot(path);
        run.Step(1);
        EXPECT_EQ(run.PassRuns(), 1);
        onlyAsked = run.Pixels();
        std::filesystem::remove(path);
    }
    ASSERT_EQ(everyFrame.size(), onlyAsked.size());
    EXPECT_TRUE(everyFrame == onlyAsked);
    // The square was drawn at all (the comparison is not of two empty targets).
    EXPECT_NE(std::count(onlyAsked.begin(), onlyAsked.end(), 0xFFF0C828u), 0);
}

// A vector picture that shrinks keeps the finer raster it had (within two steps), so its
// pixels depend on the sizes it was drawn at before. The dry frames carry that on.
std::vector<std::uint32_t> ShrinkingStar(bool drawOnlyWhenAsked, float* heldFactor) {
    golden::Scene scene(128, 128);
    Renderer::Current().SetDrawOnlyWhenAsked(drawOnlyWhenAsked);
    std::string error;
    SpritePtr star = Sprite::Load(golden::Asset("star.svg"), {}, &error);
    EXPECT_TRUE(star) << error;
    auto& object = scene.Root("Star");
    auto& drawer = object.AddComponent<SpriteRenderer>();
    drawer.SetSprite(star);
    // 64 pixels per unit, 100 design pixels per unit: 0.64 screen pixels per design pixel
    // at scale 1. From 3.0 down to 2.1 screen pixels per design pixel.
    for (int i = 0; i <= 20; ++i) {
        const float s = (3.0f - 0.045f * static_cast<float>(i)) / 0.64f;
        object.SetLocalScale({s, s, 1.f});
        scene.Step(1);
    }
    const std::string path = TempPng(drawOnlyWhenAsked ? "star-asked" : "star-every");
    Renderer::Current().RequestScreenshot(path);
    scene.Step(1);
    std::filesystem::remove(path);
    *heldFactor = drawer.RasterFactor();
    int w = 0, h = 0;
    return scene.Pixels(&w, &h);
}

TEST(RendererFrames, RastersChosenInUnseenFramesAreThoseOfDrawnOnes) {
    float everyFactor = 0.f, askedFactor = 0.f;
    const auto every = ShrinkingStar(false, &everyFactor);
    const auto asked = ShrinkingStar(true, &askedFactor);
    EXPECT_FLOAT_EQ(askedFactor, everyFactor);
    // The test means something: a picture seen only at the last size gets a coarser raster.
    SpriteTexture fresh;
    std::string error;
    SpritePtr star = Sprite::Load(golden::Asset("star.svg"), {}, &error);
    {
        golden::Scene scene(16, 16);
        fresh.Resolve(*star, 2.1f, TextureLook::Normal);
        EXPECT_LT(fresh.CurrentFactor(), everyFactor);
        fresh.Reset();
    }
    ASSERT_EQ(every.size(), asked.size());
    EXPECT_TRUE(every == asked);
}

}  // namespace
