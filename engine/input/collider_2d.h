#pragma once
// 2D hit areas: a box, a circle or a polygon in the object's local units, moved, turned
// and scaled by its transform (a circle under uneven scale is an ellipse). A collider
// that is disabled, or whose object is inactive, is never hit. Triggers are hit by
// pointer raycasts like any collider; the flag is kept for game rules.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
  public:
    bool IsTrigger() const { return trigger_; }
    void SetIsTrigger(bool trigger) { trigger_ = trigger; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // Whether a world point lies inside (regardless of the enabled flag).
    bool OverlapPoint(Vec2 world) const;
    virtual bool ContainsLocal(Vec2 local) const = 0;
    // The shape's bounding box in local units, and in world units.
    virtual Rect LocalBounds() const = 0;
    Rect WorldBounds() const;
    Vec2 WorldCenter() const;

    // Enabled colliders of active objects, in enabling order.
    static std::vector<Collider2D*> All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    bool trigger_ = false;
    Vec2 offset_;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    bool ContainsLocal(Vec2 local) const override;
    Rect LocalBounds() const override;

  private:
    Vec2 size_{1.f, 1.f};
};

class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    bool ContainsLocal(Vec2 local) const override;
    Rect LocalBounds() const override;

  private:
    float radius_ = 0.5f;
};

class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    bool ContainsLocal(Vec2 local) const override;
    Rect LocalBounds() const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

namespace physics2d {
// Every enabled collider under the point whose object's layer is in the mask.
std::vector<Collider2D*> OverlapPointAll(Vec2 world, std::uint32_t layerMask = 0xFFFFFFFFu);
}  // namespace physics2d

}  // namespace engine
