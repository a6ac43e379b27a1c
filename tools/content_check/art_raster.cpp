/*
 * Reduces pictures to alpha values and answers where a sprite renderer shows visible art in its
 * object's local frame. Rasters decodes a file on first request and keeps the result; VisibleAt
 * maps one local point to a raster pixel, and VisibleBounds calls it over a grid to find the
 * visible box. The PathIn functions turn objects and components into JSON paths for messages.
 */
#include "tools/content_check/art_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/file_layer.h"

namespace app {

using engine::GameObject;
using engine::Vec2;

// A file that can't be opened or decoded is cached too, with ok false and size 0, so it isn't
// tried again and At gives 0 everywhere. References stay valid as more files are added, because
// map nodes don't move.
const Raster& Rasters::Of(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    Raster r;
    engine::files::RwPtr in = engine::files::OpenRead(file, engine::files::kContentLimit, nullptr);
    if (SDL_Surface* s = in ? IMG_Load_RW(in.get(), 0) : nullptr) {
        // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the shift by 24 relies
        // on. Rows are stepped by pitch, since they may be padded beyond w pixels.
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
            r.w = c->w;
            r.h = c->h;
            r.alpha.resize(static_cast<size_t>(r.w * r.h));
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                    r.alpha[static_cast<size_t>(y * r.w + x)] = static_cast<std::uint8_t>(
                        static_cast<const Uint32*>(c->pixels)[y * c->pitch / 4 + x] >> 24);
            r.ok = true;
            SDL_FreeSurface(c);
        }
        SDL_FreeSurface(s);
    }
    return cache_[file] = std::move(r);
}

// Whether the picture of `renderer` is visible at a point of its object's local frame.
bool VisibleAt(const engine::SpriteRenderer& renderer, const Raster& raster, Vec2 local) {
    const auto& sprite = *renderer.GetSprite();
    // Flipping mirrors the picture about the local origin, so the point is mirrored back before
    // the unflipped sprite is sampled.
    if (renderer.FlipX()) local.x = -local.x;
    if (renderer.FlipY()) local.y = -local.y;
    const engine::Rect b = sprite.LocalBounds();
    const engine::Rect px = sprite.PixelRect();
    // Design pixels to raster pixels (the raster may be larger than the design size).
    const float sx = static_cast<float>(raster.w) / sprite.FileSize().x,
                sy = static_cast<float>(raster.h) / sprite.FileSize().y;
    // With b.x = -2 and b.width = 4, local.x = 1 gives u = 0.75; a pixel rect at 100, 40 wide,
    // then gives 130, or raster column 260 when sx is 2.
    const float u = (local.x - b.x) / b.width, v = (local.y - b.y) / b.height;  // 0..1, v upwards
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    const int x = static_cast<int>((px.x + u * px.width) * sx);
    // Raster rows run downwards while v runs upwards, hence 1 - v.
    const int y = static_cast<int>((px.y + (1.f - v) * px.height) * sy);
    return raster.At(x, y) >= kVisibleAlpha;
}

// The local bounds of the visible pixels of a renderer's picture.
engine::Rect VisibleBounds(const engine::SpriteRenderer& renderer, const Raster& raster) {
    const auto& sprite = *renderer.GetSprite();
    const engine::Rect b = sprite.LocalBounds();
    // The box starts inside out, so x1 < x0 still holds at the end if no sample was visible.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Samples lie 1/160 of the bounds apart, both edges included: a picture 3.2 units wide is
    // probed every 0.02, and thinner details can be missed.
    const int steps = 160;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const Vec2 p{b.x + b.width * static_cast<float>(i) / steps,
                         b.y + b.height * static_cast<float>(j) / steps};
            if (!VisibleAt(renderer, raster, p)) continue;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// "/children/3/children/0": where an object of a template sits in its file.
std::string PathIn(const GameObject& object, const GameObject& root) {
    std::string path;
    // Walks up from the object, putting each step in front; the root itself gives an empty path.
    for (const GameObject* o = &object; o && o != &root; o = o->Parent())
        path = "/children/" + std::to_string(o->SiblingIndex()) + path;
    return path;
}

std::string PathIn(const engine::Component& component, const GameObject& root) {
    const auto all = component.gameObject().GetComponents<engine::Component>();
    const auto it = std::find(all.begin(), all.end(), &component);
    return PathIn(component.gameObject(), root) + "/components/" + std::to_string(it - all.begin());
}

}  // namespace app
