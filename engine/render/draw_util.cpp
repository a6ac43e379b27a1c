/*
 * Turns textured rectangles, nine-slices and radial fills into SDL draw calls. A nine-slice is
 * split into pieces for DrawTexturedRect, which uses SDL's rotated copy when the mapped edges stay
 * perpendicular and two triangles otherwise; a partial radial fill becomes a fan. Triangles end in
 * DrawTriangles, which cuts them to a band around the target first. DrawTexturedRect and
 * DrawRadialFill multiply in the context's alpha, while DrawTriangles takes vertex colours as
 * given, so its direct callers must have applied that alpha already.
 */
#include "engine/render/draw_util.h"
#include "engine/core/rect_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Blend mode and colour factors stay on the texture between draws, so they are set before each
// copy rather than assumed from the last one.
void PrepareTexture(SDL_Texture* t, const DrawContext& ctx, Color c) {
    SDL_SetTextureBlendMode(t, ctx.blend);
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, ToByte(c.a));
}

// A textured quad as two triangles: corners in pixels TL, TR, BR, BL and their texels.
void DrawQuadGeometry(const DrawContext& ctx, SDL_Texture* t, const Vec2 p[4], const Vec2 uv[4], Color c) {
    // The tint travels in the vertices; DrawTriangles resets the texture's own factors to full, so
    // it is not applied twice.
    const SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> v(4);
    for (int i = 0; i < 4; ++i) v[static_cast<size_t>(i)] = {{p[i].x, p[i].y}, col, {uv[i].x, uv[i].y}};
    DrawTriangles(ctx, t, v, {0, 1, 2, 0, 2, 3});
}

// The area triangles may reach: the target with a wide band around it. SDL's software
// renderer steps a triangle's bounding box in fixed point, and a vertex far outside the
// target (a particle flung away, a sprite zoomed past its window) overflows it and
// crashes; so triangles are kept inside this band.
struct GuardBand {
    float minX, minY, maxX, maxY;
};

GuardBand GuardBandOf(const DrawContext& ctx) {
    int w = ctx.width, h = ctx.height;
    // A context without a size falls back to what the renderer reports.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(ctx.sdl, &w, &h);
    // A 720 x 1280 target gives a band from -64 to 784 across and -64 to 1344 down.
    const float margin = 64.f;
    return {-margin, -margin, static_cast<float>(w) + margin, static_cast<float>(h) + margin};
}

// Clipping cannot mend such a vertex: an infinite distance would make the interpolation factor
// NaN.
bool Finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

// Comparisons with NaN are false, so a NaN position counts as outside and sends the triangles
// through KeepInsideBand, which drops the broken ones.
bool Inside(const SDL_Vertex& v, const GuardBand& g) {
    return v.position.x >= g.minX && v.position.x <= g.maxX && v.position.y >= g.minY &&
           v.position.y <= g.maxY;
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // Rounds to the nearest byte; with t between 0 and 1 the result stays between the two inputs
    // and cannot overflow.
    auto mixByte = [&](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(mix(x, y))); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
             mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// One edge of the band: signed distance of a vertex inside it (>= 0 inside).
using EdgeDistance = float (*)(const SDL_Vertex&, const GuardBand&);
constexpr EdgeDistance kEdges[4] = {
    [](const SDL_Vertex& v, const GuardBand& g) { return v.position.x - g.minX; },
    [](const SDL_Vertex& v, const GuardBand& g) { return g.maxX - v.position.x; },
    [](const SDL_Vertex& v, const GuardBand& g) { return v.position.y - g.minY; },
    [](const SDL_Vertex& v, const GuardBand& g) { return g.maxY - v.position.y; },
};

// The triangle cut to the band (Sutherland-Hodgman), its colours and texels carried along.
std::vector<SDL_Vertex> ClipToBand(std::vector<SDL_Vertex> poly, const GuardBand& g) {
    // Each pass cuts the polygon left by the previous one. A triangle stays convex throughout and
    // gains at most one vertex per edge, so at most seven come out.
    for (EdgeDistance distance : kEdges) {
        std::vector<SDL_Vertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            const float da = distance(a, g), db = distance(b, g);
            // The kept vertex goes in before the crossing point, which preserves the order around
            // the outline.
            if (da >= 0.f) out.push_back(a);
            // The two distances lie on different sides of the edge, so da - db is never zero. With
            // da = 30 and db = -10 the cut is at t = 0.75.
            if ((da >= 0.f) != (db >= 0.f)) out.push_back(Lerp(a, b, da / (da - db)));
        }
        poly = std::move(out);
        // Fewer than three points enclose no area: the triangle lies outside this edge.
        if (poly.size() < 3) return {};
    }
    return poly;
}

// Triangles that reach past the band are replaced by their clipped fans; the rest pass.
// Only the vertices the kept triangles use are given on.
void KeepInsideBand(const GuardBand& g, std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    std::vector<SDL_Vertex> keptVertices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::vector<SDL_Vertex> tri;
        for (size_t k = 0; k < 3; ++k) {
            // A negative index becomes a huge size_t here and fails the range check below, like
            // one past the end.
            const auto at = static_cast<size_t>(idx[i + k]);
            if (at < v.size()) tri.push_back(v[at]);
        }
        // One missing or non-finite corner drops the whole triangle; the others are still drawn.
        if (tri.size() < 3 || !std::all_of(tri.begin(), tri.end(), Finite)) continue;
        const auto poly = ClipToBand(std::move(tri), g);
        // The polygon is convex, so a fan from its first point covers it exactly: five points give
        // three triangles.
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            keptVertices.insert(keptVertices.end(), {poly[0], poly[k], poly[k + 1]});
    }
    // Vertices are no longer shared after clipping, so the index list is simply 0, 1, 2 and so on.
    v = std::move(keptVertices);
    idx.resize(v.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
}

Vec2 TextureSize(SDL_Texture* t) {
    // Starting from 1 x 1 keeps the texel divisions valid for a null texture.
    int w = 1, h = 1;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

}  // namespace

bool LeavesNoPixel(const DrawContext& ctx, const Affine2D& m, const Rect& local, float alpha) {
    // Without a known target size nothing can be ruled out, so the answer is to draw.
    if (ctx.forMask || ctx.width <= 0 || ctx.height <= 0) return false;
    // Only these two modes leave the target untouched at zero alpha; with SDL_BLENDMODE_NONE a
    // transparent picture still overwrites pixels.
    const bool blends = ctx.blend == SDL_BLENDMODE_BLEND || ctx.blend == SDL_BLENDMODE_ADD;
    if (blends && alpha * ctx.alpha <= 0.f) return true;
    // All four corners are mapped because a rotation can make any of them the extreme one. The
    // test uses their bounding box, so a rotated rectangle just off a corner may still be reported
    // as visible.
    const Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                       m.Apply({local.x, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y + local.height})};
    const PointExtent e = ExtentOfPoints(p);
    const float x0 = e.lo.x, y0 = e.lo.y, x1 = e.hi.x, y1 = e.hi.y;
    // A pixel of margin: filtering reaches half a texel past the rectangle's edge.
    float left = 0.f, top = 0.f, right = static_cast<float>(ctx.width),
          bottom = static_cast<float>(ctx.height);
    if (ctx.hasClip) {
        left = std::max(left, static_cast<float>(ctx.clip.x));
        top = std::max(top, static_cast<float>(ctx.clip.y));
        right = std::min(right, static_cast<float>(ctx.clip.x + ctx.clip.w));
        bottom = std::min(bottom, static_cast<float>(ctx.clip.y + ctx.clip.h));
    }
    return x1 < left - 1.f || x0 > right + 1.f || y1 < top - 1.f || y0 > bottom + 1.f;
}

void DrawTexturedRect(const DrawContext& ctx, const Affine2D& m, const TexturedRect& r) {
    if (ctx.dryRun) return;
    Color c = r.color;
    c.a *= ctx.alpha;
    // Only sizes of exactly zero are refused; a negative width or height passes as a mirrored
    // rectangle.
    if (c.a <= 0.f || r.local.width == 0.f || r.local.height == 0.f) return;
    const Rect& l = r.local;
    // Local y points up, so the top corners are at y + height. From here on, u runs along the top
    // edge and v down the left edge, both in pixels.
    const Vec2 tl = m.Apply({l.x, l.y + l.height}), tr = m.Apply({l.x + l.width, l.y + l.height});
    const Vec2 bl = m.Apply({l.x, l.y}), br = m.Apply({l.x + l.width, l.y});
    const Vec2 u = tr - tl, v = bl - tl;
    const float lu = u.Length(), lv = v.Length();
    if (lu < 1e-3f || lv < 1e-3f) return;
    Rect s = r.source;
    // The dot product is compared with the lengths' product, which makes this a test of the angle
    // whatever the size. Skewed rectangles and plain coloured ones go on to the triangles below.
    if (r.texture && std::fabs(Dot(u, v)) <= 1e-3f * lu * lv) {
        PrepareTexture(r.texture, ctx, c);
        // Both edges are rounded and the size is their difference, so neighbouring sources share
        // an edge: x 10.4 with width 5.2 becomes 10 to 16. At least one texel is kept.
        SDL_Rect src{
            static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
            std::max(1, static_cast<int>(std::lround(s.x + s.width)) - static_cast<int>(std::lround(s.x))),
            std::max(1, static_cast<int>(std::lround(s.y + s.height)) - static_cast<int>(std::lround(s.y)))};
        // SDL turns the destination about its centre when given no pivot, so dst is the unrotated
        // rectangle placed around the mapped centre.
        const Vec2 centre = tl + (u + v) * 0.5f;
        SDL_FRect dst{centre.x - lu * 0.5f, centre.y - lv * 0.5f, lu, lv};
        const double angle = std::atan2(u.y, u.x) * 180.0 / kPi;
        if (std::fabs(angle) < 1e-4) {
            // Whole-pixel edges: pieces that share an edge (nine-slices, rows of cells)
            // meet without a seam, since both round the same coordinate.
            const float x0 = std::round(dst.x), y0 = std::round(dst.y);
            const float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
            // A sliver whose edges round to the same pixel, such as 10.1 to 10.4, draws nothing.
            if (x1 <= x0 || y1 <= y0) return;
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
        // Rows going up on screen (a mirrored mapping) show the picture upside down.
        bool flipV = Cross(u, v) < 0.f;
        // A left-right mirror needs no case of its own: u then points left, giving an angle of 180
        // degrees, and the negative cross product sets flipV. A vertical flip turned by 180
        // degrees is a horizontal mirror.
        bool flipH = false;
        if (r.flipX) flipH = !flipH;
        if (r.flipY) flipV = !flipV;
        const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        const bool straight = std::fabs(angle) < 1e-4;
        SDL_RenderCopyExF(ctx.sdl, r.texture, &src, &dst, straight ? 0.0 : angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // SDL_RenderGeometry takes texture coordinates as fractions of the texture, so texels are
    // divided by its size. Flips swap the coordinates and leave the corners in place.
    const Vec2 ts = TextureSize(r.texture);
    float u0 = s.x / ts.x, u1 = (s.x + s.width) / ts.x, v0 = s.y / ts.y, v1 = (s.y + s.height) / ts.y;
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    const Vec2 p[4] = {tl, tr, br, bl};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    DrawQuadGeometry(ctx, r.texture, p, uv, c);
}

void DrawNineSlice(const DrawContext& ctx, const Affine2D& m, const TexturedRect& r, Border sb, Border lb) {
    if (ctx.dryRun) return;
    const Rect& l = r.local;
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    // Scaling both borders by one factor keeps their proportion: borders of 4 and 8 in a width of
    // 6 become 2 and 4, leaving no centre column.
    if (lb.left + lb.right > w && lb.left + lb.right > 0) {
        const float k = w / (lb.left + lb.right);
        lb.left *= k;
        lb.right *= k;
    }
    if (lb.bottom + lb.top > h && lb.bottom + lb.top > 0) {
        const float k = h / (lb.bottom + lb.top);
        lb.bottom *= k;
        lb.top *= k;
    }
    const float xs[4] = {l.x, l.x + lb.left, l.x + l.width - lb.right, l.x + l.width};
    const float ys[4] = {l.y, l.y + lb.bottom, l.y + l.height - lb.top, l.y + l.height};
    const Rect& s = r.source;
    const float sxs[4] = {s.x, s.x + sb.left, s.x + s.width - sb.right, s.x + s.width};
    // Source rows run from the top: the top local row uses the first source band.
    const float sys[4] = {s.y, s.y + sb.top, s.y + s.height - sb.bottom, s.y + s.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            TexturedRect piece = r;
            // The slices ignore the flips of r; flipping each piece by itself would mirror it in
            // place instead of mirroring the whole picture.
            piece.flipX = piece.flipY = false;
            piece.local = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Local rows count from the bottom and source rows from the top, so j = 0 takes source
            // band 2.
            const int sj = 2 - j;
            piece.source = {sxs[i], sys[sj], sxs[i + 1] - sxs[i], sys[sj + 1] - sys[sj]};
            if (piece.local.width <= 1e-6f || piece.local.height <= 1e-6f) continue;
            // An empty source band must be skipped here, since DrawTexturedRect would widen it to
            // one texel and smear that over the piece.
            if (piece.source.width <= 1e-6f || piece.source.height <= 1e-6f) continue;
            DrawTexturedRect(ctx, m, piece);
        }
    }
}

std::vector<Vec2> RadialFillPolygon(float amount, FillOrigin360 origin, bool clockwise) {
    std::vector<Vec2> out;
    amount = Clamp01(amount);
    if (amount <= 0.f) return out;
    // Indexed by the value of FillOrigin360, so the order must match that enum.
    static const float startAngles[4] = {-kPi / 2, 0.f, kPi / 2, kPi};  // bottom, right, top, left
    const float a0 = startAngles[static_cast<int>(origin)];
    // Angles grow anticlockwise because y is up in the unit rectangle; a clockwise sweep therefore
    // subtracts.
    const float sign = clockwise ? -1.f : 1.f;
    auto dirAt = [&](float sweep) {
        const float a = a0 + sign * sweep;
        return Vec2{std::cos(a), std::sin(a)};
    };
    auto boundary = [](Vec2 d) {
        // Stretches the direction until its larger component reaches half the side. Direction
        // (0.6, 0.8) gives t = 0.625 and the edge point (0.875, 1).
        const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
    };
    auto sweepOf = [&](Vec2 p) {
        const float a = std::atan2(p.y - 0.5f, p.x - 0.5f);
        // Measures how far the sweep must turn from the start to reach p, wrapped into 0 up to a
        // full turn so that corners can be compared with the end.
        float s = sign * (a - a0);
        while (s < 0) s += 2 * kPi;
        while (s >= 2 * kPi) s -= 2 * kPi;
        return s;
    };
    const float end = amount * 2 * kPi;
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const float s = sweepOf(c);
        // Corners on the start or end ray are left out, since the boundary points already stand
        // there. A clockwise quarter from the bottom keeps only (0, 0), giving centre, (0.5, 0),
        // (0, 0), (0, 0.5).
        if (s > 1e-5f && s < end - 1e-5f) corners.emplace_back(s, c);
    }
    // The corners were gathered in a fixed order; sorting by sweep makes the outline run around
    // the centre without crossing itself.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    out.push_back({0.5f, 0.5f});
    out.push_back(boundary(dirAt(0.f)));
    for (auto& [s, c] : corners) out.push_back(c);
    out.push_back(boundary(dirAt(end)));
    return out;
}

void DrawRadialFill(const DrawContext& ctx, const Affine2D& m, const TexturedRect& r, float amount,
                    FillOrigin360 origin, bool clockwise) {
    if (ctx.dryRun) return;
    // A full fill is an ordinary rectangle, so it takes the copy path where the mapping allows it.
    if (amount >= 1.f) {
        DrawTexturedRect(ctx, m, r);
        return;
    }
    Color c = r.color;
    c.a *= ctx.alpha;
    if (c.a <= 0.f) return;
    const std::vector<Vec2> poly = RadialFillPolygon(amount, origin, clockwise);
    // An amount of zero or less yields an empty polygon and ends here.
    if (poly.size() < 3) return;
    const Vec2 ts = TextureSize(r.texture);
    const Rect& l = r.local;
    const Rect& s = r.source;
    const SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> v;
    v.reserve(poly.size());
    for (Vec2 q : poly) {
        // Flips alter only the texel that is looked up; the swept shape stays where it is.
        float qu = r.flipX ? 1.f - q.x : q.x;
        float qv = r.flipY ? 1.f - q.y : q.y;
        const Vec2 p = m.Apply({l.x + q.x * l.width, l.y + q.y * l.height});
        // Source rows run downwards while q.y runs up, hence 1 - qv.
        v.push_back({{p.x, p.y}, col, {(s.x + qu * s.width) / ts.x, (s.y + (1.f - qv) * s.height) / ts.y}});
    }
    std::vector<int> idx;
    // Each outline point is visible from the centre, so a fan from point 0 works even when the
    // sweep exceeds half a turn and the shape is not convex.
    for (size_t i = 1; i + 1 < v.size(); ++i)
        idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    DrawTriangles(ctx, r.texture, v, idx);
}

bool UnfilteredTriangles() {
    Renderer* r = Renderer::Find();
    // With no renderer the answer is the same as for the software one.
    return !r || r->IsSoftware();
}

void DrawTriangles(const DrawContext& ctx, SDL_Texture* t, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices) {
    if (ctx.dryRun) return;
    if (vertices.empty() || indices.empty()) return;
    const GuardBand band = GuardBandOf(ctx);
    // The vertices are copied and clipped only if at least one lies outside the band; the usual
    // case passes the caller's arrays straight on.
    const bool inside =
        std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& q) { return Inside(q, band); });
    std::vector<SDL_Vertex> clippedVertices;
    std::vector<int> clippedIndices;
    if (!inside) {
        clippedVertices = vertices;
        clippedIndices = indices;
        KeepInsideBand(band, clippedVertices, clippedIndices);
        if (clippedIndices.empty()) return;
    }
    const auto& v = inside ? vertices : clippedVertices;
    const auto& idx = inside ? indices : clippedIndices;
    // A texture carries its own blend mode, while untextured triangles use the renderer's draw
    // blend mode.
    if (t) {
        SDL_SetTextureBlendMode(t, ctx.blend);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(ctx.sdl, ctx.blend);
    }
    SDL_RenderGeometry(ctx.sdl, t, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

}  // namespace engine
