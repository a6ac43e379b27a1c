/*
 * Checks the reactive streams by sending values through subjects or running frames, then comparing
 * what the subscribers collected. Tests that need frames use VirtualTime, whose clock moves only
 * when told to, so results depend on the number of frames and not on real time. Each test creates
 * its Runtime first, so it outlives the subjects and subscriptions declared after it. The lifetime
 * tests bind subscriptions to objects and count what still arrives once the object is disabled,
 * destroyed or freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/rx/rx.h"

using namespace engine;
using namespace engine::rx;

namespace {

struct VirtualTime {
    Runtime runtime{std::make_unique<FixedStepClock>(0.1)};  // 10 frames a second
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The cast holds because the runtime above is built with a FixedStepClock. Advance
            // must come before Step so that the frame sees the new time; after Frames(3) the clock
            // stands at 0.3 seconds.
            static_cast<FixedStepClock&>(runtime.Clock()).Advance();
            runtime.Step();
        }
    }
};

TEST(RxOperators, DistinctDropsEveryRepeatWhileDistinctUntilChangedDropsOnlyConsecutiveOnes) {
    Runtime rt;
    Subject<int> s;
    std::vector<int> distinct, untilChanged;
    s.AsObservable().Distinct().Subscribe([&](int v) { distinct.push_back(v); });
    s.AsObservable().DistinctUntilChanged().Subscribe([&](int v) { untilChanged.push_back(v); });
    // Distinct remembers every value, so the later 5, 5 and 4 are dropped. DistinctUntilChanged
    // compares with the previous value only, so just the second of the two neighbouring fives
    // goes.
    for (int v : {5, 4, 5, 5, 8, 4}) s.OnNext(v);
    EXPECT_EQ(distinct, (std::vector<int>{5, 4, 8}));
    EXPECT_EQ(untilChanged, (std::vector<int>{5, 4, 5, 8, 4}));
}

TEST(RxOperators, WhereSelectTakeSkipCompose) {
    Runtime rt;
    Subject<int> s;
    std::vector<std::string> out;
    bool completed = false;
    s.AsObservable()
        .Where([](int v) { return v % 2 == 0; })
        .Skip(1)
        .Select([](int v) { return std::to_string(v * 10); })
        .Take(2)
        .Subscribe([&](const std::string& v) { out.push_back(v); }, nullptr, [&] { completed = true; });
    // Where lets 0, 2, 4, 6 and 8 through and Skip drops the 0. Take completes on the second value
    // it passes, so 2 and 4 come out as "20" and "40" and the rest never arrive.
    for (int v = 0; v < 10; ++v) s.OnNext(v);
    EXPECT_EQ(out, (std::vector<std::string>{"20", "40"}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(s.ObserverCount(), 0u) << "Take leaves its source once it has enough";
}

TEST(RxOperators, FirstOfABehaviourSubjectTakesTheCurrentValueAndLeaves) {
    Runtime rt;
    BehaviorSubject<int> b(7);
    std::vector<int> got;
    // The subject hands over its current 7 during Subscribe itself, so First is already finished
    // when 8 is sent.
    b.AsObservable().First().Subscribe([&](int v) { got.push_back(v); });
    b.OnNext(8);
    EXPECT_EQ(got, std::vector<int>{7});
    EXPECT_FALSE(b.HasObservers());
}

TEST(RxOperators, DisposeInsideADeliveryStopsFurtherDeliveries) {
    Runtime rt;
    Subject<int> s;
    std::vector<int> got;
    // Declared before subscribing so the handler can capture it. That works because a plain
    // Subject delivers nothing during Subscribe; otherwise the handler would dispose a handle that
    // is still empty.
    Disposable d;
    d = s.AsObservable().Subscribe([&](int v) {
        got.push_back(v);
        d.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(got, std::vector<int>{1});
}

TEST(RxOperators, RefCountConnectsWithTheFirstSubscriberAndDisconnectsAfterTheLast) {
    Runtime rt;
    Subject<int> source;
    auto shared = source.AsObservable().Publish();
    auto counted = shared.RefCount();
    EXPECT_FALSE(shared.IsConnected());
    std::vector<int> a, b;
    auto da = counted.Subscribe([&](int v) { a.push_back(v); });
    EXPECT_TRUE(shared.IsConnected());
    EXPECT_EQ(source.ObserverCount(), 1u);
    auto db = counted.Subscribe([&](int v) { b.push_back(v); });
    EXPECT_EQ(source.ObserverCount(), 1u) << "one shared connection";
    source.OnNext(1);
    // The second subscriber still holds the shared connection, so 2 reaches b but not a. Only
    // disposing db brings the count to zero and leaves the source.
    da.Dispose();
    source.OnNext(2);
    db.Dispose();
    EXPECT_FALSE(shared.IsConnected());
    EXPECT_EQ(source.ObserverCount(), 0u);
    EXPECT_EQ(a, std::vector<int>{1});
    EXPECT_EQ(b, (std::vector<int>{1, 2}));
}

TEST(RxOperators, ReactivePropertyGivesTheCurrentValueThenChangesOnly) {
    Runtime rt;
    ReactiveProperty<int> p(3);
    std::vector<int> got;
    p.AsObservable().Subscribe([&](int v) { got.push_back(v); });
    // Setting 3 over 3 is silent. The forced call further down sends 4 again although the value is
    // the same.
    p.SetValue(3);
    p.SetValue(4);
    p.SetValueAndForceNotify(4);
    EXPECT_EQ(got, (std::vector<int>{3, 4, 4}));
}

TEST(RxTime, SecondsTimersFireOnTheVirtualClockAndNeverEarly) {
    VirtualTime t;
    std::vector<double> fired;
    // 0.35 lies between frame 3 at 0.3 seconds and frame 4 at 0.4, so the timer has to wait for
    // frame 4.
    Timer(0.35).Subscribe([&](Unit) { fired.push_back(Time::Seconds()); });
    t.Frames(3);
    EXPECT_TRUE(fired.empty());
    t.Frames(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.4, 1e-9);
}

TEST(RxTime, IntervalTicksWithoutDrift) {
    VirtualTime t;
    std::vector<std::int64_t> ticks;
    auto d = Interval(0.3).Subscribe([&](std::int64_t n) { ticks.push_back(n); });
    t.Frames(10);  // one second
    // Ticks are due at 0.3, 0.6 and 0.9 seconds and are numbered from 0. If each tick slipped by a
    // frame and the next were counted from there, only 0.4 and 0.8 would fit into the second.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
    d.Dispose();
    t.Frames(10);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST(RxTime, FrameTimersCountFramesAndNextFrameIsNeverTheSameFrame) {
    VirtualTime t;
    std::vector<std::int64_t> at;
    NextFrame().Subscribe([&](Unit) { at.push_back(Time::FrameCount()); });
    TimerFrame(3).Subscribe([&](Unit) { at.push_back(Time::FrameCount()); });
    t.Frames(4);
    // Both are subscribed before the first frame, at count 0, so they fire in frames 1 and 3.
    EXPECT_EQ(at, (std::vector<std::int64_t>{1, 3}));
}

TEST(RxTime, DelayShiftsValuesAndCompletion) {
    VirtualTime t;
    Subject<int> s;
    std::vector<std::pair<int, std::int64_t>> got;
    bool done = false;
    s.AsObservable().Delay(0.2).Subscribe(
        [&](int v) {
            got.push_back({v, Time::FrameCount()});
        },
        nullptr, [&] { done = true; });
    s.OnNext(1);
    // Completion arrives while the value is still waiting. It has to be delayed as well and must
    // not cut the value off: both are due at 0.2 seconds, in frame 2.
    s.OnCompleted();
    t.Frames(1);
    EXPECT_TRUE(got.empty());
    t.Frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_TRUE(done);
}

TEST(RxTime, BatchFrameGathersOneListPerFrame) {
    VirtualTime t;
    Subject<int> s;
    std::vector<std::vector<int>> batches;
    s.AsObservable().BatchFrame().Subscribe([&](const std::vector<int>& b) { batches.push_back(b); });
    // Sends from inside the frame, twice in frame 1 and once in frame 3. Frame 2 has no values and
    // must not produce an empty list.
    t.runtime.AddHook(Phase::Update, 450, [&] {
        if (Time::FrameCount() == 1) {
            s.OnNext(1);
            s.OnNext(2);
        }
        if (Time::FrameCount() == 3) s.OnNext(3);
    });
    t.Frames(4);
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST(RxTime, ObserveEveryValueChangedReportsTheStartAndEachChange) {
    VirtualTime t;
    int watched = 1;
    std::vector<int> seen;
    ObserveEveryValueChanged([&] { return watched; }).Subscribe([&](int v) { seen.push_back(v); });
    t.Frames(2);
    // Changed between frames, so the next frame that looks at it reports 2, and the frame after
    // that reports nothing.
    watched = 2;
    t.Frames(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

class Owner : public Component {};

TEST(RxLifetime, SubscriptionsBoundToAnObjectEndWithItsDestroyOrDisable) {
    VirtualTime t;
    Subject<int> s;
    auto& obj = t.runtime.GetScene().CreateRoot("owner");
    int untilDestroy = 0, untilDisable = 0;
    s.AsObservable().Subscribe([&](int) { ++untilDestroy; }).AddTo(obj);
    s.AsObservable().Subscribe([&](int) { ++untilDisable; }).AddToDisable(obj);
    s.OnNext(0);
    // Disabling ends only the AddToDisable binding, so the second send raises untilDestroy to 2
    // and leaves untilDisable at 1. The destroy is then given a frame to take effect before the
    // third send, which must reach nobody.
    obj.SetActive(false);
    s.OnNext(0);
    Destroy(&obj);
    t.Frames(1);
    s.OnNext(0);
    EXPECT_EQ(untilDisable, 1);
    EXPECT_EQ(untilDestroy, 2);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(RxLifetime, BindingToAnObjectThatNeverWasActiveEndsWhenItIsFreed) {
    VirtualTime t;
    Subject<int> s;
    int count = 0;
    {
        // The object is owned by this block and never enters the scene, so the binding has to end
        // when the closing brace frees it.
        auto templ = GameObject::New("template");
        s.AsObservable().Subscribe([&](int) { ++count; }).AddTo(*templ);
        s.OnNext(0);
    }
    s.OnNext(0);
    EXPECT_EQ(count, 1);
}

TEST(RxOperators, ZipWaitsForBothSides) {
    Runtime rt;
    Subject<int> a;
    Subject<std::string> b;
    std::vector<std::string> got;
    a.AsObservable().Zip(b.AsObservable()).Subscribe([&](const std::pair<int, std::string>& p) {
        got.push_back(std::to_string(p.first) + p.second);
    });
    a.OnNext(1);
    a.OnNext(2);
    // Zip keeps 1 and 2 waiting and pairs them in order of arrival: "x" goes with 1, the later "y"
    // with 2.
    b.OnNext("x");
    EXPECT_EQ(got, std::vector<std::string>{"1x"});
    b.OnNext("y");
    EXPECT_EQ(got, (std::vector<std::string>{"1x", "2y"}));
}

TEST(RxOperators, TakeUntilEndsWhenTheOtherStreamDelivers) {
    Runtime rt;
    Subject<int> values;
    Subject<Unit> stop;
    std::vector<int> got;
    bool completed = false;
    values.AsObservable()
        .TakeUntil(stop.AsObservable())
        .Subscribe([&](int v) { got.push_back(v); }, nullptr, [&] { completed = true; });
    values.OnNext(1);
    stop.OnNext(Unit{});
    values.OnNext(2);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(completed);
}

TEST(RxOperators, SelectManyAndContinueWithChainCompletions) {
    VirtualTime t;
    std::vector<std::string> log;
    // The first timer fires in frame 1, and only then does the second one start, so it is due at
    // 0.3 seconds, in frame 3. Completion of the first timer alone must not be passed on, hence a
    // single "done".
    Timer(0.1)
        .ContinueWith([&](Unit) {
            log.push_back("first");
            return Timer(0.2);
        })
        .Subscribe([&](Unit) { log.push_back("second@" + std::to_string(Time::FrameCount())); }, nullptr,
                   [&] { log.push_back("done"); });
    t.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second@3", "done"}));
}

TEST(RxOperators, WhenAllCompletesAfterEverySource) {
    VirtualTime t;
    bool done = false;
    // ReturnUnit needs no frame, and the timers fire in frames 1 and 3. After two frames one
    // source is still open.
    WhenAll({Timer(0.1), Timer(0.3), ReturnUnit()}).Subscribe([&](Unit) { done = true; });
    t.Frames(2);
    EXPECT_FALSE(done);
    t.Frames(1);
    EXPECT_TRUE(done);
}

TEST(RxOperators, AnErrorWithoutAHandlerIsLoggedNotThrown) {
    Runtime rt;
    Subject<int> s;
    s.AsObservable().Subscribe([](int) {});
    // Without a handler the error must stay inside the subscription; otherwise it would surface in
    // the code that called OnError.
    EXPECT_NO_THROW(s.OnError(std::make_exception_ptr(std::runtime_error("boom"))));
}

}  // namespace
