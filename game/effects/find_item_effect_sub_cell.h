#pragma once
// The circle that marks a found clue: a ring sprite revealed by its material's
// "_Progress", attached to the clue, faded out when the kind stops it.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/observable.h"
#include "game/effects/pool_cell_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class FindItemEffectSubCell : public PoolCellBase {
  public:
    static constexpr float kRevealSeconds = 0.2f;
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kShortShowSeconds = 0.3;  // when it goes back by itself
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr double kStopSeconds = 0.2;

    engine::Ref<engine::SpriteRenderer> circleImg;
    // A thicker ring with an opaque dark edge, shown over the ring with bold marks on.
    engine::Ref<engine::SpriteRenderer> boldRing;

    // Plays the right-tap sound and reveals the ring on `parent`, at least its own size.
    engine::rx::Observable<engine::rx::Unit> Show(engine::Vec3 scale, engine::GameObject* parent,
                                                  bool AutoRePooled);
    // Fades the ring out and gives the cell back at the end of the fade.
    engine::rx::Observable<engine::rx::Unit> Stop();

    void OnSpawn() override { stopping_ = false; }

    static void Read(FindItemEffectSubCell& cell, engine::resources::FieldReader& reader);

  private:
    // The rings that show: the ring, and the bold one when it is on.
    std::vector<engine::SpriteRenderer*> Rings() const;

  private:
    bool stopping_ = false;
};

}  // namespace game
