// The bounds of a rectangle carried through a transform: turned, mirrored, scaled and
// moved rectangles give the box that holds all four corners.
#include "engine/core/rect_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Affine2D;
using engine::Rect;

TEST(RectBounds, ATransformedRectangleIsHeldByTheBoxOfItsCorners) {
    const Rect unit{-1.f, -0.5f, 2.f, 1.f};  // 2 wide, 1 high, centred
    const struct {
        const char* name;
        Affine2D m;
        Rect expected;
    } cases[] = {
        {"unchanged", Affine2D{}, unit},
        {"moved", Affine2D::TRS({3.f, 4.f}, 0.f, {1.f, 1.f}), {2.f, 3.5f, 2.f, 1.f}},
        {"a quarter turn swaps width and height",
         Affine2D::TRS({0.f, 0.f}, 90.f, {1.f, 1.f}),
         {-0.5f, -1.f, 1.f, 2.f}},
        {"mirrored keeps the box", Affine2D::TRS({0.f, 0.f}, 0.f, {-1.f, 1.f}), unit},
        {"scaled", Affine2D::TRS({0.f, 0.f}, 0.f, {2.f, 3.f}), {-2.f, -1.5f, 4.f, 3.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect b = engine::TransformedBounds(c.m, unit);
        EXPECT_NEAR(b.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(b.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(b.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(b.height, c.expected.height, 1e-5f);
    }
    // An eighth turn of a square: its box is the square's diagonal on each side.
    const Rect b =
        engine::TransformedBounds(Affine2D::TRS({0.f, 0.f}, 45.f, {1.f, 1.f}), {-1.f, -1.f, 2.f, 2.f});
    EXPECT_NEAR(b.width, 2.f * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(b.height, 2.f * std::sqrt(2.f), 1e-4f);
    EXPECT_EQ(engine::BoundsOfPoints({}), Rect{}) << "no points, no box";
}
