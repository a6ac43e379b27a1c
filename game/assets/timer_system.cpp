/*
 * Steps the timer components in a parallel job and supplies the random numbers for their
 * durations. OnCreate fetches the query that OnUpdate iterates, so it has to run first. An update
 * that finds timers takes one seed, builds a xorshift source from it and hands a copy to each
 * batch, so batches share no changing state. GameRandom, the default origin of those seeds, keeps
 * one 64-bit state per runtime.
 */
#include "game/assets/timer_system.h"

#include <cstring>
#include <limits>

#include "engine/core/runtime.h"
#include "game/assets/asset_components.h"

namespace game {

using engine::ecs::All;
using engine::ecs::JobBatch;
using engine::ecs::World;

std::uint32_t XorShiftRandom::NextState() {
    const std::uint32_t taken = state;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return taken;
}

float XorShiftRandom::NextFloat() {
    // 0x3f800000 is 1.0f, and the 23 random bits fill its mantissa, giving a value in [1, 2). A
    // taken state of 0x80000000 gives 0x3fc00000, which is 1.5, so the draw is 0.5.
    const std::uint32_t bits = 0x3f800000u | (NextState() >> 9);
    float oneToTwo;
    std::memcpy(&oneToTwo, &bits, sizeof oneToTwo);
    return oneToTwo - 1.f;
}

GameRandom::GameRandom() : state_(0x9E3779B97F4A7C15ull) {}

GameRandom& GameRandom::Current() {
    return engine::Runtime::Current().Service<GameRandom>();
}

void GameRandom::Seed(std::uint64_t seed) {
    state_ = seed;
}

std::int32_t GameRandom::Range(std::int32_t low, std::int32_t high) {
    // splitmix64: small, fast and good enough to seed timers.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Widened to 64 bits because the default seed range spans 4294967295, which a signed 32-bit
    // difference cannot hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    if (span == 0) return low;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(z % span));
}

TimerSystem::TimerSystem(SeedSource seeds) : seeds_(std::move(seeds)) {
    if (!seeds_)
        seeds_ = [] {
            return GameRandom::Current().Range(std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max());
        };
}

XorShiftRandom TimerSystem::SourceFor(std::int32_t seed) {
    const std::uint32_t unsignedSeed = seed == 0 ? 0x6C078965u : static_cast<std::uint32_t>(seed);
    return XorShiftRandom(unsignedSeed);
}

void TimerSystem::OnCreate(World& w) {
    timers_ = &w.Query(All<TimerDataCpn, NameCpn>());
}

void TimerSystem::OnUpdate(World& w) {
    if (!timers_->Any()) return;
    const float step = w.DeltaTime();
    const XorShiftRandom source = SourceFor(seeds_());
    timers_->ParallelForEach(
        kBatchSize, [source](size_t) { return source; },
        [step](JobBatch<XorShiftRandom>& batch, TimerDataCpn& t) {
            if (t.durationBase <= 0.f) return;
            // A base of 10, a range of 0.5 to 1.5 and a draw of 0.25 give 10 * (0.5 + 1.0 * 0.25)
            // = 7.5.
            auto draw = [&] {
                return t.durationBase * (t.durationRange.x +
                                         (t.durationRange.y - t.durationRange.x) * batch.state.NextFloat());
            };
            if (t.targetDuration <= 0.f) t.targetDuration = draw();
            if (t.autoReset)
                t.finished = false;
            else if (t.finished)
                return;
            t.currentDuration += step;
            if (t.currentDuration >= t.targetDuration) {
                t.finished = true;
                // The overshoot needs the old target, so it is taken before the new draw: 5.2
                // against a target of 5 starts the next cycle at 0.2.
                t.currentDuration = t.autoReset ? t.currentDuration - t.targetDuration : 0.f;
                t.targetDuration = draw();
            }
        });
}

}  // namespace game
