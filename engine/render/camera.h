#pragma once
// The orthographic camera. Its object's world position is the centre of the view; the
// orthographic size is half the view's height in world units, and the width follows the
// output's aspect ratio. Screen points are output pixels with the origin at the
// lower-left corner and y up (the drawable size, whatever the window's size or pixel
// density); SDL's own pixel rows run downwards, which only the drawing code sees.
//
// One camera is the main camera: the earliest enabled one that is marked main. It draws
// the scene and every interface canvas, and it is the camera of input hit tests.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The size of the output in pixels (the open renderer's, else a 720 x 1280 stand-in so
// that layouts can be computed without a window).
Vec2 ScreenSize();

class Camera : public Component {
  public:
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    // Bit i set: objects on layer i are drawn and hit. All layers by default.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask);
    bool Sees(int layer) const { return (cullingMask_ >> (layer & 31)) & 1u; }
    bool IsMarkedMain() const { return markedMain_; }
    void SetMarkedMain(bool main);

    float Aspect() const;
    Vec2 ViewSize() const;  // world units
    Rect ViewRect() const;  // world rectangle seen
    float PixelsPerUnit() const;

    // World point to screen pixels (y up); z is the world z minus the camera's z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels (y up) to a world point; the result's z is the camera's z plus
    // the given z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // World to SDL output pixels (rows downwards), for drawing.
    Affine2D WorldToPixelMatrix() const;
    Affine2D WorldToPixelMatrix(Vec2 outputSize) const;

    // A window for one sorting layer: its drawers (sprites, particles) are drawn only
    // inside `screen` (pixels, origin at the lower-left, y up); drawers of other layers
    // are not clipped. A zoomed map stays inside its window this way, under an interface
    // that leaves parts of it open.
    struct LayerClip {
        int layer = 0;
        Rect screen;
    };
    void SetLayerClip(int layer, Rect screen);
    void ClearLayerClip();
    const std::optional<LayerClip>& GetLayerClip() const { return layerClip_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    float orthographicSize_ = 5.f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    bool markedMain_ = true;
    std::optional<LayerClip> layerClip_;
};

}  // namespace engine
