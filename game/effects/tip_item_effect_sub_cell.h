#pragma once
// The tip spark: a particle trail that circles the hinted clue, one turn every two
// seconds, clockwise from the top, carrying an arrow that always points at the clue (the
// tip marker's shape, beside the find ring and the wrong-tap cross). With bold marks on
// the arrow is drawn larger.

#include <numbers>
#include <optional>

#include "engine/render/particle_system.h"
#include "engine/rx/disposable.h"
#include "game/effects/pool_cell_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class TipItemEffectSubCell : public PoolCellBase {
  public:
    static constexpr float angle = std::numbers::pi_v<float> / 180.f;  // one degree; kept with the others
    static constexpr float rotateSpeed = std::numbers::pi_v<float>;    // radians per second
    static constexpr float rotateRedius = 0.5f;                        // world units

    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::GameObject> pointer;  // the arrow (optional)
    static constexpr float kBoldPointerScale = 1.4f;
    bool isShowing = false;
    engine::Ref<engine::GameObject> transStep;  // the clue it circles

    bool IsOrbiting() const { return showCor_.has_value(); }
    // Starts circling `transStep` (nothing when it already does).
    void StartOrbit();
    // Forgets the loop.
    void EndOrbit();
    float OrbitAngle() const { return angle_; }

    void OnSpawn() override;

    static void Read(TipItemEffectSubCell& cell, engine::resources::FieldReader& reader);

  protected:
    void OnDestroy() override { EndOrbit(); }

  private:
    void Step();

    std::optional<engine::rx::Disposable> showCor_;  // the running orbit loop
    float angle_ = 0.f;
};

}  // namespace game
