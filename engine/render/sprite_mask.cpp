/*
 * Keeps the runtime's list of enabled masks and answers what a mask covers, how its shape is
 * drawn, and whether its state has changed. Masks join the list in OnEnable and leave it in
 * OnDisable; SpriteRenderer::Draw reads it through Active, filters it with AppliesTo and passes
 * the remaining masks to DrawMasked. Bounds, rectangle test, shape and signature are all built
 * from the same matrix, worldToPixel times LocalToWorld, so they have to change together.
 */
#include "engine/render/sprite_mask.h"
#include "engine/core/rect_bounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/runtime.h"
#include "engine/render/draw_util.h"
#include "engine/render/mask_compositor.h"

namespace engine {
namespace {

struct MaskList {
    std::vector<SpriteMask*> enabled;
};

// Whether the sprite's part of its picture is fully opaque (decoded once per sprite).
bool IsSolid(const Sprite& sprite) {
    // Answers are kept by file and used rect, so sprites showing the same part of one picture
    // share a single decode.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::tuple<float, float, float, float>>, bool> known;
    const Rect& r = sprite.PixelRect();
    auto key = std::make_pair(sprite.File(), std::make_tuple(r.x, r.y, r.width, r.height));
    {
        // The lock is not held while decoding. Two threads may therefore decode the same picture,
        // but they store the same answer.
        std::lock_guard lock(mutex);
        if (auto it = known.find(key); it != known.end()) return it->second;
    }
    bool solid = false;
    // A sprite without a file counts as not solid, since there is nothing to decode.
    if (!sprite.File().empty()) {
        TextureKey k;
        k.file = sprite.File();
        if (sprite.IsVector()) {
            k.width = static_cast<int>(sprite.FileSize().x);
            k.height = static_cast<int>(sprite.FileSize().y);
        }
        std::string error;
        if (Surface s = DecodeImage(k, &error)) {
            solid = true;
            // DecodeImage returns ARGB8888, so the top byte of each value is alpha. The pitch is
            // in bytes, hence the division by 4 below.
            const auto* px = static_cast<const std::uint32_t*>(s->pixels);
            const float kx = s->w / sprite.FileSize().x, ky = s->h / sprite.FileSize().y;
            // Texels that the rect only partly covers are tested too: x 2.5 and width 4 at kx 1
            // give columns 2 to 6.
            const int x0 = static_cast<int>(std::floor(r.x * kx)),
                      x1 = static_cast<int>(std::ceil((r.x + r.width) * kx));
            const int y0 = static_cast<int>(std::floor(r.y * ky)),
                      y1 = static_cast<int>(std::ceil((r.y + r.height) * ky));
            for (int y = std::max(0, y0); solid && y < std::min(s->h, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x)
                    if ((px[y * (s->pitch / 4) + x] >> 24) != 0xFF) {
                        solid = false;
                        break;
                    }
        }
    }
    std::lock_guard lock(mutex);
    known[key] = solid;
    return solid;
}

}  // namespace

MaskStats& MaskStats::Current() {
    return Runtime::Current().Service<MaskStats>();
}

// The list is returned as a copy, so enabling or disabling masks does not disturb a caller's loop.
// The pointers do not own the masks.
std::vector<SpriteMask*> SpriteMask::Active() {
    if (!Runtime::HasCurrent()) return {};
    return Runtime::Current().Service<MaskList>().enabled;
}

void SpriteMask::OnEnable() {
    Runtime::Current().Service<MaskList>().enabled.push_back(this);
    Runtime::Current().RequestRedraw();
}

void SpriteMask::OnDisable() {
    std::erase(Runtime::Current().Service<MaskList>().enabled, this);
    Runtime::Current().RequestRedraw();
}

void SpriteMask::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The raster belongs to the old sprite, so the next DrawShape has to choose a new one.
    texture_.Reset();
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void SpriteMask::SetCustomRange(bool active) {
    if (active == customRange_) return;
    customRange_ = active;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void SpriteMask::SetFrontLimit(std::string layer, int order) {
    front_.SetName(std::move(layer));
    frontOrder_ = order;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void SpriteMask::SetBackLimit(std::string layer, int order) {
    back_.SetName(std::move(layer));
    backOrder_ = order;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

bool SpriteMask::AppliesTo(int layerIndex, int order) const {
    if (!customRange_) return true;
    // Pairs compare the layer first and the order second. With back (1, 5) and front (2, 0),
    // places (1, 6) and (2, 0) are masked, while (1, 5) and (2, 1) are not.
    const auto value = std::make_pair(layerIndex, order);
    const auto back = std::make_pair(back_.Index(), backOrder_);
    const auto front = std::make_pair(front_.Index(), frontOrder_);
    return back < value && value <= front;
}

SDL_Rect SpriteMask::PixelBounds(const DrawContext& ctx) const {
    if (!sprite_) return {0, 0, 0, 0};
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    const Rect l = sprite_->LocalBounds();
    const Vec2 p[4] = {m.Apply(l.Min()), m.Apply({l.x + l.width, l.y}), m.Apply({l.x, l.y + l.height}),
                       m.Apply(l.Max())};
    const PointExtent e = ExtentOfPoints(p);
    const float x0 = e.lo.x, y0 = e.lo.y, x1 = e.hi.x, y1 = e.hi.y;
    // Edges are rounded, not the width, so masks sharing an edge meet without a gap. Edges 10.4
    // and 20.6 become 10 and 21, a width of 11.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

bool SpriteMask::IsScreenRectangle(const DrawContext& ctx) const {
    if (!sprite_) return false;
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    const bool aligned = (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) ||
                         (std::fabs(m.a) < 1e-6f && std::fabs(m.d) < 1e-6f);
    // The matrix test comes first, so a mask that fails it never costs a decode.
    return aligned && IsSolid(*sprite_);
}

void SpriteMask::DrawShape(const DrawContext& ctx) {
    if (!sprite_) return;
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    // The root of the area factor gives one scale for both axes: 100 by 400 pixels per unit at
    // 0.01 units per design pixel gives 2.
    const float pixelScale =
        std::sqrt(std::fabs(m.Determinant()) * sprite_->UnitsPerPixel().x * sprite_->UnitsPerPixel().y);
    const SpriteTexture::Resolved tex = texture_.Resolve(*sprite_, pixelScale, TextureLook::Normal);
    if (!tex.texture) return;
    TexturedRect r;
    r.texture = tex.texture->Sdl();
    r.source = tex.source;
    r.local = sprite_->LocalBounds();
    DrawTexturedRect(ctx, m, r);
}

std::uint64_t SpriteMask::Signature(const DrawContext& ctx) const {
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    SignatureHash h;
    // The custom range is left out because it decides which renderers the mask applies to, not the
    // shape it draws.
    h.Add(sprite_.get()).Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty);
    return h.Value();
}

}  // namespace engine
