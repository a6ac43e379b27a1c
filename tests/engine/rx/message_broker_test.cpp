/*
 * Exercises the default message broker on a Runtime whose clock moves in fixed steps, so a frame
 * happens just when a test asks for one. Each test creates its Runtime before it subscribes and
 * publishes. Two cases stay on one thread, to tell immediate delivery from delivery deferred to a
 * frame; the last publishes from worker threads while the test's own thread keeps stepping frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/rx/rx.h"

using namespace engine;
using namespace engine::rx;

namespace {

struct Ping {
    int sender;
    int sequence;
};
struct Other {
    int value;
};

// The cast holds only for a Runtime built on a FixedStepClock, as in these tests.
void StepFrames(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) {
        static_cast<FixedStepClock&>(rt.Clock()).Advance();
        rt.Step();
    }
}

TEST(MessageBroker, MainThreadPublishReachesSubscribersBeforePublishReturns) {
    Runtime rt(std::make_unique<FixedStepClock>());
    auto& broker = MessageBroker::Default();
    int got = -1;
    broker.Receive<Other>().Where([](const Other& o) { return o.value > 0; }).Subscribe([&](const Other& o) {
        got = o.value;
    });
    broker.Publish(Other{0});
    EXPECT_EQ(got, -1);
    broker.Publish(Other{5});
    EXPECT_EQ(got, 5);
    EXPECT_EQ(broker.SubscriberCount<Ping>(), 0u) << "types are separate";
}

TEST(MessageBroker, ObserveOnMainThreadDefersToTheNextDispatch) {
    Runtime rt(std::make_unique<FixedStepClock>());
    auto& broker = MessageBroker::Default();
    int got = 0;
    broker.Receive<Other>().ObserveOnMainThread().Subscribe([&](const Other& o) { got = o.value; });
    broker.Publish(Other{3});
    EXPECT_EQ(got, 0);
    StepFrames(rt, 1);
    EXPECT_EQ(got, 3);
}

TEST(MessageBroker, ManyThreadsPublishEveryMessageArrivesOnceOnTheMainThreadInPerThreadOrder) {
    Runtime rt(std::make_unique<FixedStepClock>());
    auto& broker = MessageBroker::Default();
    const auto mainId = std::this_thread::get_id();
    std::map<int, std::vector<int>> received;
    // Neither this flag nor the map is locked; the test relies on handlers running on the stepping
    // thread.
    bool allOnMain = true;
    broker.Receive<Ping>().Subscribe([&](const Ping& p) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        received[p.sender].push_back(p.sequence);
    });
    constexpr int kThreads = 8, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &broker] {
            for (int i = 0; i < kEach; ++i) broker.Publish(Ping{t, i});
        });
    // Frames run while the publishers are busy, as in the game.
    for (int i = 0; i < 5; ++i) StepFrames(rt, 1);
    for (auto& th : threads) th.join();
    // All publishers have ended, so this frame must deliver whatever is left of the 16,000
    // messages.
    StepFrames(rt, 1);
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads));
    for (auto& [sender, seqs] : received) {
        ASSERT_EQ(seqs.size(), static_cast<size_t>(kEach)) << "sender " << sender;
        // Matching index and sequence rules out loss, repeats and reordering.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seqs[i], i) << "sender " << sender;
    }
}

}  // namespace
