// Name resolution and load-request rules on a bare entity world (no loads happen).
#include <gtest/gtest.h>

#include "engine/ecs/world.h"
#include "game/assets/addressable_system.h"
#include "game/assets/asset_components.h"
#include "game/assets/related_entity_search_system.h"

using namespace game;
using engine::ecs::Entity;
using engine::ecs::FixedText;
using engine::ecs::World;

namespace {

Entity Named(World& w, const char* name) {
    return w.CreateEntity(NameCpn{FixedText(name)});
}

// Copies the entities in buffer order, so a test can compare the order in which names were
// resolved.
std::vector<Entity> Children(World& w, Entity group) {
    std::vector<Entity> out;
    for (auto& c : w.GetBuffer<RelatedEntityBuffer_1>(group)) out.push_back(c.entity);
    return out;
}

TEST(RelatedEntitySearch, ResolvesKnownNamesInOrderAndKeepsTryingTheRest) {
    World w;
    w.AddSystem<RelatedEntitySearchSystem>(0);
    const Entity a = Named(w, "a");
    const Entity b = Named(w, "b");
    // Both entities carry the same name; the one created first is the expected match, so creation
    // order matters here.
    const Entity firstDuplicate = Named(w, "dup");
    Named(w, "dup");
    const Entity group = Named(w, "group");
    w.AddBuffer<RelatedEntityNameBuffer_1>(
        group, {{FixedText("b")}, {FixedText("ghost")}, {FixedText("a")}, {FixedText("dup")}});
    const Entity complete = Named(w, "complete");
    w.AddBuffer<RelatedEntityNameBuffer_1>(complete, {{FixedText("a")}});

    // The names wait until there is a list to put the entities in: all four are still there after
    // this pass.
    w.Update(0, 0.016f);  // no entity lists yet: nothing is resolved
    EXPECT_EQ(w.GetBuffer<RelatedEntityNameBuffer_1>(group).Length(), 4u);
    w.AddBuffer<RelatedEntityBuffer_1>(group);
    w.AddBuffer<RelatedEntityBuffer_1>(complete);

    // Of b, ghost, a and dup, three are found and appended in that order, and their names leave
    // the list. The unknown name neither stops the ones after it nor is dropped, so it is now at
    // index 0.
    w.Update(0.016, 0.016f);
    EXPECT_EQ(Children(w, group), (std::vector<Entity>{b, a, firstDuplicate}));
    ASSERT_TRUE(w.HasBuffer<RelatedEntityNameBuffer_1>(group));
    EXPECT_EQ(w.GetBuffer<RelatedEntityNameBuffer_1>(group)[0].name, "ghost");
    EXPECT_FALSE(w.HasBuffer<RelatedEntityNameBuffer_1>(complete)) << "an emptied name list is dropped";

    // The missing name appears later and joins after the earlier ones.
    const Entity ghost = Named(w, "ghost");
    // Ghost was second in the request but lands at the end: the list follows the time of
    // resolution, and entities already placed are not moved.
    w.Update(0.032, 0.016f);
    EXPECT_EQ(Children(w, group), (std::vector<Entity>{b, a, firstDuplicate, ghost}));
    EXPECT_FALSE(w.HasBuffer<RelatedEntityNameBuffer_1>(group));
}

TEST(AddressableSystem, RequestRulesOnGroups) {
    World w;
    w.AddSystem<AddressableSystem>(0);
    auto group = [&](const char* name) {
        Entity g = Named(w, name);
        // The data component is what makes the named entity a group for the system.
        w.Add(g, AddressableAssetGroupDataCpn{});
        return g;
    };
    const Entity empty = group("empty");
    // The number in a request tag is its time; when a group carries both requests, the times
    // decide which one stays.
    w.Add(empty, AddressableAssetGroupNeedLoadTag{1.0});
    const Entity tie = group("tie");
    w.Add(tie, AddressableAssetGroupNeedLoadTag{2.0});
    w.Add(tie, AddressableAssetGroupNeedReleaseTag{2.0});
    const Entity laterRelease = group("later");
    w.Add(laterRelease, AddressableAssetGroupNeedLoadTag{2.0});
    w.Add(laterRelease, AddressableAssetGroupNeedReleaseTag{3.0});

    // For the tie, 2.0 against 2.0 keeps the load. For the other group the release at 3.0 is later
    // than the load at 2.0, so the load is dropped.
    w.Update(1, 0.016f);  // equips the groups, settles the conflicting requests
    EXPECT_TRUE(w.Has<AddressableAssetGroupNeedLoadTag>(tie));
    EXPECT_FALSE(w.Has<AddressableAssetGroupNeedReleaseTag>(tie)) << "equal times: the load request wins";
    EXPECT_FALSE(w.Has<AddressableAssetGroupNeedLoadTag>(laterRelease));
    EXPECT_TRUE(w.Has<AddressableAssetGroupNeedReleaseTag>(laterRelease));

    // The empty group moves one step per update: equipped in the first, Loading in the second,
    // Loaded in the third, and its request removed in the fourth.
    w.Update(2, 0.016f);  // Unloaded -> Loading
    EXPECT_EQ(w.Get<AssetLoadingStateCpn>(empty).state, LoadState::Loading);
    w.Update(3, 0.016f);  // a group without children is loaded on its second pass
    EXPECT_EQ(w.Get<AssetLoadingStateCpn>(empty).state, LoadState::Loaded);
    // With no children to count, progress must still end at 1.
    EXPECT_EQ(w.Get<ProgressCpn>(empty).progress, 1.f);
    w.Update(4, 0.016f);
    EXPECT_FALSE(w.Has<AddressableAssetGroupNeedLoadTag>(empty)) << "a loaded group's request is removed";
}

}  // namespace
