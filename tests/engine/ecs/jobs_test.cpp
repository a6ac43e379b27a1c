/*
 * Checks that work spread over a thread pool gives the same result as the same work done on one
 * thread. ParallelForEach cuts a query into batches, gives each its own state and command list,
 * and the recorded changes reach the world later, in an order that matches a plain pass. Fields
 * may be written at once inside a batch, while adding components directly is refused. The last
 * test drives the pool without a world, for concurrency and for exceptions that must reach the
 * caller.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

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
struct Weak {};
struct VisitRecord {
    Entity entity;
};

// Needs a nonzero state, because shifts and xors of zero give zero for good. The draw is the state
// before it advances, so a source seeded with 3 yields 3 first.
struct Xorshift {
    std::uint32_t state = 1;
    std::uint32_t Next() {
        const std::uint32_t taken = state;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return taken;
    }
};

constexpr size_t kBatch = 64;

// A world of 10,000 entities plus one that collects a visit log.
Entity Populate(World& world) {
    // 37 and 100 share no factor, so each value from 0 to 99 occurs 100 times among the 10,000.
    // That gives VisitOne 1000 entities below 10, 1000 ending in 3 and 100 at 99.
    for (int i = 0; i < 10000; ++i)
        world.CreateEntity(Position{static_cast<float>(i), 0.f}, Health{(i * 37) % 100});
    // Has neither Position nor Health, so the passes skip it.
    return world.CreateEntity(Buffer<VisitRecord>{});
}

// What each entity's visit does: move by a draw from the batch's random source, and
// record changes (a tag, a log entry, a destroy) for the end of the pass.
void VisitOne(CommandList& commands, Xorshift& random, Entity logEntity, Entity e, Position& p,
              const Health& h) {
    p.y = static_cast<float>(random.Next() % 1000);
    if (h.points < 10) commands.Add(e, Weak{});
    if (h.points % 10 == 3) commands.AppendToBuffer(logEntity, VisitRecord{e});
    if (h.points == 99) commands.DestroyEntity(e);
}

TEST(Jobs, AJobOverTenThousandEntitiesEndsLikeTheSamePassInPlace) {
    World inPlace, jobbed;
    const Entity logA = Populate(inPlace);
    const Entity logB = Populate(jobbed);

    // In place: one pass on this thread, the random source restarted at every batch.
    size_t row = 0;
    Xorshift random;
    inPlace.Query(All<Position, Health>()).ForEach([&](Entity e, Position& p, const Health& h) {
        // row has already moved on when the seed is computed, so row 0 gives 1 / 64 + 1 = 1 and
        // row 64 gives 65 / 64 + 1 = 2, the seeds that batches 0 and 1 get in the job.
        if (row++ % kBatch == 0) random.state = static_cast<std::uint32_t>(row / kBatch + 1);
        VisitOne(inPlace.Commands(), random, logA, e, p, h);
    });
    // As a job: the same visits in batches on the pool.
    std::mutex threadsMutex;
    std::set<std::thread::id> threads;
    jobbed.Query(All<Position, Health>())
        .ParallelForEach(
            kBatch, [](size_t batch) { return Xorshift{static_cast<std::uint32_t>(batch + 1)}; },
            [&](JobBatch<Xorshift>& batch, Entity e, Position& p, const Health& h) {
                VisitOne(batch.commands, batch.state, logB, e, p, h);
                // Batches may run at the same time, and std::set does not allow unguarded inserts.
                std::lock_guard lock(threadsMutex);
                threads.insert(std::this_thread::get_id());
            });
    EXPECT_EQ(jobbed.EntityCount(), 10001u) << "recorded changes wait for the end of the phase";
    inPlace.Update(0.0, 0.f);
    jobbed.Update(0.0, 0.f);

    ASSERT_EQ(inPlace.EntityCount(), jobbed.EntityCount());
    EXPECT_LT(jobbed.EntityCount(), 10001u);
    auto a = inPlace.Query(All<Position, Health>()).Entities();
    auto b = jobbed.Query(All<Position, Health>()).Entities();
    // Both worlds were filled by identical calls, so even the handles must match.
    ASSERT_EQ(a, b);
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(inPlace.Get<Position>(a[i]).y, jobbed.Get<Position>(b[i]).y) << i;
        ASSERT_EQ(inPlace.Has<Weak>(a[i]), jobbed.Has<Weak>(b[i])) << i;
    }
    EXPECT_EQ(inPlace.Query(All<Weak>()).Count(), 1000u);
    const auto& logIn = inPlace.GetBuffer<VisitRecord>(logA);
    const auto& logJob = jobbed.GetBuffer<VisitRecord>(logB);
    ASSERT_EQ(logIn.Length(), 1000u);
    ASSERT_EQ(logIn.Length(), logJob.Length());
    for (size_t i = 0; i < logIn.Length(); ++i)
        ASSERT_EQ(logIn[i].entity, logJob[i].entity) << "order at " << i;
    EXPECT_GE(threads.size(), 1u);
}

TEST(Jobs, AJobInASystemCompletesInThePhaseAndItsCommandsApplyAtItsEnd) {
    Runtime rt(std::make_unique<FixedStepClock>());
    World& world = World::Default();
    for (int i = 0; i < 500; ++i) world.CreateEntity(Health{i});
    int visitedInPass = -1;
    world.AddSystem("weaken", 0, [&](World& w) {
        std::atomic<int> visited{0};
        const size_t weakBefore = w.Query(All<Weak>()).Count();
        w.Query(All<Health>().None<Weak>())
            .ParallelForEach(16, [&](JobBatch<NoState>& batch, Entity e, Health& h) {
                h.points -= 1;
                batch.commands.Add(e, Weak{});
                ++visited;
            });
        visitedInPass = visited;
        EXPECT_EQ(w.Query(All<Weak>()).Count(), weakBefore) << "not yet applied inside the phase";
    });
    size_t weakInUpdate = 0;
    // This hook runs after the phase that holds the system, when its commands have been applied.
    rt.AddHook(Phase::Update, 0, [&] { weakInUpdate = world.Query(All<Weak>()).Count(); });
    rt.Step();
    EXPECT_EQ(visitedInPass, 500);
    EXPECT_EQ(weakInUpdate, 500u);
    rt.Step();
    EXPECT_EQ(visitedInPass, 0) << "the lacking-tag query matches nobody once every entity has it";
}

TEST(Jobs, StructuralChangesFromABatchThrowInsteadOfRacing) {
    World world;
    for (int i = 0; i < 100; ++i) world.CreateEntity(Health{i});
    EXPECT_THROW(world.Query(All<Health>())
                     .ParallelForEach(10, [&](JobBatch<NoState>&, Entity e) { world.Add(e, Weak{}); }),
                 std::logic_error);
    EXPECT_EQ(world.Query(All<Weak>()).Count(), 0u);
}

TEST(WorkerPool, RunsBodiesConcurrentlyAndRethrowsTheirFailures) {
    EXPECT_EQ(WorkerPool::DefaultWorkerCount(), std::max(1u, std::thread::hardware_concurrency() - 1));
    // With a single worker, the second thread has to be the caller, which takes bodies too.
    WorkerPool pool(1);
    // Two bodies that each wait for the other can only finish on two threads at once.
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    bool timedOut = false;
    pool.ParallelFor(2, [&](size_t) {
        std::unique_lock lock(m);
        ++arrived;
        cv.notify_all();
        // Waiting releases the mutex so the other body can enter; the ten-second limit turns a
        // pool that runs them one after another into a failure instead of a hang.
        if (!cv.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == 2; })) timedOut = true;
    });
    EXPECT_FALSE(timedOut);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.ParallelFor(50,
                                  [&](size_t i) {
                                      // Counted before the throw, so body 7 is among the 50.
                                      ++ran;
                                      if (i == 7) throw std::runtime_error("batch 7 failed");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 50) << "the other bodies still run";
}

}  // namespace
