/*
 * Drives position linkers through a real runtime on a fixed-step clock. A target names the object
 * it follows, waits until a source of that name is registered, and from then on takes over its
 * world position each frame. The fixture supplies a level object, and its helpers add sources and
 * targets below it. Tests change objects, call Frame, and then read positions, link flags and the
 * pending and source counts. Those counts belong to the linker class and not to one object, so
 * SetUp calls init for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/assets/transform_world_position_linker.h"
#include "game/startup/task_dispatcher.h"

using engine::GameObject;
using engine::Vec3;
using game::TransformWorldPositionLinker;

namespace {

class Linking : public ::testing::Test {
  protected:
    void SetUp() override {
        // This creates the first root and the level below is the second. With a single root the
        // linkers would not set themselves up, as the last test shows.
        game::TaskDispatcher::Instance();
        level = &runtime.GetScene().CreateRoot("Level");  // the dispatcher and the level: a real scene
        TransformWorldPositionLinker::init();
    }
    void Frame() {
        // The cast relies on the runtime being built with a FixedStepClock. The clock moves first,
        // so the step already sees the new time.
        static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
        runtime.Step();
    }
    GameObject& Source(const char* name, Vec3 at) {
        GameObject& o = level->AddChild(name);
        o.SetWorldPosition(at);
        // The flag is set before a frame runs, because the linker registers itself as a source or
        // not during its first update.
        o.AddComponent<TransformWorldPositionLinker>().isSource = true;
        return o;
    }
    GameObject& Target(const char* name, const char* follows) {
        GameObject& o = level->AddChild(name);
        TransformWorldPositionLinker::AddLinkTarget(o, follows);
        return o;
    }
    // There is no null check, so the object must already have a linker, as those from Source and
    // Target do.
    static TransformWorldPositionLinker& Linker(GameObject& o) {
        return *o.GetComponent<TransformWorldPositionLinker>();
    }

    // A step of 1/16 second is exact in binary, so adding up frames brings no rounding error.
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>(1.0 / 16.0)};
    GameObject* level = nullptr;
};

TEST_F(Linking, ATargetWaitsForItsSourceAndFollowsFromTheFrameItRegisters) {
    GameObject& follower = Target("Marker", "Anchor");
    Frame();
    Frame();
    EXPECT_FALSE(Linker(follower).linked);
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 1);

    GameObject& anchor = Source("Anchor", {3, 4, 0});
    Frame();  // the source sets itself up in this frame's update; linking runs after it
    EXPECT_TRUE(Linker(follower).linked);
    EXPECT_EQ(follower.WorldPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 0);

    anchor.SetWorldPosition({-1, 2, 0});
    Frame();
    EXPECT_EQ(follower.WorldPosition(), (Vec3{-1, 2, 0})) << "every frame";
}

TEST_F(Linking, OnlyThePositionFollowsAtAnyDepth) {
    GameObject& anchor = Source("Anchor", {5, 5, 0});
    anchor.SetLocalRotation(45);
    anchor.SetLocalScale({2, 2, 1});
    GameObject& holder = level->AddChild("Holder");
    // Moved and scaled by half, the holder makes local and world positions differ: to stand at {5,
    // 5} the follower needs the local position {(5 - 10) / 0.5, (5 + 10) / 0.5} = {-10, 30}.
    // Copying the source's position as a local one would miss, and the conversion is why the
    // checks allow a tolerance.
    holder.SetWorldPosition({10, -10, 0});
    holder.SetLocalScale({0.5f, 0.5f, 1});
    GameObject& follower = holder.AddChild("Marker");
    follower.SetLocalRotation(-30);
    TransformWorldPositionLinker::AddLinkTarget(follower, "Anchor");
    Frame();
    Frame();
    const Vec3 at = follower.WorldPosition();
    EXPECT_NEAR(at.x, 5.f, 1e-4);
    EXPECT_NEAR(at.y, 5.f, 1e-4);
    EXPECT_FLOAT_EQ(follower.LocalRotation(), -30.f);
    EXPECT_EQ(follower.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(Linking, OfTwoSourcesWithOneNameTheFirstRegisteredWins) {
    Source("Anchor", {1, 0, 0});
    // The frame between the two sources fixes which one registers first.
    Frame();
    Source("Anchor", {2, 0, 0});
    Frame();
    GameObject& follower = Target("Marker", "Anchor");
    Frame();
    EXPECT_EQ(follower.WorldPosition(), (Vec3{1, 0, 0}));
}

TEST_F(Linking, ATargetOfAGoneSourceWaitsForTheNextRegistration) {
    GameObject& first = Source("Anchor", {1, 0, 0});
    Frame();
    GameObject& second = Source("Anchor", {2, 0, 0});
    GameObject& follower = Target("Marker", "Anchor");
    Frame();
    ASSERT_EQ(follower.WorldPosition(), (Vec3{1, 0, 0}));

    engine::Destroy(&first);
    Frame();
    EXPECT_FALSE(Linker(follower).linked);
    // The second source moves while nothing follows it. The follower staying at {1, 0, 0} shows
    // that it was not handed over, and the later {2, 7, 0} shows that it takes the current
    // position and not the one at registration.
    second.SetWorldPosition({2, 7, 0});
    Frame();
    Frame();
    EXPECT_EQ(follower.WorldPosition(), (Vec3{1, 0, 0})) << "stopped: nothing registered since";

    GameObject& unrelated = level->AddChild("Elsewhere");
    TransformWorldPositionLinker::AddLinkSource(unrelated);  // any registration matches again
    Frame();
    EXPECT_TRUE(Linker(follower).linked);
    EXPECT_EQ(follower.WorldPosition(), (Vec3{2, 7, 0}));
}

TEST_F(Linking, ASourceNeedsNoComponentAndLeavesWhenItsObjectGoes) {
    GameObject& anchor = level->AddChild("Anchor");
    anchor.SetWorldPosition({4, 4, 0});
    TransformWorldPositionLinker::AddLinkSource(anchor);
    GameObject& follower = Target("Marker", "Anchor");
    Frame();
    EXPECT_EQ(follower.WorldPosition(), (Vec3{4, 4, 0}));
    EXPECT_EQ(TransformWorldPositionLinker::SourceCount(), 1);
    engine::Destroy(&anchor);
    Frame();
    EXPECT_EQ(TransformWorldPositionLinker::SourceCount(), 0);
    // The target is not dropped with its source; it goes back to waiting.
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 1);
}

TEST_F(Linking, TargetsThatGoAreForgottenWhetherLinkedOrWaiting) {
    Source("Anchor", {1, 1, 0});
    GameObject& linked = Target("Linked", "Anchor");
    GameObject& waiting = Target("Waiting", "Nobody");
    Frame();
    ASSERT_TRUE(Linker(linked).linked);
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 1);
    engine::Destroy(&linked);
    engine::Destroy(&waiting);
    Frame();
    Frame();
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 0);
}

TEST_F(Linking, AddingATargetAgainReaimsTheOneLinker) {
    Source("A", {1, 0, 0});
    Source("B", {0, 1, 0});
    GameObject& follower = Target("Marker", "A");
    Frame();
    ASSERT_EQ(follower.WorldPosition(), (Vec3{1, 0, 0}));
    // The linker already on the object is returned with its new aim, so pointers to it stay valid
    // and no second component competes for the position.
    EXPECT_EQ(TransformWorldPositionLinker::AddLinkTarget(follower, "B"), &Linker(follower));
    EXPECT_EQ(follower.GetComponents<TransformWorldPositionLinker>().size(), 1u);
    Frame();
    EXPECT_EQ(follower.WorldPosition(), (Vec3{0, 1, 0}));

    GameObject& source = *level->Find("A");
    engine::LogCapture log;
    // An object that is already a source cannot become a target as well: the call is logged and
    // the linker keeps its role.
    TransformWorldPositionLinker::AddLinkTarget(source, "B");
    EXPECT_TRUE(log.Contains("is a position source"));
    EXPECT_TRUE(Linker(source).isSource);
}

TEST(LinkingScene, ASceneWithOneRootLinksNothing) {
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>(1.0 / 16.0)};
    game::TaskDispatcher::Instance();  // the only root: no real scene yet
    // The dispatcher made just above is the only root, so index 0 exists and is that object.
    GameObject& dispatcher = *runtime.GetScene().Roots()[0];
    TransformWorldPositionLinker::init();
    GameObject& follower = dispatcher.AddChild("Marker");
    TransformWorldPositionLinker::AddLinkTarget(follower, "Anchor");
    runtime.Step();
    // In a real scene an unmatched target counts as 1 pending; here it was not even put on the
    // waiting list.
    EXPECT_EQ(TransformWorldPositionLinker::PendingCount(), 0) << "its set-up never ran";
}

}  // namespace
