#pragma once
// Golden-image checks: a scene rendered headless is compared with a committed PNG under
// tests/golden/ with a per-pixel tolerance. On a mismatch the actual picture and a diff
// (mismatching pixels in red over a faded copy) are written next to the build, and the
// failure message says where. SLEUTH_UPDATE_GOLDEN=1 rewrites the references instead.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace golden {

inline std::string SourceDir() {
    const char* dir = std::getenv("SLEUTH_SOURCE_DIR");
    return dir ? dir : ".";
}
inline std::string Asset(const std::string& name) {
    return SourceDir() + "/tests/golden/assets/" + name;
}

// A runtime with a headless renderer of the given size and a main camera at the origin.
class Scene {
  public:
    Scene(int width, int height, float orthoSize = 1.f)
        : runtime_(std::make_unique<engine::FixedStepClock>(1.0 / 60.0)) {
        engine::RendererOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        std::string error;
        opened_ = engine::Renderer::Current().Open(o, &error);
        EXPECT_TRUE(opened_) << error;
        engine::Renderer::Current().SetClearColor({0.1f, 0.1f, 0.12f, 1.f});
        auto& cam = runtime_.GetScene().CreateRoot("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(orthoSize);
    }
    engine::Runtime& Runtime() { return runtime_; }
    engine::Camera& Camera() { return *camera_; }
    engine::GameObject& Root(const std::string& name) { return runtime_.GetScene().CreateRoot(name); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime_.Step();
            static_cast<engine::FixedStepClock&>(runtime_.Clock()).Advance();
        }
    }
    std::vector<std::uint32_t> Pixels(int* w, int* h) {
        std::vector<std::uint32_t> px;
        engine::Renderer::Current().ReadPixels(px, w, h);
        return px;
    }
    // ARGB of the pixel at (x, y), rows from the top.
    std::uint32_t PixelAt(int x, int y) {
        int w = 0, h = 0;
        auto px = Pixels(&w, &h);
        return (x >= 0 && y >= 0 && x < w && y < h) ? px[static_cast<size_t>(y) * w + x] : 0u;
    }

  private:
    engine::Runtime runtime_;
    engine::Camera* camera_ = nullptr;
    bool opened_ = false;
};

inline int Channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

inline bool SavePng(const std::vector<std::uint32_t>& px, int w, int h, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Compares the current frame with tests/golden/<name>.png. A pixel matches when every
// channel is within `tolerance`; up to `allowedMismatches` pixels may differ (edge
// anti-aliasing of vector art is not bit-exact between library builds).
inline void ExpectFrameMatches(Scene& scene, const std::string& name, int tolerance = 8,
                               int allowedMismatches = 4) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> actual = scene.Pixels(&w, &h);
    ASSERT_FALSE(actual.empty());
    const std::string reference = SourceDir() + "/tests/golden/" + name + ".png";
    if (std::getenv("SLEUTH_UPDATE_GOLDEN")) {
        ASSERT_TRUE(SavePng(actual, w, h, reference)) << "cannot write " << reference;
        return;
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << "no reference picture " << reference
                               << " (run with SLEUTH_UPDATE_GOLDEN=1 to make it, then look at it)";
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(ref->w, w);
    ASSERT_EQ(ref->h, h);
    std::vector<std::uint32_t> diff(actual.size());
    int mismatches = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(ref->pixels) + y * ref->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = actual[static_cast<size_t>(y) * w + x], b = row[x];
            int worst = 0;
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
            const bool bad = worst > tolerance;
            if (bad && firstX < 0) {
                firstX = x;
                firstY = y;
            }
            mismatches += bad;
            const std::uint32_t faded =
                0xFF000000u | ((Channel(b, 16) / 3) << 16) | ((Channel(b, 8) / 3) << 8) | (Channel(b, 0) / 3);
            diff[static_cast<size_t>(y) * w + x] = bad ? 0xFFFF0000u : faded;
        }
    }
    SDL_FreeSurface(ref);
    if (mismatches > allowedMismatches) {
        std::filesystem::create_directories("golden-out");
        const std::string actualPath =
            std::filesystem::absolute("golden-out/" + name + ".actual.png").string();
        const std::string diffPath = std::filesystem::absolute("golden-out/" + name + ".diff.png").string();
        SavePng(actual, w, h, actualPath);
        SavePng(diff, w, h, diffPath);
        ADD_FAILURE() << name << ": " << mismatches << " pixels differ from " << reference << " (first at "
                      << firstX << ", " << firstY << "); actual picture: " << actualPath
                      << ", differences: " << diffPath;
    }
}

}  // namespace golden
