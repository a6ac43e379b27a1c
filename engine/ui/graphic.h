#pragma once
// Base of what an interface canvas draws: a colour, a material, whether it takes pointer
// hits, and its object's rectangle. A tint (set by buttons for their pressed and disabled
// looks) multiplies the colour without replacing it.

#include "engine/core/component.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

// Sizes a component asks of layout groups along one axis (0 x, 1 y); negative: no wish.
struct LayoutSizes {
    float min = -1.f, preferred = -1.f, flexible = -1.f;
};

class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    virtual LayoutSizes GetLayoutSizes(int axis) = 0;
};

class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    Color Tint() const { return tint_; }
    void SetTint(Color c);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr m);
    // Its own copy of the material, for parameters that must move only this graphic.
    Material& MaterialInstance();

    RectTransform& GetRectTransform();
    Canvas* GetCanvas();

    // Draws in the canvas's pass; `ctx.alpha` carries the canvas groups' alpha.
    virtual void DrawGraphic(DrawContext& ctx) = 0;
    // Whether a point of its local space takes a hit (its rectangle by default).
    virtual bool HitLocal(Vec2 local);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    static void Redraw();
    Color DrawColor() const { return color_ * tint_; }

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine::ui
