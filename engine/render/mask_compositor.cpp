/*
 * Draws content only inside or only outside the union of a set of sprite masks. DrawMasked first
 * narrows the work to the visible area and the masks touching it, then takes the cheapest way that
 * fits: nothing or a plain draw, clip rectangles for a single screen-aligned mask, or a
 * composition. Composing renders content and mask shapes into two scratch textures of the area's
 * size and multiplies their alphas, through a custom blend mode where the renderer supports it and
 * otherwise pixel by pixel. The pixel result stays in the caller's cache and is reused while its
 * signature holds.
 */
#include "engine/render/mask_compositor.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"

namespace engine {
namespace {

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out) {
    return SDL_IntersectRect(&a, &b, out) == SDL_TRUE;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    // An empty first rectangle is the starting value of a running union and must not pull the
    // result towards 0, 0.
    if (a.w <= 0 || a.h <= 0) return b;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

void EnsureTarget(TexturePtr& t, int w, int h) {
    // A texture of the right size is kept with its old pixels, so it must be cleared before use.
    // If creation fails, t is left null and the caller has to check it.
    if (t && t->Width() == w && t->Height() == h) return;
    std::string error;
    t = Texture::Target(w, h, &error);
    if (!t) Log::Error("mask composition: " + error);
}

DrawContext Offset(const DrawContext& ctx, const SDL_Rect& area) {
    DrawContext sub = ctx;
    Affine2D shift;
    // Moves the area's corner to 0, 0: with area.x = 100, frame pixel 130 lands on column 30 of
    // the scratch texture.
    shift.tx = static_cast<float>(-area.x);
    shift.ty = static_cast<float>(-area.y);
    sub.worldToPixel = shift * ctx.worldToPixel;
    sub.width = area.w;
    sub.height = area.h;
    // The clip is in frame pixels and would be wrong after the shift; area already lies within it.
    // Alpha is reset because DrawComposed applies the group's alpha once to the finished picture.
    sub.hasClip = false;
    sub.alpha = 1.f;
    return sub;
}

// Restores the render target and clip of the frame after drawing into scratch targets.
struct TargetGuard {
    SDL_Renderer* sdl;
    SDL_Texture* target;
    bool hadClip;
    SDL_Rect clip{};
    explicit TargetGuard(SDL_Renderer* r)
        : sdl(r), target(SDL_GetRenderTarget(r)), hadClip(SDL_RenderIsClipEnabled(r)) {
        // Has to be read before the target is switched, while the frame's clip is still in force.
        if (hadClip) SDL_RenderGetClipRect(r, &clip);
    }
    ~TargetGuard() {
        // The target goes back first so that the clip is set on the frame and not on a scratch
        // texture.
        SDL_SetRenderTarget(sdl, target);
        SDL_RenderSetClipRect(sdl, hadClip ? &clip : nullptr);
    }
};

// Leaves t as the current target with no clip; the drawing that follows relies on that.
void ClearTarget(SDL_Renderer* sdl, SDL_Texture* t) {
    SDL_SetRenderTarget(sdl, t);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void DrawComposed(const DrawContext& ctx, SDL_Texture* t, const SDL_Rect& area) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, ToByte(ctx.alpha));
    SDL_RenderCopy(ctx.sdl, t, nullptr, &area);
}

void RenderContentAndShapes(const DrawContext& ctx, MaskableDrawer& drawer,
                            const std::vector<SpriteMask*>& masks, const SDL_Rect& area,
                            MaskedDrawCache& cache) {
    DrawContext sub = Offset(ctx, area);
    ClearTarget(ctx.sdl, cache.content->Sdl());
    sub.blend = SDL_BLENDMODE_NONE;  // the drawer's own alpha, not blended over black
    drawer.DrawContent(sub);
    ClearTarget(ctx.sdl, cache.shape->Sdl());
    sub.blend = SDL_BLENDMODE_BLEND;  // overlapping masks cover their union
    sub.forMask = true;
    for (SpriteMask* m : masks) m->DrawShape(sub);
}

// What RenderContentAndShapes does in a frame nobody sees: the same drawers asked in the
// same way, with no target to draw into.
void ResolveContentAndShapes(const DrawContext& ctx, MaskableDrawer& drawer,
                             const std::vector<SpriteMask*>& masks, const SDL_Rect& area) {
    DrawContext sub = Offset(ctx, area);
    sub.blend = SDL_BLENDMODE_NONE;
    drawer.DrawContent(sub);
    sub.blend = SDL_BLENDMODE_BLEND;
    sub.forMask = true;
    for (SpriteMask* m : masks) m->DrawShape(sub);
}

}  // namespace

void DrawMasked(DrawContext& ctx, MaskableDrawer& drawer, bool inside, const std::vector<SpriteMask*>& masks,
                MaskedDrawCache& cache) {
    SDL_Rect screen{0, 0, ctx.width, ctx.height};
    // If the clip misses the target, screen becomes empty and the next intersection ends the call.
    if (ctx.hasClip) Intersect(screen, ctx.clip, &screen);
    SDL_Rect area;
    if (!Intersect(drawer.PixelBounds(ctx), screen, &area)) return;
    std::vector<SpriteMask*> touching;
    SDL_Rect cover{0, 0, 0, 0};
    for (SpriteMask* m : masks) {
        SDL_Rect b = m->PixelBounds(ctx), hit;
        // Masks that miss the area drop out here, so they neither cost drawing nor enter the
        // signature.
        if (!Intersect(b, area, &hit)) continue;
        touching.push_back(m);
        cover = Union(cover, hit);
    }
    if (inside) {
        // With no mask in reach, inside shows nothing, while outside shows the content whole
        // through a plain draw.
        if (touching.empty()) return;
        // Nothing can show beyond the masks' joint bounds, so the scratch textures shrink to that
        // part.
        if (!Intersect(area, cover, &area)) return;
    } else if (touching.empty()) {
        drawer.DrawContent(ctx);
        return;
    }
    // One opaque screen-aligned rectangle: a clip (inside) or the four bands around it.
    if (touching.size() == 1 && touching[0]->IsScreenRectangle(ctx)) {
        ++MaskStats::Current().clipped;
        const SDL_Rect r = touching[0]->PixelBounds(ctx);
        const bool hadClip = ctx.hasClip;
        const SDL_Rect oldClip = ctx.clip;
        auto drawClipped = [&](SDL_Rect clip) {
            // Bands that are empty or off screen are skipped, so a mask reaching past the target's
            // edge needs no special case.
            if (!Intersect(clip, screen, &clip)) return;
            SDL_RenderSetClipRect(ctx.sdl, &clip);
            ctx.hasClip = true;
            ctx.clip = clip;
            drawer.DrawContent(ctx);
        };
        if (inside) {
            drawClipped(r);
        } else {
            // Above, below, left and right of r. For a 100 x 100 target and r at 20, 30 sized 40 x
            // 50, these are rows 0 to 30, rows 80 to 100, and between them columns 0 to 20 and 60
            // to 100. They never overlap, so translucent content is not blended twice.
            drawClipped({0, 0, ctx.width, r.y});
            drawClipped({0, r.y + r.h, ctx.width, ctx.height - (r.y + r.h)});
            drawClipped({0, r.y, r.x, r.h});
            drawClipped({r.x + r.w, r.y, ctx.width - (r.x + r.w), r.h});
        }
        // The caller's context was altered for the drawer, so both it and SDL's clip are put back.
        ctx.hasClip = hadClip;
        ctx.clip = oldClip;
        SDL_RenderSetClipRect(ctx.sdl, hadClip ? &oldClip : nullptr);
        return;
    }
    Renderer& renderer = Renderer::Current();
    // On this path no result is kept between frames, so an unseen frame only has to let the
    // drawers choose their pictures.
    if (ctx.dryRun && renderer.SupportsComposedBlending()) {
        ResolveContentAndShapes(ctx, drawer, touching, area);
        return;
    }
    EnsureTarget(cache.content, area.w, area.h);
    EnsureTarget(cache.shape, area.w, area.h);
    if (!cache.content || !cache.shape) return;

    if (renderer.SupportsComposedBlending()) {
        ++MaskStats::Current().gpuComposed;
        {
            // The guard's scope must close before DrawComposed, which draws to the frame's own
            // target.
            TargetGuard guard(ctx.sdl);
            RenderContentAndShapes(ctx, drawer, touching, area, cache);
            // content.alpha *= shape.alpha (inside) or (1 - shape.alpha) (outside).
            const SDL_BlendMode multiply = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                SDL_BLENDOPERATION_ADD);
            // The shape was drawn last, so its texture is still the target; it must stop being one
            // before it can be copied onto the content.
            SDL_SetRenderTarget(ctx.sdl, cache.content->Sdl());
            SDL_RenderSetClipRect(ctx.sdl, nullptr);
            SDL_SetTextureBlendMode(cache.shape->Sdl(), multiply);
            SDL_SetTextureColorMod(cache.shape->Sdl(), 255, 255, 255);
            SDL_SetTextureAlphaMod(cache.shape->Sdl(), 255);
            SDL_RenderCopy(ctx.sdl, cache.shape->Sdl(), nullptr, nullptr);
        }
        DrawComposed(ctx, cache.content->Sdl(), area);
        return;
    }

    // Gathers what the kept picture depends on. The group's alpha is applied in DrawComposed and
    // is not baked into the pixels.
    SignatureHash sig;
    sig.Add(area.x).Add(area.y).Add(area.w).Add(area.h).Add(inside).Add(drawer.ContentSignature(ctx));
    for (SpriteMask* m : touching) sig.Add(m->Signature(ctx));
    if (cache.result && cache.signature == sig.Value() && cache.area.w == area.w && cache.area.h == area.h) {
        if (ctx.dryRun) return;
        ++MaskStats::Current().cpuReused;
        DrawComposed(ctx, cache.result->Sdl(), area);
        return;
    }
    // Unseen: the pictures the composition would use are chosen, the kept result stays
    // as it is (the next seen frame composes afresh if its signature moved on).
    if (ctx.dryRun) {
        ResolveContentAndShapes(ctx, drawer, touching, area);
        return;
    }
    ++MaskStats::Current().cpuComposed;
    std::vector<std::uint32_t> content(static_cast<size_t>(area.w) * area.h), shape(content.size());
    {
        TargetGuard guard(ctx.sdl);
        RenderContentAndShapes(ctx, drawer, touching, area, cache);
        SDL_SetRenderTarget(ctx.sdl, cache.content->Sdl());
        // Rows are tightly packed at four bytes a pixel, with alpha in the top byte of each value,
        // which the shifts below depend on.
        SDL_RenderReadPixels(ctx.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, content.data(), area.w * 4);
        SDL_SetRenderTarget(ctx.sdl, cache.shape->Sdl());
        SDL_RenderReadPixels(ctx.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shape.data(), area.w * 4);
    }
    for (size_t i = 0; i < content.size(); ++i) {
        const std::uint32_t a = content[i] >> 24;
        if (!a) continue;
        std::uint32_t cov = shape[i] >> 24;
        if (!inside) cov = 255 - cov;
        // Adding 127 rounds to the nearest value: alpha 200 under coverage 128 gives 25727 / 255 =
        // 100. Full alpha under full coverage stays 255.
        const std::uint32_t out = (a * cov + 127) / 255;
        content[i] = (content[i] & 0x00FFFFFFu) | (out << 24);
    }
    if (!cache.result || cache.result->Width() != area.w || cache.result->Height() != area.h) {
        std::string error;
        cache.result = Texture::Streaming(area.w, area.h, &error);
        // Returning before the signature is stored leaves no result in the cache, so the next seen
        // frame tries again.
        if (!cache.result) {
            Log::Error("mask composition: " + error);
            return;
        }
    }
    SDL_UpdateTexture(cache.result->Sdl(), nullptr, content.data(), area.w * 4);
    // Recorded only once the new pixels have been handed to the texture, so that signature and
    // picture belong together.
    cache.signature = sig.Value();
    cache.area = area;
    DrawComposed(ctx, cache.result->Sdl(), area);
}

}  // namespace engine
