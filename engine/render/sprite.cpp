/*
 * Describes a picture as a sprite and picks the texture to draw it from. Load checks the options
 * against the file's size without fetching a texture; SpriteTexture::Resolve fetches one through
 * the cache when a drawer needs it. Vector pictures are rasterised at a factor that follows the
 * drawn scale in steps, so small scale changes reuse the same raster.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

std::shared_ptr<const Sprite> Sprite::Load(const std::string& file, const SpriteOptions& o,
                                           std::string* error) {
    ImageInfo info;
    if (!ProbeImage(file, &info, error)) return nullptr;
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->file_ = file;
    s->name_ = std::filesystem::path(file).stem().string();
    s->vector_ = info.vector;
    s->fileSize_ = {static_cast<float>(info.width), static_cast<float>(info.height)};
    s->rect_ = o.hasRect ? o.rect : Rect{0, 0, s->fileSize_.x, s->fileSize_.y};
    // The 0.01 pixel of slack lets a rect that touches the edge pass despite float rounding.
    if (s->rect_.width <= 0 || s->rect_.height <= 0 || s->rect_.x < 0 || s->rect_.y < 0 ||
        s->rect_.x + s->rect_.width > s->fileSize_.x + 0.01f ||
        s->rect_.y + s->rect_.height > s->fileSize_.y + 0.01f) {
        if (error)
            *error = "the sprite's rect lies outside the picture (" + std::to_string(info.width) + " x " +
                     std::to_string(info.height) + " pixels)";
        return nullptr;
    }
    if (o.hasWorldSize) {
        if (o.worldSize.x <= 0 || o.worldSize.y <= 0) {
            if (error) *error = "worldSize must be positive";
            return nullptr;
        }
        // Each axis has its own scale, so the picture may be stretched: a 200 x 50 rect with a
        // world size of 2 x 1 gives 0.01 and 0.02 units per pixel.
        s->unitsPerPixel_ = {o.worldSize.x / s->rect_.width, o.worldSize.y / s->rect_.height};
    } else {
        if (o.pixelsPerUnit <= 0) {
            if (error) *error = "pixelsPerUnit must be positive";
            return nullptr;
        }
        s->unitsPerPixel_ = {1.f / o.pixelsPerUnit, 1.f / o.pixelsPerUnit};
    }
    const Border& b = o.border;
    if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0 || b.left + b.right > s->rect_.width + 0.01f ||
        b.top + b.bottom > s->rect_.height + 0.01f) {
        if (error) *error = "the border is larger than the sprite";
        return nullptr;
    }
    if (o.rasterScale <= 0 || o.rasterScale > 16) {
        if (error) *error = "rasterScale must be above 0 and at most 16";
        return nullptr;
    }
    s->pivot_ = o.pivot;
    s->border_ = b;
    s->rasterScale_ = o.rasterScale;
    return s;
}

// A null texture gives a sprite of zero size with no fixed texture.
std::shared_ptr<const Sprite> Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    const float w = texture ? static_cast<float>(texture->Width()) : 0.f;
    const float h = texture ? static_cast<float>(texture->Height()) : 0.f;
    s->name_ = "generated";
    s->fileSize_ = {w, h};
    s->rect_ = {0, 0, w, h};
    s->pivot_ = pivot;
    s->unitsPerPixel_ = {1.f / pixelsPerUnit, 1.f / pixelsPerUnit};
    s->fixed_ = std::move(texture);
    return s;
}

Rect Sprite::LocalBounds() const {
    const Vec2 size = WorldSize();
    // The local origin lies at the pivot, a fraction of the size: pivot (0.5, 0.5) and size 2 x 1
    // give a rect from (-1, -0.5).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

SpriteTexture::Resolved SpriteTexture::Resolve(const Sprite& sprite, float needed, TextureLook look,
                                               bool exact, bool hold) {
    Resolved r;
    // A generated sprite has one texture at one size, so scale, look and holding do not matter and
    // the cache is not asked.
    if (sprite.FixedTexture()) {
        r.texture = sprite.FixedTexture().get();
        r.source = sprite.PixelRect();
        return r;
    }
    if (&sprite != sprite_ || look != look_) {
        // Dropped at once, so that holding can never show the previous sprite's or look's raster.
        texture_.reset();
        sprite_ = &sprite;
        look_ = look;
        factor_ = wanted_ = 0.f;
    }
    float factor = 1.f;
    if (sprite.IsVector()) {
        needed = std::max(needed, 1e-3f) * sprite.RasterScale();
        // Caps the factor so that the longer side of the raster stays within kMaxRasterSide.
        const float largest =
            static_cast<float>(kMaxRasterSide) / std::max(sprite.FileSize().x, sprite.FileSize().y);
        // Keep the current step while it is at least as fine as needed and not more
        // than two steps finer; otherwise move to the smallest step that is fine enough.
        const bool hasStep = wanted_ > 0.f;
        if (exact) {
            // Exact mode follows the scale itself but ignores changes within 2%: at a target of
            // 1.5, a kept 1.48 stays and 1.46 is replaced.
            const float target = std::min(needed, largest);
            factor = (hasStep && std::fabs(wanted_ - target) <= 0.02f * target) ? wanted_ : target;
        } else if (hasStep && wanted_ >= std::min(needed, largest) * 0.999f && wanted_ <= needed * 2.01f) {
            factor = wanted_;
        } else {
            const float step = std::sqrt(2.f);
            // Steps are powers of the square root of 2. A need of 1.5 gives about 1.17, rounded up
            // to k = 2 and factor 2; that is kept when the need drops to 1.1, but at 0.9 it
            // becomes 1. The small subtraction stops rounding noise from pushing an exact step up
            // to the next one.
            const float k = std::ceil(std::log(needed) / std::log(step) - 1e-4f);
            factor = std::min(std::pow(step, k), largest);
        }
    }
    // factor_ is what the texture was made for, wanted_ the step now chosen. They differ while
    // holding, so the first call without hold fetches the new raster.
    if (texture_ && (factor == factor_ || (hold && !exact))) {
        wanted_ = factor;  // when holding, the held raster is drawn until the scale rests
    } else {
        TextureKey key;
        key.file = sprite.File();
        key.look = look;
        if (sprite.IsVector()) {
            // A thin picture at a small factor could round to 0, as 3 pixels at 0.1 would, so each
            // side is at least 1.
            key.width = std::max(1, static_cast<int>(std::lround(sprite.FileSize().x * factor)));
            key.height = std::max(1, static_cast<int>(std::lround(sprite.FileSize().y * factor)));
        }
        TexturePtr t = TextureCache::Current().Get(key);
        if (t) {
            texture_ = std::move(t);
            factor_ = wanted_ = factor;
        } else {
            // A failed fetch keeps the old texture, if there is one, and steps back to its factor,
            // so a later call tries again.
            wanted_ = factor_;
        }
    }
    if (!texture_) return r;
    // Taken from the texture's real size, not from the factor, because its sides were rounded. A
    // 100 pixel wide file with a 150 wide texture gives 1.5, so a rect at x 20 and 40 wide reads
    // from 30, 60 wide.
    const float tx = texture_->Width() / sprite.FileSize().x;
    const float ty = texture_->Height() / sprite.FileSize().y;
    const Rect& pr = sprite.PixelRect();
    r.texture = texture_.get();
    r.source = {pr.x * tx, pr.y * ty, pr.width * tx, pr.height * ty};
    r.texelsPerPixel = tx;
    return r;
}

}  // namespace engine
