/*
 * Draws one sprite, either directly or through the mask compositor. Draw goes straight to
 * DrawContent when no mask interaction is set; otherwise it collects the masks that apply and lets
 * DrawMasked work through the MaskableDrawer interface, with a cache kept by this renderer.
 * DrawContent resolves a raster for the present scale and then chooses a radial fill, a nine-slice
 * or a plain rectangle. Setters request a redraw only on a real change, and state that alters the
 * picture must also enter ContentSignature, or a masked drawing could be reused when it is out of
 * date.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/core/rect_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_util.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/sprite_mask.h"

namespace engine {
namespace {

// One scale stands for both axes: stretching by 2 and by 8 gives 4. The absolute value keeps
// mirrored matrices usable.
float Scale(const Affine2D& m) {
    return std::sqrt(std::fabs(m.Determinant()));
}

SDL_Rect BoundsOf(const Affine2D& m, const Rect& r) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    const PointExtent e = ExtentOfPoints(p);
    const float x0 = e.lo.x, y0 = e.lo.y, x1 = e.hi.x, y1 = e.hi.y;
    // The box is widened outward so that no touched pixel is missed: 10.2 to 20.7 becomes start 10
    // and width 12.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix + 1, static_cast<int>(std::ceil(y1)) - iy + 1};
}

}  // namespace

SpriteRenderer::SpriteRenderer() = default;
// Defined here because the unique_ptr to MaskedDrawCache needs the complete type, which the header
// only declares.
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    texture_.Reset();
    Redraw();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Redraw();
}

void SpriteRenderer::SetFlipX(bool flip) {
    if (flip == flipX_) return;
    flipX_ = flip;
    Redraw();
}

void SpriteRenderer::SetFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    Redraw();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode == drawMode_) return;
    drawMode_ = mode;
    Redraw();
}

void SpriteRenderer::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    Redraw();
}

void SpriteRenderer::SetMaskInteraction(SpriteMaskInteraction interaction) {
    if (interaction == maskInteraction_) return;
    maskInteraction_ = interaction;
    Redraw();
}

void SpriteRenderer::SetSharedMaterial(MaterialPtr material) {
    if (material == material_) return;
    material_ = std::move(material);
    // The new material is shared again, so the next MaterialInstance call clones it before anyone
    // changes its parameters.
    ownsMaterial_ = false;
    Redraw();
}

Material& SpriteRenderer::MaterialInstance() {
    // Only the first call clones; later calls return the same instance, so parameters set earlier
    // are kept.
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>(MaterialLook::Normal);
        ownsMaterial_ = true;
    }
    return *material_;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite_) return {};
    if (drawMode_ == SpriteDrawMode::Sliced) {
        // The pivot is a fraction of the size: size 4 by 2 with pivot (0.5, 0) puts the left edge
        // at -2 and the bottom at 0.
        const Vec2 p = sprite_->Pivot();
        return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
    }
    return sprite_->LocalBounds();
}

Rect SpriteRenderer::WorldBounds() const {
    return TransformedBounds(gameObject().LocalToWorld(), LocalBounds());
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite_) return;
    if (maskInteraction_ == SpriteMaskInteraction::None) {
        DrawContent(ctx);
        return;
    }
    std::vector<SpriteMask*> masks;
    const int layer = SortingLayerIndex(), order = SortingOrder();
    for (SpriteMask* m : SpriteMask::Active())
        if (m->AppliesTo(layer, order)) masks.push_back(m);
    // The cache is made on the first masked draw and then lives as long as the renderer, so work
    // can carry over between frames.
    if (!maskCache_) maskCache_ = std::make_unique<MaskedDrawCache>();
    DrawMasked(ctx, *this, maskInteraction_ == SpriteMaskInteraction::VisibleInsideMask, masks, *maskCache_);
}

SDL_Rect SpriteRenderer::PixelBounds(const DrawContext& ctx) {
    return BoundsOf(ctx.worldToPixel * gameObject().LocalToWorld(), LocalBounds());
}

void SpriteRenderer::DrawContent(DrawContext& ctx) {
    if (!sprite_) return;
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    // Leaving before Resolve means that a sprite skipped here asks for no raster.
    if (LeavesNoPixel(ctx, m, LocalBounds(), color_.a)) return;
    const float pixelScale = Scale(m) * std::sqrt(sprite_->UnitsPerPixel().x * sprite_->UnitsPerPixel().y);
    const Material* mat = material_.get();
    const TextureLook look = mat ? mat->TexLook() : TextureLook::Normal;
    // Only a partly filled ring may need the exact raster; a ring at full progress accepts the
    // usual steps.
    const bool ring = mat && mat->Look() == MaterialLook::Ring && RingProgress(mat) < 1.f;
    const SpriteTexture::Resolved tex =
        texture_.Resolve(*sprite_, pixelScale, look, ring && UnfilteredTriangles(), ctx.scaleMoving);
    if (!tex.texture) return;
    TexturedRect r;
    r.texture = tex.texture->Sdl();
    r.source = tex.source;
    r.local = LocalBounds();
    r.color = color_;
    r.flipX = flipX_;
    r.flipY = flipY_;
    // The ring is tested before slicing, so a sliced sprite with a ring material fills its whole
    // size without a nine-slice.
    if (mat && mat->Look() == MaterialLook::Ring) {
        DrawRadialFill(ctx, m, r, RingProgress(mat), FillOrigin360::Top, true);
        return;
    }
    if (drawMode_ == SpriteDrawMode::Sliced && !sprite_->PixelBorder().IsZero()) {
        const Border& b = sprite_->PixelBorder();
        const Vec2 upp = sprite_->UnitsPerPixel();
        const float k = tex.texelsPerPixel;
        // The border is given twice, in texels of the source and in local units of the target. A
        // border of 8 with 2 texels and 0.01 units per pixel gives 16 texels and 0.08 units, so
        // corners keep their size however large the sprite gets.
        DrawNineSlice(ctx, m, r, {b.left * k, b.bottom * k, b.right * k, b.top * k},
                      {b.left * upp.x, b.bottom * upp.y, b.right * upp.x, b.top * upp.y});
        return;
    }
    DrawTexturedRect(ctx, m, r);
}

std::uint64_t SpriteRenderer::ContentSignature(const DrawContext& ctx) {
    SignatureHash h;
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    h.Add(sprite_.get()).Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty);
    h.Add(color_.r).Add(color_.g).Add(color_.b).Add(color_.a).Add(flipX_).Add(flipY_).Add(drawMode_);
    h.Add(size_.x).Add(size_.y).Add(material_.get());
    // A held raster is replaced by the sharp one without the matrix changing.
    h.Add(ctx.scaleMoving).Add(texture_.CurrentFactor());
    // The material's address stays the same when its parameters change, so its version is added as
    // well.
    if (material_) h.Add(material_->Version());
    return h.Value();
}

}  // namespace engine
