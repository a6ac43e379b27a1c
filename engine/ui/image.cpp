/*
 * Draws a sprite or a plain colour into the object's rectangle. DrawGraphic fits the rectangle,
 * picks a texture for the size on the output, then takes one path: ring, nine-slice, radial fill,
 * or a single textured rectangle that a straight fill has cropped. The same sprite measures feed
 * the sizes reported to layout groups.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/render/draw_util.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// Layout units per sprite pixel: a sprite of 100 pixels per unit shows pixel for unit.
Vec2 UnitsPerPixel(const Sprite& s) {
    // A sprite of 50 pixels per unit gives 2, so each of its pixels covers two layout units.
    return {s.UnitsPerPixel().x * 100.f, s.UnitsPerPixel().y * 100.f};
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The resolved texture belongs to the previous sprite.
    texture_.Reset();
    // Layouts size themselves by the sprite's native size, so they must run again.
    RectTransform::Touch();
    Redraw();
}
void Image::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    Redraw();
}
void Image::SetFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    Redraw();
}
void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    Redraw();
}
void Image::SetFillClockwise(bool c) {
    if (c == fillClockwise_) return;
    fillClockwise_ = c;
    Redraw();
}
void Image::SetFillAmount(float a) {
    a = Clamp01(a);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    Redraw();
}
void Image::SetPreserveAspect(bool p) {
    if (p == preserveAspect_) return;
    preserveAspect_ = p;
    Redraw();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
    // The multiplier is used as a divisor, so zero and negative values are ignored.
    if (m == ppuMultiplier_ || m <= 0.f) return;
    ppuMultiplier_ = m;
    Redraw();
}

Vec2 Image::NativeSize() const {
    if (!sprite_) return {0, 0};
    const Vec2 upp = UnitsPerPixel(*sprite_);
    return {sprite_->PixelSize().x * upp.x, sprite_->PixelSize().y * upp.y};
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    const Vec2 size = NativeSize();
    GetRectTransform().SetSizeWithCurrentAnchors(0, size.x);
    GetRectTransform().SetSizeWithCurrentAnchors(1, size.y);
}

LayoutSizes Image::GetLayoutSizes(int axis) {
    if (!sprite_) return {0.f, 0.f, -1.f};
    if (type_ == Type::Sliced) {
        const Border& b = sprite_->PixelBorder();
        const Vec2 upp = UnitsPerPixel(*sprite_);
        // A sliced image can shrink until its borders meet: borders of 20 and 20 at one unit per
        // pixel with a multiplier of 2 give a minimum of 20.
        const float min = axis == 0 ? (b.left + b.right) * upp.x / ppuMultiplier_
                                    : (b.top + b.bottom) * upp.y / ppuMultiplier_;
        const Vec2 native = NativeSize();
        return {min, axis == 0 ? native.x : native.y, -1.f};
    }
    const Vec2 native = NativeSize();
    return {0.f, axis == 0 ? native.x : native.y, -1.f};
}

// Shrinks one side to keep the sprite's aspect and shares out the spare room by the pivot. A 200 x
// 100 sprite in a 100 x 100 rectangle has ratio 2 against 1, so its height becomes 50 and a pivot
// of 0.5 moves it up by 25. Sliced images keep the full rectangle, since their middle is meant to
// stretch.
engine::Rect Image::DrawnRect() {
    engine::Rect r = GetRectTransform().GetRect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const Vec2 size = sprite_->PixelSize();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    const Vec2 pivot = GetRectTransform().Pivot();
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::DrawGraphic(DrawContext& ctx) {
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    const engine::Rect local = DrawnRect();
    if (local.width == 0 || local.height == 0) return;
    TexturedRect r;
    r.local = local;
    r.color = DrawColor();
    if (LeavesNoPixel(ctx, m, local, r.color.a)) return;
    const Material* mat = GetMaterial().get();
    const bool ring = mat && mat->Look() == MaterialLook::Ring;
    const bool radial = ring || (type_ == Type::Filled && fillMethod_ == FillMethod::Radial360);
    float texelsPerPixel = 1.f;
    if (sprite_) {
        // The square root of the determinant is the mean scale of both axes, and its absolute
        // value allows for mirrored objects.
        const float pixelsPerLocal = std::sqrt(std::fabs(m.Determinant()));
        // Output pixels per sprite pixel: a sprite 100 pixels wide drawn over 200 units at half a
        // pixel per unit needs 1.
        float needed = pixelsPerLocal * local.width / std::max(1e-3f, sprite_->PixelSize().x);
        // Sliced borders keep their own scale however wide the rectangle is, so the width plays no
        // part here.
        if (type_ == Type::Sliced) needed = pixelsPerLocal * UnitsPerPixel(*sprite_).x / ppuMultiplier_;
        const bool partial = radial && (ring ? RingProgress(mat) : fillAmount_) < 1.f;
        const auto tex = texture_.Resolve(*sprite_, needed, mat ? mat->TexLook() : TextureLook::Normal,
                                          partial && UnfilteredTriangles());
        if (!tex.texture) return;
        r.texture = tex.texture->Sdl();
        r.source = tex.source;
        texelsPerPixel = tex.texelsPerPixel;
    }
    // The ring material comes before the image type, so slicing and fill settings have no effect
    // with it.
    if (ring) {
        DrawRadialFill(ctx, m, r, RingProgress(mat), FillOrigin360::Top, true);
        return;
    }
    if (type_ == Type::Sliced && sprite_ && !sprite_->PixelBorder().IsZero()) {
        const Border& b = sprite_->PixelBorder();
        const Vec2 upp = UnitsPerPixel(*sprite_);
        const float k = texelsPerPixel;
        // The border is given twice, as texels to cut from the texture and as layout units to
        // cover. A border of 10 with 2 texels per pixel, one unit per pixel and a multiplier of 2
        // cuts 20 texels and covers 5 units.
        DrawNineSlice(ctx, m, r, {b.left * k, b.bottom * k, b.right * k, b.top * k},
                      {b.left * upp.x / ppuMultiplier_, b.bottom * upp.y / ppuMultiplier_,
                       b.right * upp.x / ppuMultiplier_, b.top * upp.y / ppuMultiplier_});
        return;
    }
    if (type_ == Type::Filled) {
        const float a = fillAmount_;
        if (a <= 0.f) return;
        if (fillMethod_ == FillMethod::Radial360) {
            // Clamped before the cast so that any stored origin becomes one of the four sides.
            DrawRadialFill(ctx, m, r, a, static_cast<FillOrigin360>(std::clamp(fillOrigin_, 0, 3)),
                           fillClockwise_);
            return;
        }
        if (fillMethod_ == FillMethod::Horizontal) {
            const bool fromRight = fillOrigin_ == 1;
            // Rectangle and source are cropped by the same fraction, so the picture is uncovered
            // rather than squeezed. At 0.25 from the right, a width of 200 becomes 50 and starts
            // 150 further along.
            const float w = r.local.width * a, sw = r.source.width * a;
            if (fromRight) {
                r.local.x += r.local.width - w;
                r.source.x += r.source.width - sw;
            }
            r.local.width = w;
            r.source.width = sw;
        } else {
            const bool fromTop = fillOrigin_ == 1;
            const float h = r.local.height * a, sh = r.source.height * a;
            if (fromTop) {
                r.local.y += r.local.height - h;  // the top of the picture, whose texels come first
            } else {
                // Local y runs up while texture rows run down, so a fill from the bottom skips the
                // first rows: at 0.3 of 100 rows the source starts at row 70.
                r.source.y += r.source.height - sh;
            }
            r.local.height = h;
            r.source.height = sh;
        }
    }
    DrawTexturedRect(ctx, m, r);
}

}  // namespace engine::ui
