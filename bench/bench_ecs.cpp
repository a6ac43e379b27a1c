// Entity-world costs. The initialization phase with 10,000 idle entities beside the
// same phase with 10 (the ratio should stay near 1: idle entities cost nothing), and
// query iteration beside a plain vector loop. bench/ratios.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ecs/ecs.h"

namespace {

using namespace engine;
using namespace engine::ecs;

// Components shaped like the game's asset entities.
struct NameCpn {
    FixedText name;
};
struct AssetDataCpn {
    bool persistent = false;
};
struct GroupDataCpn {};
struct NeedLoadTag {
    double addTime = 0;
};
struct NeedReleaseTag {
    double addTime = 0;
};
struct LoadingStateCpn {
    // Goes 0, 1, 2 for an asset: 1 is set together with LoadingTag, 2 when the in-flight pass
    // finishes it. A group goes from 0 straight to 2.
    int state = 0;
};
struct ProgressCpn {
    float progress = 0;
};
struct LoadingTag {};  // an asset whose load is in flight
// One buffer type serves both directions: on a group the buffer lists its children, on an asset it
// lists the groups that hold it.
struct RelatedEntity {
    Entity entity;
};
struct RelatedName {
    FixedText name;
};

// The passes of an asset-loading frame, written the idle-free way: lacking queries
// that equip, tagged requests, a state pass over changed or in-flight entities.
class AssetFrameSystem : public System {
  public:
    void OnCreate(World& w) override {
        // A lacking query matches an entity only until the missing part is added, so once
        // everything is equipped these six queries match nothing, however many entities exist.
        assetsWithoutHolders_ = &w.Query(All<AssetDataCpn>().None<Buffer<RelatedEntity>>());
        assetsWithoutProgress_ = &w.Query(All<AssetDataCpn>().None<ProgressCpn>());
        assetsWithoutState_ = &w.Query(All<AssetDataCpn>().None<LoadingStateCpn>());
        groupsWithoutChildren_ = &w.Query(All<GroupDataCpn>().None<Buffer<RelatedEntity>>());
        groupsWithoutProgress_ = &w.Query(All<GroupDataCpn>().None<ProgressCpn>());
        groupsWithoutState_ = &w.Query(All<GroupDataCpn>().None<LoadingStateCpn>());
        // The load and release queries exclude each other's tag, so a group carrying both matches
        // neither. The conflict pass drops the release tag, which lets the load go ahead in a
        // later update.
        groupLoads_ =
            &w.Query(All<GroupDataCpn, NeedLoadTag, ProgressCpn, LoadingStateCpn, Buffer<RelatedEntity>>()
                         .None<NeedReleaseTag>());
        groupReleases_ =
            &w.Query(All<GroupDataCpn, NeedReleaseTag, ProgressCpn, LoadingStateCpn, Buffer<RelatedEntity>>()
                         .None<NeedLoadTag>());
        conflicts_ = &w.Query(All<NeedLoadTag, NeedReleaseTag>());
        // The Changed filter keeps this pass off assets whose holders were not touched, which
        // matters with 10,000 of them.
        holdersChanged_ = &w.Query(
            All<AssetDataCpn, LoadingStateCpn, Buffer<RelatedEntity>>().Changed<Buffer<RelatedEntity>>());
        inFlight_ = &w.Query(All<AssetDataCpn, LoadingStateCpn, ProgressCpn, LoadingTag>());
        unresolved_ = &w.Query(All<Buffer<RelatedName>>());
    }

    // A load travels through the passes in order: the group writes itself into each child's holder
    // buffer, the changed buffer moves the asset from state 0 to 1 with a LoadingTag, and the
    // in-flight pass completes it. Components are added and removed through the command list, not
    // on the world directly, because the queries are being walked at that moment.
    void OnUpdate(World& w) override {
        CommandList& c = w.Commands();
        groupLoads_->ForEach([&](Entity e, LoadingStateCpn& s, Buffer<RelatedEntity>& children) {
            for (auto& child : children) {
                w.GetBuffer<RelatedEntity>(child.entity).Add({e});
                // The buffer was reached by entity and not through a query, so the change is
                // marked by hand for holdersChanged_ to pick up.
                w.MarkChanged<Buffer<RelatedEntity>>(child.entity);
            }
            s.state = 2;
            c.Remove<NeedLoadTag>(e);
        });
        groupReleases_->ForEach([&](Entity e, LoadingStateCpn& s) {
            s.state = 0;
            c.Remove<NeedReleaseTag>(e);
        });
        holdersChanged_->ForEach([&](Entity e, LoadingStateCpn& s, const Buffer<RelatedEntity>& holders) {
            // A freshly equipped buffer is empty and must not start a load. The state test keeps
            // an asset already at 1 or 2 from being started again when another group joins its
            // holders.
            if (!holders.Empty() && s.state == 0) {
                s.state = 1;
                c.Add(e, LoadingTag{});
            }
        });
        inFlight_->ForEach([&](Entity e, LoadingStateCpn& s, ProgressCpn& p) {
            p.progress = 1.f;
            s.state = 2;
            c.Remove<LoadingTag>(e);
        });
        conflicts_->ForEach([&](Entity e) { c.Remove<NeedReleaseTag>(e); });
        // Nothing in this benchmark adds a RelatedName buffer, so only the emptiness test is paid
        // for here.
        if (unresolved_->Any()) unresolved_->ForEach([](Buffer<RelatedName>&) {});
        // A new asset gets its three parts from the next three passes and a new group from the
        // last three. Each addition takes the entity out of the query that found it.
        assetsWithoutHolders_->ForEach([&](Entity e) { c.AddBuffer<RelatedEntity>(e); });
        assetsWithoutProgress_->ForEach([&](Entity e) { c.Add(e, ProgressCpn{}); });
        assetsWithoutState_->ForEach([&](Entity e) { c.Add(e, LoadingStateCpn{}); });
        groupsWithoutChildren_->ForEach([&](Entity e) { c.AddBuffer<RelatedEntity>(e); });
        groupsWithoutProgress_->ForEach([&](Entity e) { c.Add(e, ProgressCpn{}); });
        groupsWithoutState_->ForEach([&](Entity e) { c.Add(e, LoadingStateCpn{}); });
    }

  private:
    // Filled in OnCreate and used unchecked in OnUpdate, so OnCreate has to run first and the
    // queries must live as long as the system.
    EntityQuery *assetsWithoutHolders_ = nullptr, *assetsWithoutProgress_ = nullptr,
                *assetsWithoutState_ = nullptr;
    EntityQuery *groupsWithoutChildren_ = nullptr, *groupsWithoutProgress_ = nullptr,
                *groupsWithoutState_ = nullptr;
    EntityQuery *groupLoads_ = nullptr, *groupReleases_ = nullptr, *conflicts_ = nullptr;
    EntityQuery *holdersChanged_ = nullptr, *inFlight_ = nullptr, *unresolved_ = nullptr;
};

// A runtime whose world holds `assets` asset entities and a few groups, run until
// every pass has nothing left to do.
struct IdleWorld {
    // As a member it is built before the constructor body runs, so the runtime exists before
    // World::Default() is asked for.
    Runtime rt{std::make_unique<FixedStepClock>()};
    explicit IdleWorld(int assets) {
        World& w = World::Default();
        w.AddSystem<AssetFrameSystem>(0);
        // Every tenth asset is persistent: 1 of 10 in the small world, 1,000 of 10,000 in the
        // large one.
        for (int i = 0; i < assets; ++i)
            w.CreateEntity(NameCpn{FixedText("asset_" + std::to_string(i))}, AssetDataCpn{i % 10 == 0});
        for (int i = 0; i < 5; ++i)
            w.CreateEntity(NameCpn{FixedText("group_" + std::to_string(i))}, GroupDataCpn{});
        // No entity here gets a load or release tag, so these steps only have equipping to do.
        for (int i = 0; i < 5; ++i) rt.Step();
    }
};

// Building and settling the world happens before the loop and is not timed. Each iteration is one
// whole runtime step.
void RunIdle(benchmark::State& state, int assets) {
    IdleWorld world(assets);
    for (auto _ : state) world.rt.Step();
    state.counters["entities"] = static_cast<double>(World::Default().EntityCount());
}

void BM_IdleInitPhase__baseline(benchmark::State& state) {
    RunIdle(state, 10);
}
BENCHMARK(BM_IdleInitPhase__baseline);

void BM_IdleInitPhase__ecs(benchmark::State& state) {
    RunIdle(state, 10000);
}
BENCHMARK(BM_IdleInitPhase__ecs);

struct Position {
    float x = 0, y = 0;
};
struct Velocity {
    float x = 1, y = 2;
};
constexpr int kIterated = 10000;

// Position and velocity lie side by side in one array, the cheapest layout for this loop. Each
// pass adds (1, 2) to every position, the same arithmetic as the query version.
void BM_QueryIteration__baseline(benchmark::State& state) {
    struct Both {
        Position p;
        Velocity v;
    };
    std::vector<Both> items(kIterated);
    for (auto _ : state) {
        for (auto& b : items) {
            b.p.x += b.v.x;
            b.p.y += b.v.y;
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_QueryIteration__baseline);

void BM_QueryIteration__query(benchmark::State& state) {
    World w;
    for (int i = 0; i < kIterated; ++i) w.CreateEntity(Position{}, Velocity{});
    EntityQuery& q = w.Query(All<Position, Velocity>());
    for (auto _ : state) {
        q.ForEach([](Position& p, const Velocity& v) {
            p.x += v.x;
            p.y += v.y;
        });
        // Makes the compiler treat the written positions as observable, so the additions cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QueryIteration__query);

// Work heavy enough per entity that spreading it over the pool pays.
float Churn(float seed) {
    // Xorshift never leaves zero, so the lowest bit is forced on. Seed 5 gives 5000 | 1 = 5001,
    // and seed 0 gives 1.
    std::uint32_t s = static_cast<std::uint32_t>(seed * 1000.f) | 1u;
    for (int i = 0; i < 200; ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
    }
    // Keeps the last three decimal digits, so the result runs from 0 to 0.999.
    return static_cast<float>(s % 1000) / 1000.f;
}

// Only y is written and it depends only on x, so every pass repeats the same work.
void BM_HeavyPass__baseline(benchmark::State& state) {
    World w;
    for (int i = 0; i < kIterated; ++i) w.CreateEntity(Position{static_cast<float>(i), 0}, Velocity{});
    EntityQuery& q = w.Query(All<Position, Velocity>());
    for (auto _ : state) q.ForEach([](Position& p, const Velocity&) { p.y = Churn(p.x); });
}
BENCHMARK(BM_HeavyPass__baseline);

// Each call reads and writes its own entity's position and nothing shared, so the order in which
// the pool runs the batches does not change the result.
void BM_HeavyPass__job(benchmark::State& state) {
    World w;
    for (int i = 0; i < kIterated; ++i) w.CreateEntity(Position{static_cast<float>(i), 0}, Velocity{});
    EntityQuery& q = w.Query(All<Position, Velocity>());
    for (auto _ : state)
        q.ParallelForEach(256, [](JobBatch<NoState>&, Position& p, const Velocity&) { p.y = Churn(p.x); });
}
BENCHMARK(BM_HeavyPass__job);

}  // namespace

BENCHMARK_MAIN();
