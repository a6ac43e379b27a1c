#pragma once
// An interface picture: a sprite stretched to its rectangle (keeping its aspect when
// asked), nine-sliced by the sprite's border, or filled — horizontally, vertically or
// radially around its centre — by an amount from 0 to 1. Without a sprite it is a plain
// coloured rectangle. The ring material reveals it clockwise from the top by its
// "_Progress"; the grey material shows it in greys.

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic, public LayoutSource {
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial Bottom 0, Right 1, Top 2, Left 3.

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Type GetType() const { return type_; }
    void SetType(Type t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0–1
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // Scales a sliced image's border (1: the sprite's border in layout units).
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);

    // The sprite's own size in layout units (100 sprite pixels per unit are one layout
    // unit per pixel).
    Vec2 NativeSize() const;
    void SetNativeSize();

    void DrawGraphic(DrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(int axis) override;

  private:
    engine::Rect DrawnRect();

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.f;
    SpriteTexture texture_;
};

}  // namespace engine::ui
