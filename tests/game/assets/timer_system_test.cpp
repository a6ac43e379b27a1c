// Timers against values worked out by hand (a separate xorshift in a script, float32
// arithmetic), so the generator, its seeding and the draw order are all pinned.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ecs/world.h"
#include "game/assets/asset_components.h"
#include "game/assets/timer_system.h"

using namespace game;

namespace {

TEST(XorShiftRandom, DrawsMatchTheIndependentSequence) {
    struct Case {
        std::int32_t seed;
        std::vector<float> draws;
    };
    const Case cases[] = {
        {1, {6.29425048828125e-05f, 0.015747427940368652f, 0.6164040565490723f, 0.07161855697631836f}},
        {12345, {0.7769386768341064f, 0.3951725959777832f, 0.6557701826095581f, 0.4552955627441406f}},
        {-7, {0.0004138946533203125f, 0.8907227516174316f, 0.054976463317871094f}},
    };
    for (const Case& c : cases) {
        XorShiftRandom r = TimerSystem::SourceFor(c.seed);
        for (size_t i = 0; i < c.draws.size(); ++i)
            EXPECT_EQ(r.NextFloat(), c.draws[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST(XorShiftRandom, ASeedOfZeroStillDrawsDifferentValues) {
    XorShiftRandom r = TimerSystem::SourceFor(0);
    const float a = r.NextFloat(), b = r.NextFloat();
    EXPECT_NE(a, b);
}

TEST(TimerSystem, ThreePassesFollowTheDrawsInEntityOrder) {
    engine::ecs::World world;
    std::vector<std::int32_t> seeds = {12345, 1, 12345};
    size_t next = 0;
    world.AddSystem<TimerSystem>(0, [&] { return seeds.at(next++); });
    auto timer = [&](float base, float x, float y, bool autoReset) {
        TimerDataCpn t;
        t.durationBase = base;
        t.durationRange = {x, y};
        t.autoReset = autoReset;
        return world.CreateEntity(NameCpn{engine::ecs::FixedText("t")}, t);
    };
    const auto oneShot = timer(0.1f, 1.f, 3.f, false);
    const auto exact = timer(1.f, 0.5f, 0.5f, false);
    const auto off = timer(0.f, 1.f, 2.f, true);
    const auto repeating = timer(2.f, 0.5f, 1.5f, true);
    const TimerDataCpn offBefore = world.Get<TimerDataCpn>(off);

    // Pass 1 (seed 12345, step 0.5): draws 0 and 1 go to the one-shot timer (it expires
    // and draws again), 2 and 3 to the exact one, 4 to the repeating one.
    world.Update(0.5, 0.5f);
    auto& a = world.Get<TimerDataCpn>(oneShot);
    EXPECT_TRUE(a.finished);
    EXPECT_EQ(a.currentDuration, 0.f);
    EXPECT_FLOAT_EQ(a.targetDuration, 0.1790345162153244f);
    auto& b = world.Get<TimerDataCpn>(exact);
    EXPECT_TRUE(b.finished);
    EXPECT_EQ(b.targetDuration, 0.5f);
    auto& d = world.Get<TimerDataCpn>(repeating);
    EXPECT_FALSE(d.finished);
    EXPECT_FLOAT_EQ(d.targetDuration, 1.3347368240356445f);
    EXPECT_FLOAT_EQ(d.currentDuration, 0.5f);

    // Pass 2 (seed 1, step 1): the finished one-shot timers stay as they are; the
    // repeating one expires and keeps the overshoot.
    world.Update(1.5, 1.f);
    EXPECT_FLOAT_EQ(world.Get<TimerDataCpn>(oneShot).targetDuration, 0.1790345162153244f);
    EXPECT_EQ(world.Get<TimerDataCpn>(oneShot).currentDuration, 0.f);
    EXPECT_TRUE(world.Get<TimerDataCpn>(repeating).finished);
    EXPECT_FLOAT_EQ(world.Get<TimerDataCpn>(repeating).currentDuration, 0.16526317596435547f);
    EXPECT_FLOAT_EQ(world.Get<TimerDataCpn>(repeating).targetDuration, 1.0001258850097656f);

    // Pass 3 (seed 12345, step 3, longer than a cycle): one expiry, the rest carried.
    world.Update(4.5, 3.f);
    EXPECT_TRUE(world.Get<TimerDataCpn>(repeating).finished);
    EXPECT_FLOAT_EQ(world.Get<TimerDataCpn>(repeating).currentDuration, 2.16513729095459f);
    EXPECT_FLOAT_EQ(world.Get<TimerDataCpn>(repeating).targetDuration, 2.553877353668213f);

    const TimerDataCpn offAfter = world.Get<TimerDataCpn>(off);
    EXPECT_EQ(offAfter.currentDuration, offBefore.currentDuration);
    EXPECT_EQ(offAfter.targetDuration, offBefore.targetDuration);
    EXPECT_EQ(offAfter.finished, offBefore.finished);
}

TEST(TimerSystem, ATimerThatExpiresIsFinishedOnlyInThatPassWhenItRepeats) {
    engine::ecs::World world;
    world.AddSystem<TimerSystem>(0, [] { return 5; });
    TimerDataCpn t;
    t.durationBase = 1.f;
    t.durationRange = {1.f, 1.f};
    t.autoReset = true;
    const auto e = world.CreateEntity(NameCpn{engine::ecs::FixedText("t")}, t);
    std::vector<bool> finished;
    for (int i = 0; i < 5; ++i) {
        world.Update(0.4 * (i + 1), 0.4f);
        finished.push_back(world.Get<TimerDataCpn>(e).finished);
    }
    // 0.4, 0.8, 1.2 -> expires (0.2 carried), 0.6, 1.0 -> expires
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, false, true}));
}

}  // namespace
