// The scene root as the program boots it: once the engine scene has loaded, objects
// linked by name follow their source every frame, without anyone else starting it.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/assets/transform_world_position_linker.h"
#include "tests/game/menus/menu_world.h"

TEST(SceneRootScript, TheRunningGameMovesObjectsLinkedByName) {
    menus_test::MenuWorld w;
    ASSERT_TRUE(w.Booted());
    auto& scene = engine::Runtime::Current().GetScene();
    engine::GameObject& source = scene.CreateRoot("LinkSourceOfTheTest");
    engine::GameObject& follower = scene.CreateRoot("FollowerOfTheTest");
    follower.SetLocalScale({2.f, 2.f, 1.f});
    game::TransformWorldPositionLinker::AddLinkSource(source);
    ASSERT_NE(game::TransformWorldPositionLinker::AddLinkTarget(follower, "LinkSourceOfTheTest"), nullptr);
    source.SetWorldPosition({3.f, -2.f, 0.f});
    w.Frames(3);
    EXPECT_FLOAT_EQ(follower.WorldPosition().x, 3.f);
    EXPECT_FLOAT_EQ(follower.WorldPosition().y, -2.f);
    source.SetWorldPosition({-1.f, 4.f, 0.f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(follower.WorldPosition().x, -1.f) << "it follows every frame";
    EXPECT_FLOAT_EQ(follower.WorldPosition().y, 4.f);
    EXPECT_FLOAT_EQ(follower.LocalScale().x, 2.f) << "only the position follows";
}
