#pragma once
// Where the objects of an interface template lie on a screen of a given shape, worked out
// with the engine's own rectangle code: the chain of rectangles from the template's
// canvas down to the object is copied onto a canvas of the reference height (1280 layout
// units) and the shape's width, and laid out there. The result is in layout units with
// the origin at the canvas centre, y upwards.

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace app {

// The window shapes the game supports, width : height.
struct WindowShape {
    const char* name;
    float width, height;
};
inline constexpr WindowShape kWindowShapes[] = {
    {"9:16", 9.f, 16.f}, {"9:19.5", 9.f, 19.5f}, {"3:4", 3.f, 4.f}};

// The canvas of a shape, in layout units.
engine::Vec2 CanvasSize(const WindowShape& shape);

// A copy of the rectangles from `object`'s canvas (the nearest ancestor without a
// rectangle, or the template's root) down to `object`, laid out on a canvas of `canvas`.
// `adjust` may change the copy of `object` before it is measured (as game code does).
class PlacedRect {
  public:
    PlacedRect(const engine::GameObject& object, engine::Vec2 canvas);
    engine::ui::RectTransform& Copy() { return *copy_; }
    // The rectangle's bounds on the canvas.
    engine::Rect Bounds() const;

  private:
    std::shared_ptr<engine::GameObject> canvas_;
    engine::ui::RectTransform* copy_ = nullptr;
};

// Where the map lies at the start of a level: the map window (in canvas units) and the
// scale at which the camera fits the map into it, as the camera controller does.
struct StartView {
    engine::Rect window;
    float layoutPerWorld = 0.f;
    engine::Vec2 ToLayout(engine::Vec2 world) const { return window.Center() + world * layoutPerWorld; }
};
StartView FitMapIntoWindow(const engine::ui::RectTransform& mapWindow, engine::Vec2 canvas,
                           engine::Rect mapWorld);

}  // namespace app
