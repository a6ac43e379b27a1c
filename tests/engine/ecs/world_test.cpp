/*
 * Checks the entity world from single values up to the frame loop: fixed-size texts and buffers,
 * entity handles, component storage, queries, command lists and systems. Direct structural changes
 * take effect at once, but throw during a pass or from another thread; command lists hold such
 * changes until Update plays them back. Tests of commands therefore look at the world before and
 * after Update. The test with a Runtime uses World::Default, which the runtime's steps drive,
 * while the others build a World of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/ecs.h"

using namespace engine;
using namespace engine::ecs;

namespace {

struct Position {
    float x = 0, y = 0;
};
struct Health {
    int points = 0;
};
struct Label {  // owns heap memory: moves between archetypes must keep it whole
    std::string text;
};
struct Frozen {};  // tag
struct Child {
    Entity entity;
};

// The limit counts bytes, not characters, and the whole object is one byte larger than the longest
// text. Too long a text throws from the constructor, while TryMake returns an empty optional for
// it.
TEST(FixedText, HoldsUpTo127BytesAndComparesBytes) {
    static_assert(sizeof(FixedText) == 128);
    const std::string longest(127, 'a');
    EXPECT_EQ(FixedText(longest).View(), longest);
    EXPECT_THROW(FixedText(std::string(128, 'a')), std::length_error);
    EXPECT_FALSE(FixedText::TryMake(std::string(128, 'a')).has_value());
    EXPECT_EQ(FixedText("場景_首頁"), FixedText("場景_首頁"));
    EXPECT_NE(FixedText("Home"), FixedText("home")) << "no case folding";
    EXPECT_NE(FixedText("Home"), FixedText("Home ")) << "length is part of the value";
    EXPECT_TRUE(FixedText().Empty());
}

TEST(Buffer, AccessIsBoundsChecked) {
    Buffer<int> b{1, 2, 3};
    b.RemoveAt(0);
    EXPECT_EQ(b.Items(), (std::vector<int>{2, 3}));
    // Two items remain, so index 2 is the first one past the end.
    EXPECT_THROW(b[2], std::out_of_range);
    EXPECT_THROW(b.RemoveAt(5), std::out_of_range);
    EXPECT_THROW(b.Insert(3, 0), std::out_of_range);
}

TEST(World, StaleHandlesAreRejectedEvenWhenTheSlotIsReused) {
    World world;
    const Entity first = world.CreateEntity(Health{5});
    ASSERT_TRUE(world.DestroyEntity(first));
    const Entity second = world.CreateEntity(Health{9});
    // Same index but unequal handles: equality must rest on more than the index, or first would
    // now reach second's Health.
    ASSERT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_NE(second, first);
    EXPECT_FALSE(world.Exists(first));
    EXPECT_TRUE(world.Exists(second));
    // Lookups by TryGet answer null and removals answer false, while Get and Add, which must
    // deliver a component, throw.
    EXPECT_EQ(world.TryGet<Health>(first), nullptr);
    EXPECT_THROW(world.Get<Health>(first), std::logic_error);
    EXPECT_THROW(world.Add<Position>(first), std::logic_error);
    EXPECT_FALSE(world.Remove<Health>(first));
    EXPECT_FALSE(world.DestroyEntity(first));
    EXPECT_FALSE(world.Exists(Entity::Null()));
    EXPECT_EQ(world.Get<Health>(second).points, 9) << "the stale handle changed nothing";
}

// Random adds, removes and destroys against a plain model: every surviving entity keeps
// exactly its own values whichever rows moved around it.
TEST(World, ComponentsSurviveArchetypeMovesOfTheirAndOtherEntities) {
    World world;
    // What each entity should hold, kept outside the world; an empty optional means the component
    // is absent.
    struct Model {
        std::optional<int> health;
        std::optional<std::string> label;
        bool frozen = false;
        std::vector<int> children;
    };
    std::map<Entity, Model> model;
    std::vector<Entity> entities;
    for (int i = 0; i < 300; ++i) {
        Entity e = world.CreateEntity(Health{i});
        entities.push_back(e);
        model[e].health = i;
    }
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps at 32 bits, and the fixed seed makes each run take the same 3000
    // steps, so a failure repeats.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int step = 0; step < 3000; ++step) {
        Entity e = entities[next() % entities.size()];
        // Destroyed entities stay in the list. Without this check model[e] would create a fresh
        // entry for one, and the count at the end would no longer agree.
        if (!world.Exists(e)) continue;
        Model& m = model[e];
        switch (next() % 7) {
            case 0: {
                // At over 40 characters the text is too long for the usual in-place storage of
                // std::string, so it lies on the heap, where a move that only copied raw bytes
                // would show.
                const std::string text = "label-" + std::to_string(step) + std::string(40, 'x');
                world.Add(e, Label{text});
                m.label = text;
                break;
            }
            case 1:
                world.Remove<Label>(e);
                m.label.reset();
                break;
            case 2:
                world.Add<Frozen>(e);
                m.frozen = true;
                break;
            case 3:
                world.Remove<Frozen>(e);
                m.frozen = false;
                break;
            case 4:
                world.Remove<Health>(e);
                m.health.reset();
                break;
            case 5: {
                // Looked up anew each time, since a pointer kept from an earlier step could dangle
                // after a component is added or removed.
                auto* b = world.TryGetBuffer<int>(e);
                if (!b) b = &world.AddBuffer<int>(e);
                b->Add(step);
                m.children.push_back(step);
                break;
            }
            case 6:
                if (next() % 4 == 0) {
                    world.DestroyEntity(e);
                    model.erase(e);
                }
                break;
        }
    }
    EXPECT_EQ(world.EntityCount(), model.size());
    for (auto& [e, m] : model) {
        ASSERT_TRUE(world.Exists(e));
        EXPECT_EQ(world.Has<Health>(e), m.health.has_value());
        if (m.health) {
            EXPECT_EQ(world.Get<Health>(e).points, *m.health);
        }
        EXPECT_EQ(world.Has<Label>(e), m.label.has_value());
        if (m.label) {
            EXPECT_EQ(world.Get<Label>(e).text, *m.label);
        }
        EXPECT_EQ(world.Has<Frozen>(e), m.frozen);
        const auto* b = world.TryGetBuffer<int>(e);
        EXPECT_EQ(b ? b->Items() : std::vector<int>{}, m.children);
    }
}

TEST(Query, SelectsByAllAndNoneSetsOfComponentsTagsAndBuffers) {
    World world;
    std::map<std::string, Entity> named;
    // The component types passed decide the entity's archetype; the name serves to report results
    // readably.
    auto make = [&](const std::string& name, auto... components) {
        named[name] = world.CreateEntity(components...);
    };
    make("p", Position{});
    make("ph", Position{}, Health{});
    make("phf", Position{}, Health{}, Frozen{});
    make("h", Health{});
    make("pb", Position{}, Buffer<Child>{});
    make("hf", Health{}, Frozen{});

    struct Case {
        const char* name;
        QueryDesc desc;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"all of one", All<Position>(), {"p", "ph", "phf", "pb"}},
        {"all of two", All<Position, Health>(), {"ph", "phf"}},
        {"all but a tag", All<Health>().None<Frozen>(), {"ph", "h"}},
        {"tag only", All<Frozen>(), {"phf", "hf"}},
        {"buffer as a type", All<Buffer<Child>>(), {"pb"}},
        {"lacking a buffer", All<Position>().None<Buffer<Child>>(), {"p", "ph", "phf"}},
        {"none of two", All<Position>().None<Health, Buffer<Child>>(), {"p"}},
        {"contradiction", All<Frozen>().None<Frozen>(), {}},
    };
    for (const auto& c : cases) {
        EntityQuery& q = world.Query(c.desc);
        std::set<std::string> seen;
        // Turns the handle back into its name; an entity not made through make would go unnoticed
        // here, but not in the Count check below.
        q.ForEach([&](Entity e) {
            for (auto& [n, ne] : named)
                if (ne == e) seen.insert(n);
        });
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(q.Count(), c.expected.size()) << c.name;
        EXPECT_EQ(q.Any(), !c.expected.empty()) << c.name;
    }
    // A query made before an archetype existed sees entities of that archetype later.
    EntityQuery& frozen = world.Query(All<Frozen>());
    world.CreateEntity(Frozen{}, Label{"new shape"});
    EXPECT_EQ(frozen.Count(), 3u);
}

TEST(Query, PassesTakeEntitiesReferencesAndOptionalPointers) {
    World world;
    const Entity a = world.CreateEntity(Position{1, 1}, Health{10});
    const Entity b = world.CreateEntity(Position{2, 2});
    EntityQuery& q = world.Query(All<Position>());
    // The pointer makes Health optional: a gets 1 + 10 = 11, while b has none, receives null and
    // stays at 2.
    q.ForEach([](Entity, Position& p, const Health* h) {
        if (h) p.x += static_cast<float>(h->points);
    });
    EXPECT_EQ(world.Get<Position>(a).x, 11.f);
    EXPECT_EQ(world.Get<Position>(b).x, 2.f);
    // A reference promises the component on every visit, so a query that only demands Position is
    // refused, although entity a has Health.
    EXPECT_THROW(q.ForEach([](Health&) {}), std::logic_error) << "Health is not required by the query";
}

TEST(Query, StructuralChangesInsideAPassThrowAndChangeNothing) {
    World world;
    world.CreateEntity(Health{1});
    world.CreateEntity(Health{2});
    EntityQuery& q = world.Query(All<Health>());
    int visited = 0;
    q.ForEach([&](Entity e, Health& h) {
        ++visited;
        EXPECT_THROW(world.Add<Frozen>(e), std::logic_error);
        EXPECT_THROW(world.Remove<Health>(e), std::logic_error);
        EXPECT_THROW(world.CreateEntity(), std::logic_error);
        EXPECT_THROW(world.DestroyEntity(e), std::logic_error);
        h.points *= 10;  // writing fields is not structural
    });
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(world.EntityCount(), 2u);
    EXPECT_EQ(world.Query(All<Frozen>()).Count(), 0u);
    // 1 and 2 become 10 and 20: a sum of 30 shows that each was visited once and that the caught
    // exceptions did not disturb the pass.
    int sum = 0;
    q.ForEach([&](const Health& h) { sum += h.points; });
    EXPECT_EQ(sum, 30);
}

TEST(CommandList, AppliesInRecordingOrderAndSkipsVanishedEntities) {
    World world;
    const Entity a = world.CreateEntity(Health{1});
    const Entity gone = world.CreateEntity(Health{2});
    CommandList& c = world.Commands();
    c.Add(a, Frozen{});
    c.Remove<Frozen>(a);  // add then remove: absent
    c.Remove<Health>(a);
    c.Add(a, Health{7});  // remove then add: present with the new value
    // A placeholder until playback creates the entity, which is why the test finds the real one
    // through a query afterwards.
    const Entity made = c.CreateEntity();
    c.Add(made, Label{"made later"});
    // The entity has no Child buffer yet; the first append makes one, and the second adds to it.
    c.AppendToBuffer(made, Child{a});
    c.AppendToBuffer(made, Child{a});
    // Order counts: the destroy plays first, so the Add after it finds no entity and is logged and
    // skipped.
    c.DestroyEntity(gone);
    c.Add(gone, Frozen{});  // its entity is gone by then
    EXPECT_FALSE(world.Has<Label>(a)) << "nothing is applied before playback";
    EXPECT_EQ(world.EntityCount(), 2u);

    // Must exist before Update, as the message is written during playback.
    LogCapture log;
    world.Update(0.0, 0.f);
    EXPECT_FALSE(world.Has<Frozen>(a));
    EXPECT_EQ(world.Get<Health>(a).points, 7);
    EXPECT_FALSE(world.Exists(gone));
    EXPECT_TRUE(log.Contains("entity command skipped")) << log.All();
    EntityQuery& labelled = world.Query(All<Label, Buffer<Child>>());
    ASSERT_EQ(labelled.Count(), 1u);
    const Entity real = labelled.Entities()[0];
    EXPECT_EQ(world.Get<Label>(real).text, "made later");
    EXPECT_EQ(world.GetBuffer<Child>(real).Length(), 2u);
    EXPECT_TRUE(world.Commands().Empty());
}

TEST(CommandList, ListsHandedOverFromOtherThreadsApplyAtTheNextUpdate) {
    World world;
    const Entity a = world.CreateEntity(Health{1});
    std::thread worker([&] {
        CommandList list;
        list.Add(a, Frozen{});
        const Entity made = list.CreateEntity();
        list.Add(made, Health{99});
        EXPECT_THROW(world.Add<Label>(a), std::logic_error) << "direct changes are for the main thread";
        // Moves the list into the world; the join below makes sure this has happened before Update
        // plays it.
        world.Submit(std::move(list));
    });
    worker.join();
    EXPECT_FALSE(world.Has<Frozen>(a));
    world.Update(0.0, 0.f);
    EXPECT_TRUE(world.Has<Frozen>(a));
    EXPECT_EQ(world.Query(All<Health>()).Count(), 2u);
}

struct CountingSystem : System {
    std::vector<std::string>* trace;
    std::string name;
    CountingSystem(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
    void OnUpdate(World& w) override {
        trace->push_back(name + "@" + std::to_string(w.ElapsedTime()).substr(0, 4) + "/" +
                         std::to_string(w.DeltaTime()).substr(0, 4));
    }
};

TEST(Systems, RunInOrderInTheInitializationPhaseWithTheFrameClock) {
    auto clock = std::make_unique<FixedStepClock>(0.25);
    // Kept because the runtime takes the clock over; valid only while rt lives.
    FixedStepClock* steps = clock.get();
    Runtime rt(std::move(clock));
    World& world = World::Default();
    std::vector<std::string> trace;
    // Added out of order: 10 must run before 20, and the two systems at 20 in the order they were
    // added.
    world.AddSystem<CountingSystem>(20, &trace, "late");
    world.AddSystem<CountingSystem>(10, &trace, "early");
    world.AddSystem<CountingSystem>(20, &trace, "late2");
    // Commands recorded by a system are applied at the end of the initialization phase:
    // the pass itself does not see them, the update phase of the same frame does.
    Entity e = world.CreateEntity(Health{1});
    std::vector<bool> seenInPass, seenInUpdate;
    // In the first frame the pass sees no tag and records one; in the second it finds the tag and
    // records nothing.
    world.AddSystem("tagger", 30, [&](World& w) {
        seenInPass.push_back(w.Has<Frozen>(e));
        if (!w.Has<Frozen>(e)) w.Commands().Add(e, Frozen{});
    });
    rt.AddHook(Phase::Update, 0, [&] { seenInUpdate.push_back(world.Has<Frozen>(e)); });

    steps->Advance();
    rt.Step();
    steps->Advance();
    rt.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"early@0.25/0.25", "late@0.25/0.25", "late2@0.25/0.25",
                                               "early@0.50/0.25", "late@0.50/0.25", "late2@0.50/0.25"}))
        << "systems run every frame although no entity matches anything of theirs";
    EXPECT_EQ(seenInPass, (std::vector<bool>{false, true}));
    EXPECT_EQ(seenInUpdate, (std::vector<bool>{true, true}));
}

TEST(Systems, AFailingSystemIsLoggedAndTheOthersStillRun) {
    World world;
    int ran = 0;
    // The lower order runs first, so "fine" gets its turn only if Update catches the exception.
    world.AddSystem("broken", 1, [](World&) { throw std::runtime_error("boom"); });
    world.AddSystem("fine", 2, [&](World&) { ++ran; });
    LogCapture log;
    world.Update(0.0, 0.f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("entity system broken failed: boom")) << log.All();
}

}  // namespace
