#pragma once
// Drawing textured rectangles, nine-slices and fills through any 2D affine mapping from a
// drawer's local units to output pixels. Axis-aligned and rotated rectangles go through
// SDL's copy calls (filtered on every renderer); skewed ones, fills and slices that need
// it through textured triangles.

#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"

namespace engine {

struct TexturedRect {
    SDL_Texture* texture = nullptr;  // null: a plain coloured rectangle
    Rect source;                     // texels, from the top-left
    Rect local;                      // local units, y up
    Color color;
    bool flipX = false, flipY = false;
};

void DrawTexturedRect(const DrawContext& ctx, const Affine2D& localToPixel, const TexturedRect& r);

// Nine pieces: `sourceBorder` in texels, `localBorder` in local units (shrunk together
// when the rectangle is smaller than the two borders).
void DrawNineSlice(const DrawContext& ctx, const Affine2D& localToPixel, const TexturedRect& r,
                   Border sourceBorder, Border localBorder);

enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };
// The part of the rectangle swept from `origin` by amount x 360 degrees around its centre.
void DrawRadialFill(const DrawContext& ctx, const Affine2D& localToPixel, const TexturedRect& r, float amount,
                    FillOrigin360 origin, bool clockwise);

// The polygon of a radial fill in unit-rectangle coordinates (0–1 on both axes), first
// point the centre: exposed for hit tests and tests of the geometry.
std::vector<Vec2> RadialFillPolygon(float amount, FillOrigin360 origin, bool clockwise);

// Whether a rectangle in local units would leave no pixel on the target: wholly outside
// it or its clip, or drawn fully transparent. Drawers ask before they fetch a raster, so a
// picture that is not shown is never rasterised. Never true while drawing a mask's shape.
bool LeavesNoPixel(const DrawContext& ctx, const Affine2D& localToPixel, const Rect& local, float alpha);

// Whether textured triangles are sampled without filtering here (the software renderer):
// drawers then ask for rasters that match the drawn size.
bool UnfilteredTriangles();

// Triangles with per-vertex colour (particles, fills). Positions in target pixels.
void DrawTriangles(const DrawContext& ctx, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);

}  // namespace engine
