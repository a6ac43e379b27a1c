#pragma once
// The wrong-tap effect. Its completion (2 s) is when the wrong-tap catcher lets taps in again.

#include <cstdint>
#include <random>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "game/effects/effecter_base.h"
#include "game/effects/wrong_effect_sub_cell.h"

namespace game {

class WrongEffect : public EffecterBase {
  public:
    static constexpr float kRandomRange = 0.2f;

    // With `random`, the radius varies by up to ±0.2.
    engine::rx::Observable<engine::rx::Unit> Show(engine::GameObject* parent, engine::Vec3 worldPosi,
                                                  float redius, bool random);
    // Repeatable variation (tests, headless runs).
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    static void Read(WrongEffect& kind, engine::resources::FieldReader& reader);

  protected:
    void Awake() override;

  private:
    std::mt19937 random_{0x5EEDu};
};

}  // namespace game
