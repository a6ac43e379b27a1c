#pragma once
// TimerSystem: advances every timer component once per frame. A timer waits a duration
// drawn at random from its range, raises `finished`, and either stops there or (auto
// reset) starts the next cycle with the overshoot carried over.
//
// The random source is a 32-bit xorshift (shifts 13 left, 17 right, 5 left): a draw
// takes the state, advances it once and turns the top 23 bits of the taken state into
// a float in [0, 1). Each pass seeds it afresh from the runtime's random generator, and
// every batch of the job works on its own copy of that source.

#include <cstdint>
#include <functional>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace game {

struct XorShiftRandom {
    std::uint32_t state = 0;

    XorShiftRandom() = default;
    // The state is the seed advanced once.
    explicit XorShiftRandom(std::uint32_t seed) : state(seed) { NextState(); }
    std::uint32_t NextState();
    float NextFloat();
};

class TimerSystem : public engine::ecs::System {
  public:
    using SeedSource = std::function<std::int32_t()>;
    static constexpr size_t kBatchSize = 256;

    // Seeds come from `seeds` (default: the runtime's random generator, from the
    // smallest signed 32-bit value up to but not including the largest).
    explicit TimerSystem(SeedSource seeds = nullptr);

    void OnCreate(engine::ecs::World& world) override;
    void OnUpdate(engine::ecs::World& world) override;

    // The source a pass works with for `seed`. A seed of 0 would leave a xorshift at 0
    // for ever (every draw 0): it is replaced by a fixed non-zero value.
    static XorShiftRandom SourceFor(std::int32_t seed);

  private:
    SeedSource seeds_;
    engine::ecs::EntityQuery* timers_ = nullptr;
};

// The runtime's general random generator (deterministic from its seed, so headless runs
// repeat).
class GameRandom {
  public:
    GameRandom();
    static GameRandom& Current();
    void Seed(std::uint64_t seed);
    // Uniform in [low, high).
    std::int32_t Range(std::int32_t low, std::int32_t high);

  private:
    std::uint64_t state_;
};

}  // namespace game
