#pragma once
// The axis-aligned bounds of a rectangle after a transform (rotated, scaled or mirrored
// corners), in floats. Callers that need whole pixels round the result themselves, each
// as its drawing needs (outwards for a sprite, to the nearest pixel for a clip).

#include <algorithm>
#include <span>

#include "engine/core/math.h"

namespace engine {

// The lowest and the highest corner of the points' box, exactly as the points have them
// (for rounding each edge on its own); both the origin for no points.
struct PointExtent {
    Vec2 lo, hi;
};
inline PointExtent ExtentOfPoints(std::span<const Vec2> points) {
    if (points.empty()) return {};
    PointExtent e{points.front(), points.front()};
    for (const Vec2& p : points) {
        e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.y, p.y)};
        e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.y, p.y)};
    }
    return e;
}

// The smallest rectangle holding every point (an empty rectangle at the origin for none).
inline Rect BoundsOfPoints(std::span<const Vec2> points) {
    const PointExtent e = ExtentOfPoints(points);
    return {e.lo.x, e.lo.y, e.hi.x - e.lo.x, e.hi.y - e.lo.y};
}

// The bounds of `r`'s four corners carried through `m`.
inline Rect TransformedBounds(const Affine2D& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply(r.Max())};
    return BoundsOfPoints(corners);
}

}  // namespace engine
