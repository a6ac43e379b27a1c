#pragma once
// A scroll view: its content (a child rectangle, usually larger than the view) follows
// drags, keeps moving after a release and slows down (inertia), springs back when pulled
// past its ends (elastic) or stops at them (clamped), and can settle on whole cells
// (snapping). The view reports its position, 0–1 on each axis, on every change.

#include "engine/input/event_system.h"
#include "engine/rx/subject.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A critically damped spring towards `target` taking about `smoothTime`; `velocity` is
// kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the view's own rectangle when empty
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of speed kept after one second
    float scrollSensitivity = 1.f;
    Vec2 snapCell{0.f, 0.f};  // settle on multiples of this (0: no snapping on that axis)
    float snapTime = 0.12f;

    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0 at the left / bottom end, 1 at the right / top end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    bool IsDragging() const { return dragging_; }
    rx::Observable<Vec2> OnValueChanged() const { return changed_.AsObservable(); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void LateUpdate() override;
    bool WantsUpdate() const override { return false; }
    bool WantsLateUpdate() const override { return true; }

  private:
    RectTransform* View();
    // Content and view bounds in the view's local units.
    void Bounds(Rect* contentBounds, Rect* viewBounds);
    Vec2 Offset(Vec2 delta);
    Vec2 PointerLocal(Vec2 screen);
    void SetContentPosition(Vec2 p);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 velocity_;
    Vec2 previous_;
    bool havePrevious_ = false;
    bool snapping_[2] = {false, false};
    rx::Subject<Vec2> changed_;
};

}  // namespace engine::ui
