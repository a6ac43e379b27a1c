#pragma once
// The rectangle of an interface object inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (min and max; apart, the object stretches with
// its parent); the pivot is the point of the object's own rectangle that its position
// refers to; the anchored position is the pivot's offset from the anchor point;
// sizeDelta is the size beyond the anchors' span. offsetMin / offsetMax are the
// distances of the lower-left and upper-right corners from their anchors.
//
// The object's local position follows from these and from the parent's rectangle; it is
// written whenever they change and by the layout pass when a parent's rectangle changed.
// Code (tweens) may also move the object's local position directly: the anchored
// position follows, and the move survives later layout.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);  // keeps offsetMax
    void SetOffsetMax(Vec2 v);  // keeps offsetMin
    // Sets the size on one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    Vec2 WorldCenter() const;
    // Whether a world point lies inside the rectangle (turned and scaled with the object).
    bool ContainsWorldPoint(Vec2 world) const;

    // The rectangle of the parent (zero-sized at the parent's origin when the parent is
    // not an interface object).
    Rect ParentRect() const;
    // Writes the local position from the current parent rectangle.
    void ApplyToTransform();
    // The canvas sets its own root's position; the root's rectangle is only a size.
    void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }
    bool IsDrivenByCanvas() const { return drivenByCanvas_; }

    // Bumped by every change of any rectangle: layouts and caches compare it.
    static std::uint64_t Generation();
    static void Touch();

  protected:
    void OnEnable() override;
    void OnParentChanged(bool worldPositionStays) override;
    bool WantsUpdate() const override { return false; }

  private:
    void Reconcile() const;
    void Changed();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.f, 100.f};
    bool drivenByCanvas_ = false;
    // What the last write put in the object's local position, and under which parent.
    mutable bool applied_ = false;
    mutable Vec2 lastApplied_;
    mutable const GameObject* lastParent_ = nullptr;
    mutable std::uint64_t cacheGeneration_ = 0;
    mutable const GameObject* cacheParent_ = nullptr;
    mutable Rect cachedRect_;
    mutable Rect cachedParentRect_;
};

}  // namespace engine::ui
