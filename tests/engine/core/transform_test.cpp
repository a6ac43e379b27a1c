/*
 * Checks how scene objects combine their local placement with that of their parents, and how
 * reparenting, path lookup and sibling order behave. Each test builds a small tree in its own
 * runtime and reads the results straight after the calls, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPositionComposesParentScaleRotationAndOffset) {
    Runtime rt;
    auto& parent = rt.GetScene().CreateRoot("p");
    parent.SetLocalPosition({10, 0, 1});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation(90);
    auto& child = parent.AddChild("c");
    child.SetLocalPosition({1, 0, 2});
    // Scale, then rotate, then offset: (1, 0, 2) becomes (2, 0, 2), then (0, 2, 2), then (10, 2,
    // 3).
    ExpectNear(child.WorldPosition(), {10, 2, 3});
    child.SetWorldPosition({0, 0, 0});
    ExpectNear(child.WorldPosition(), {0, 0, 0});
    // The same steps backwards: (-10, 0, -1) relative to the parent, turned back to (0, 10, -1),
    // halved to (0, 5, -1).
    ExpectNear(child.LocalPosition(), {0, 5, -1});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Runtime rt;
    auto& a = rt.GetScene().CreateRoot("a");
    a.SetLocalPosition({3, 4, 0});
    a.SetLocalScale({0.5f, 0.5f, 1});
    auto& b = rt.GetScene().CreateRoot("b");
    b.SetLocalPosition({-1, 2, 0});
    b.SetParent(&a, true);
    // Under a, the local position has to become (-8, -4, 0) and the scale 2, since 3 + 0.5 * -8 =
    // -1.
    ExpectNear(b.WorldPosition(), {-1, 2, 0});
    ExpectNear(b.LossyScale(), {1, 1, 1});
    auto& c = rt.GetScene().CreateRoot("c");
    c.SetLocalPosition({1, 1, 0});
    c.SetParent(&a, false);
    // Without the flag the local values stay as they are: 3 + 0.5 * 1 = 3.5.
    ExpectNear(c.WorldPosition(), {3.5f, 4.5f, 0});
}

TEST(Transform, PathLookupAcceptsTheCloneSuffixAndSkipsMissingSegments) {
    Runtime rt;
    auto& ui = rt.GetScene().CreateRoot("UiRoot");
    auto& panel = ui.AddChild("LevelStartPanel(Clone)");
    auto& button = panel.AddChild("CloseButton");
    EXPECT_EQ(rt.GetScene().Find("UiRoot/LevelStartPanel/CloseButton"), &button);
    EXPECT_EQ(rt.GetScene().Find("UiRoot/LevelStartPanel(Clone)/CloseButton"), &button);
    // One segment without a match makes the whole lookup return null.
    EXPECT_EQ(rt.GetScene().Find("UiRoot/LevelStartPanel/Nothing"), nullptr);
    EXPECT_EQ(button.Path(), "UiRoot/LevelStartPanel(Clone)/CloseButton");
}

TEST(Transform, ReparentingIntoItsOwnSubtreeIsRefused) {
    Runtime rt;
    auto& a = rt.GetScene().CreateRoot("a");
    auto& b = a.AddChild("b");
    EXPECT_THROW(a.SetParent(&b), std::logic_error);
    // The refusal leaves the tree as it was.
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    Runtime rt;
    auto& root = rt.GetScene().CreateRoot("r");
    auto& x = root.AddChild("x");
    auto& y = root.AddChild("y");
    x.SetAsLastSibling();
    EXPECT_EQ(root.Child(0), &y);
    EXPECT_EQ(x.SiblingIndex(), 1);
}

}  // namespace
