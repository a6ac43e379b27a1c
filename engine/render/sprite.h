#pragma once
// A sprite: a picture file (PNG or SVG), the part of it used, its pivot, how many of its
// pixels make one world unit, and a nine-slice border. Sizes are in the file's own
// pixels ("design pixels": for SVG the size its root element declares). Vector art is
// rasterised at the size it is drawn at, so it stays sharp on any screen; SpriteTexture
// picks and keeps the raster for one drawer.
//
// Content writes a sprite as a path, or as an object:
//   "art/key.svg"
//   { "file": "art/key.svg", "pixelsPerUnit": 100, "worldSize": [1.5, 1], "pivot": [0.5, 0],
//     "border": [8, 8, 8, 8], "rect": [0, 0, 64, 64], "rasterScale": 2 }
// `rect` is x, y, width, height from the picture's top-left corner; `border` is left,
// bottom, right, top; `worldSize` replaces pixelsPerUnit; `rasterScale` rasterises
// vector art that many times finer than its drawn size (for art that is zoomed into).

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const Border&) const = default;
};

struct SpriteOptions {
    float pixelsPerUnit = 100.f;
    bool hasWorldSize = false;
    Vec2 worldSize;
    Vec2 pivot{0.5f, 0.5f};
    Border border;
    bool hasRect = false;
    Rect rect;  // design pixels, from the top-left
    float rasterScale = 1.f;
};

class Sprite {
  public:
    // Reads the file's size (not its pixels); null and a reason when it cannot.
    static std::shared_ptr<const Sprite> Load(const std::string& absoluteFile, const SpriteOptions& options,
                                              std::string* error);
    // A sprite over an existing texture (generated pictures, text); never re-rasterised.
    static std::shared_ptr<const Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = 100.f,
                                                     Vec2 pivot = {0.5f, 0.5f});

    const std::string& File() const { return file_; }
    const std::string& Name() const { return name_; }
    bool IsVector() const { return vector_; }
    // The used part, in design pixels from the picture's top-left.
    const Rect& PixelRect() const { return rect_; }
    Vec2 PixelSize() const { return {rect_.width, rect_.height}; }
    // The whole picture in design pixels.
    Vec2 FileSize() const { return fileSize_; }
    Vec2 Pivot() const { return pivot_; }
    const Border& PixelBorder() const { return border_; }
    // World units per design pixel on each axis.
    Vec2 UnitsPerPixel() const { return unitsPerPixel_; }
    float PixelsPerUnit() const { return 1.f / unitsPerPixel_.x; }
    Vec2 WorldSize() const { return {rect_.width * unitsPerPixel_.x, rect_.height * unitsPerPixel_.y}; }
    // The sprite's rectangle in its own local units (pivot at the origin).
    Rect LocalBounds() const;
    float RasterScale() const { return rasterScale_; }
    const TexturePtr& FixedTexture() const { return fixed_; }

  private:
    Sprite() = default;
    std::string file_, name_;
    bool vector_ = false;
    Rect rect_;
    Vec2 fileSize_;
    Vec2 pivot_{0.5f, 0.5f};
    Border border_;
    Vec2 unitsPerPixel_{0.01f, 0.01f};
    float rasterScale_ = 1.f;
    TexturePtr fixed_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// The texture one drawer (a renderer, an image) uses for a sprite, chosen for the size
// it is drawn at. Vector art is rasterised in steps of about 1.41x, only when the drawn
// size leaves the band the current raster serves well, so zooming does not re-rasterise
// every frame. While the camera's scale moves (a pinch, a flight to a tip), a drawer may
// ask to hold: the raster it has is drawn scaled, with filtering, and the step the drawn
// size calls for is only remembered; the first resolve without holding makes that raster.
// A picture at rest therefore gets the very raster it would have had if every step had
// been rasterised on the way. Bitmaps always use their file's pixels.
class SpriteTexture {
  public:
    struct Resolved {
        Texture* texture = nullptr;
        Rect source;                 // texels of the sprite's rect inside the texture (top-left origin)
        float texelsPerPixel = 1.f;  // texture texels per design pixel
    };
    // screenPixelsPerDesignPixel: how large one design pixel is on screen now. `exact`
    // asks vector art for a raster within 2% of the drawn size: for drawing through
    // triangles, which the software renderer samples without filtering.
    // `hold` keeps the raster already held (never for `exact`, which needs its size).
    Resolved Resolve(const Sprite& sprite, float screenPixelsPerDesignPixel, TextureLook look,
                     bool exact = false, bool hold = false);
    void Reset() {
        texture_.reset();
        factor_ = wanted_ = 0.f;
    }
    // The factor of the raster drawn now.
    float CurrentFactor() const { return factor_; }
    // Whether the raster drawn is a held one that a resolve at rest will replace.
    bool HoldsStaleRaster() const { return texture_ && factor_ != wanted_; }

  private:
    TexturePtr texture_;
    const Sprite* sprite_ = nullptr;
    TextureLook look_ = TextureLook::Normal;
    float factor_ = 0.f;  // of texture_
    float wanted_ = 0.f;  // the step the drawn size calls for (factor_ unless holding)
};

// Largest raster a vector sprite may get on a side, whatever it is drawn at.
constexpr int kMaxRasterSide = 4096;

}  // namespace engine
