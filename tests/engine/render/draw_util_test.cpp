// Triangles reaching far past the target (a particle flung away, a sprite zoomed far past
// its window) are cut to a band around it: the software renderer overflows on them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/draw_util.h"

using namespace engine;

namespace {

// The renderer draws into the surface's memory. It is therefore created after the surface, which
// the order of the members ensures, and destroyed before it.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Uint32 Pixel(int x, int y) const {
        // pitch counts bytes and may include padding; dividing by 4 turns it into 32-bit pixels.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    DrawContext Context() const {
        DrawContext c;
        c.sdl = sdl;
        c.width = 64;
        c.height = 64;
        return c;
    }
};

// An opaque red corner, which reads back as 0xFFFF0000 in the ARGB surface.
SDL_Vertex At(float x, float y) {
    return {{x, y}, {255, 0, 0, 255}, {0, 0}};
}

TEST(DrawTriangles, ATriangleReachingFarOutsideIsCutAndItsVisiblePartDrawn) {
    SoftwareTarget target;
    ASSERT_TRUE(target.sdl);
    // The first triangle has its base on the top edge and rises away from the target, so nothing
    // lands on the centre. In the last, (32, 32) lies on the edge between the two valid corners,
    // yet it must stay unpainted.
    const struct {
        const char* name;
        std::vector<SDL_Vertex> vertices;
        bool coversCentre;
    } cases[] = {
        {"one far corner", {At(0, 0), At(64, 0), At(30844.9f, -86599.1f)}, false},
        {"covers the target, corners far away", {At(-90000, -90000), At(90000, -90000), At(0, 90000)}, true},
        {"wholly beyond the band", {At(50000, 50000), At(60000, 50000), At(50000, 60000)}, false},
        {"a corner that is not a number", {At(0, 0), At(64, 64), At(NAN, 3)}, false},
    };
    for (const auto& c : cases) {
        // Clearing for each case keeps red left by an earlier one from counting as a hit.
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target.sdl);
        DrawTriangles(target.Context(), nullptr, c.vertices, {0, 1, 2});
        // SDL queues draw commands; the flush carries them out before the surface is read.
        SDL_RenderFlush(target.sdl);
        EXPECT_EQ(target.Pixel(32, 32) == 0xFFFF0000u, c.coversCentre) << c.name;
    }
}

TEST(DrawTriangles, TrianglesInsideTheBandAreDrawnAsGiven) {
    SoftwareTarget target;
    // The two triangles share the diagonal from (64, 0) to (0, 64). (10, 10) lies in the first and
    // (60, 60) in the second, so both must be drawn.
    DrawTriangles(target.Context(), nullptr, {At(0, 0), At(64, 0), At(0, 64), At(64, 64)},
                  {0, 1, 2, 1, 3, 2});
    SDL_RenderFlush(target.sdl);
    EXPECT_EQ(target.Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(60, 60), 0xFFFF0000u);
}

}  // namespace
