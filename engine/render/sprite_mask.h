#pragma once
// A sprite mask: the shape of its sprite (its alpha) at its object's transform. It is not
// drawn; sprite renderers that are visible inside (or outside) masks show only where the
// masks that apply to them cover (or do not cover). Without a custom range a mask
// applies to every masked renderer; with one, to renderers whose (layer, order) lies
// above the back limit and at or below the front limit.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Component {
  public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);

    bool IsCustomRangeActive() const { return customRange_; }
    void SetCustomRange(bool active);
    void SetFrontLimit(std::string layer, int order);
    void SetBackLimit(std::string layer, int order);
    const std::string& FrontLayer() const { return front_.Name(); }
    int FrontOrder() const { return frontOrder_; }
    const std::string& BackLayer() const { return back_.Name(); }
    int BackOrder() const { return backOrder_; }

    bool AppliesTo(int layerIndex, int order) const;

    // Draws the shape (white, the sprite's alpha) for the compositor.
    void DrawShape(const DrawContext& ctx);
    SDL_Rect PixelBounds(const DrawContext& ctx) const;
    // A fully opaque rectangle that stays axis-aligned on screen: masking by it is a clip.
    bool IsScreenRectangle(const DrawContext& ctx) const;
    std::uint64_t Signature(const DrawContext& ctx) const;

    // The enabled masks, in enabling order.
    static std::vector<SpriteMask*> Active();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    SpritePtr sprite_;
    bool customRange_ = false;
    SortingLayerRef front_, back_;
    int frontOrder_ = 0, backOrder_ = 0;
    SpriteTexture texture_;
};

// Counters of how masked drawing was done (tests check that unchanged frames reuse work).
struct MaskStats {
    std::uint64_t clipped = 0;      // masked by a clip rectangle
    std::uint64_t cpuComposed = 0;  // composed on the CPU (software renderer)
    std::uint64_t cpuReused = 0;    // a CPU composition reused unchanged
    std::uint64_t gpuComposed = 0;  // composed with blend modes (GL)
    static MaskStats& Current();
};

}  // namespace engine
