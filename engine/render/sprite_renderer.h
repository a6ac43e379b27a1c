#pragma once
// Draws a sprite at its object's transform: tinted, flipped, simple or nine-sliced to a
// size, through a material, and optionally only inside or only outside the sprite masks
// that apply to its sorting place.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

struct MaskedDrawCache;

// Something the mask compositor can draw inside or outside masks.
class MaskableDrawer {
  public:
    virtual ~MaskableDrawer() = default;
    // Output pixels (SDL rows) the drawing may touch, for the context given.
    virtual SDL_Rect PixelBounds(const DrawContext& ctx) = 0;
    virtual void DrawContent(DrawContext& ctx) = 0;
    // Changes whenever what DrawContent would draw in this context changes.
    virtual std::uint64_t ContentSignature(const DrawContext& ctx) = 0;
};

class SpriteRenderer : public Renderable, public MaskableDrawer {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // World size of a sliced sprite (simple sprites take the sprite's own size).
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction);

    // The shared material (null draws the normal look).
    const MaterialPtr& SharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material, copied from the shared one on first use, so that
    // parameters set on it move only this renderer.
    Material& MaterialInstance();

    // The drawn rectangle in local units, and its world bounding box.
    Rect LocalBounds() const;
    Rect WorldBounds() const;

    // Raster size of vector art as a multiple of its design size (0 before it is drawn).
    float RasterFactor() const { return texture_.CurrentFactor(); }

    void Draw(DrawContext& ctx) override;
    SDL_Rect PixelBounds(const DrawContext& ctx) override;
    void DrawContent(DrawContext& ctx) override;
    std::uint64_t ContentSignature(const DrawContext& ctx) override;

  private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1.f, 1.f};
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    SpriteTexture texture_;
    std::unique_ptr<MaskedDrawCache> maskCache_;
};

}  // namespace engine
