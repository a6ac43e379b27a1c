/*
 * Keeps the enabled 2D colliders in a list held by the current runtime and finds those under a
 * world point. OverlapPointAll walks that list and filters by layer, then OverlapPoint takes the
 * point back into local space, where each shape's ContainsLocal decides. Shapes never see the
 * offset, because the base class applies it.
 */
#include "engine/input/collider_2d.h"

#include <algorithm>

#include "engine/core/rect_bounds.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct ColliderList {
    std::vector<Collider2D*> enabled;
};

}  // namespace

// Returns a copy, so enabling or disabling a collider while walking the result does not upset the
// iteration.
std::vector<Collider2D*> Collider2D::All() {
    if (!Runtime::HasCurrent()) return {};
    return Runtime::Current().Service<ColliderList>().enabled;
}

void Collider2D::OnEnable() {
    Runtime::Current().Service<ColliderList>().enabled.push_back(this);
}
void Collider2D::OnDisable() {
    std::erase(Runtime::Current().Service<ColliderList>().enabled, this);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    const Affine2D& m = gameObject().LocalToWorld();
    if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing
    // Undoes the transform first and the offset second, the reverse of WorldCenter.
    return ContainsLocal(m.Inverse().Apply(world) - offset_);
}

Rect Collider2D::WorldBounds() const {
    Rect l = LocalBounds();
    l.x += offset_.x;
    l.y += offset_.y;
    return TransformedBounds(gameObject().LocalToWorld(), l);
}

Vec2 Collider2D::WorldCenter() const {
    const Rect l = LocalBounds();
    return gameObject().TransformPoint(l.Center() + offset_);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}
Rect BoxCollider2D::LocalBounds() const {
    return {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
    return p.SqrLength() <= radius_ * radius_;
}
Rect CircleCollider2D::LocalBounds() const {
    return {-radius_, -radius_, 2 * radius_, 2 * radius_};
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    // Even-odd rule: a ray to the right crosses the outline an odd number of times.
    bool inside = false;
    const size_t n = points_.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points_[i], b = points_[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so b.y -
        // a.y is never zero here. With the default square and p = (0, 0), only the right edge
        // toggles, giving inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return n >= 3 && inside;
}

Rect PolygonCollider2D::LocalBounds() const {
    if (points_.empty()) return {};
    float x0 = points_[0].x, x1 = x0, y0 = points_[0].y, y1 = y0;
    for (const Vec2& q : points_) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace physics2d {
std::vector<Collider2D*> OverlapPointAll(Vec2 world, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    // Masking the layer with 31 keeps the shift within the mask's 32 bits.
    for (Collider2D* c : Collider2D::All())
        if (((layerMask >> (c->gameObject().Layer() & 31)) & 1u) && c->OverlapPoint(world)) out.push_back(c);
    return out;
}
}  // namespace physics2d

}  // namespace engine
