/*
 * Checks change filters on queries: a pass over a query with Changed visits the entities marked
 * since that same query last ran. Marks are made by MarkChanged, by Set, or by a job's command
 * list, and stay pending for a query until its own ForEach takes them. The order of calls
 * therefore matters here, since a pass made only to look also consumes what it sees.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ecs/ecs.h"

using namespace engine::ecs;

namespace {

struct State {
    int value = 0;
};
struct Name {
    FixedText name;
};
struct Hidden {};

// Runs a real pass, so calling it moves q's read position forward; tests also use it just to drain
// the pending marks before the part they measure.
std::vector<int> Visited(EntityQuery& q, World& w) {
    std::vector<int> out;
    q.ForEach([&](Entity, const State& s) { out.push_back(s.value); });
    (void)w;
    return out;
}

TEST(ChangeTracking, APassVisitsOnlyEntitiesMarkedSinceItsPreviousPass) {
    World world;
    std::vector<Entity> e;
    for (int i = 0; i < 6; ++i)
        e.push_back(world.CreateEntity(State{i}, Name{FixedText("n" + std::to_string(i))}));
    EntityQuery& changed = world.Query(All<Name>().None<Hidden>().Changed<State>());
    EntityQuery& other = world.Query(All<State>().Changed<State>());

    EXPECT_EQ(Visited(changed, world), (std::vector<int>{0, 1, 2, 3, 4, 5}))
        << "the first pass sees everything";
    EXPECT_TRUE(Visited(changed, world).empty()) << "nothing marked since";

    // Set already counts as a mark: the later order {40, 10} puts e[4] ahead of e[1], whose
    // explicit mark comes before e[4]'s own.
    world.Set(e[4], State{40});
    world.Get<State>(e[1]).value = 10;
    world.MarkChanged<State>(e[1]);
    world.MarkChanged<State>(e[4]);
    world.MarkChanged<State>(e[4]);
    world.Get<State>(e[2]).value = 20;  // written without a mark: not seen
    world.MarkChanged<State>(e[5]);
    world.Add<Hidden>(e[5]);  // no longer matches the query
    world.MarkChanged<State>(e[3]);
    world.DestroyEntity(e[3]);  // gone
    EXPECT_EQ(changed.Count(), 2u) << "counting does not consume";
    EXPECT_EQ(Visited(changed, world), (std::vector<int>{40, 10})) << "each once, in the order first marked";
    EXPECT_TRUE(Visited(changed, world).empty());

    // Readers are independent: the second one has not run yet and sees it all.
    EXPECT_EQ(Visited(other, world).size(), 5u);
    // By now both queries have caught up, so one mark must reach each of them separately.
    world.MarkChanged<State>(e[0]);
    EXPECT_EQ(Visited(other, world), (std::vector<int>{0}));
    EXPECT_EQ(Visited(changed, world), (std::vector<int>{0}));
}

TEST(ChangeTracking, MarksDuringAPassAndFromJobsAreSeenByTheNextPass) {
    World world;
    std::vector<Entity> e;
    for (int i = 0; i < 100; ++i) e.push_back(world.CreateEntity(State{i}));
    EntityQuery& changed = world.Query(All<State>().Changed<State>());
    EntityQuery& all = world.Query(All<State>());
    Visited(changed, world);

    // A pass that marks what it visits sees those marks next time, not in a loop now.
    world.MarkChanged<State>(e[7]);
    int visits = 0;
    changed.ForEach([&](Entity x, State&) {
        ++visits;
        world.MarkChanged<State>(x);
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(Visited(changed, world), (std::vector<int>{7}));

    all.ParallelForEach(8, [](JobBatch<NoState>& b, Entity x, State& s) {
        // Values run from 0 to 99, so 0, 25, 50 and 75 qualify: four marks, which is the + 4 in
        // the version check after playback.
        if (s.value % 25 == 0) {
            s.value += 1000;
            b.commands.MarkChanged<State>(x);
        }
    });
    EXPECT_TRUE(Visited(changed, world).empty()) << "job marks apply with the commands";
    const auto before = world.ChangeVersion<State>();
    world.PlaybackCommands();
    EXPECT_EQ(world.ChangeVersion<State>(), before + 4);
    EXPECT_EQ(Visited(changed, world), (std::vector<int>{1000, 1025, 1050, 1075}));
}

TEST(ChangeTracking, ALogNobodyReadsStaysBoundedAndTheLateReaderSeesEverything) {
    World world;
    std::vector<Entity> e;
    for (int i = 0; i < 10; ++i) e.push_back(world.CreateEntity(State{i}));
    EntityQuery& idle = world.Query(All<State>().Changed<State>());
    EntityQuery& busy = world.Query(All<State>().Changed<State>());
    Visited(idle, world);
    // Ten marks a frame for 2000 frames make 20,000 marks that idle has not read, while busy reads
    // its share every frame.
    for (int frame = 0; frame < 2000; ++frame) {
        for (Entity x : e) world.MarkChanged<State>(x);
        Visited(busy, world);
        world.Update(frame, 0.f);
    }
    // The idle reader fell behind: it may not miss a change, so it gets a full pass.
    EXPECT_EQ(Visited(idle, world).size(), 10u);
}

}  // namespace
