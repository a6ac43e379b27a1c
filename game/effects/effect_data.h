#pragma once
// A request for one named particle effect, filled by chained setters:
//
//     auto tail = ParticleEffect::GenerateEffect("ShiningTailEffect", {});
//     tail->SetParent(flyer, false).SetLoopTime(2.75f).SetLayerOrder("Ui", 1).Show();
//     ...
//     tail->Stop();   // the same record: a record is the identity of its running effect
//
// Records are shared (std::shared_ptr): the particle kind keeps a running record until
// its effect ends.

#include <limits>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class EffectData : public std::enable_shared_from_this<EffectData> {
  public:
    // A loop time of 0 or less means the particle system's own duration.
    static constexpr float kOwnDuration = std::numeric_limits<float>::lowest();

    EffectData(std::string effectName, engine::Vec3 worldPosi)
        : worldPosi(worldPosi), effectName(std::move(effectName)) {}

    engine::Ref<engine::GameObject> parent;  // none: it stays under the particle kind
    engine::Vec3 worldPosi;
    std::string effectName;
    std::string layerName = "Default";
    int sortingOrder = 0;
    float loopDruation = kOwnDuration;
    bool worldPositionStay = false;

    EffectData& SetPosition(engine::Vec3 position) {
        worldPosi = position;
        return *this;
    }
    EffectData& SetLoopTime(float duration) {
        loopDruation = duration;
        return *this;
    }
    EffectData& SetLayerOrder(std::string layer, int order) {
        layerName = std::move(layer);
        sortingOrder = order;
        return *this;
    }
    EffectData& SetParent(engine::GameObject* p, bool keepWorldPosition) {
        parent = p;
        worldPositionStay = keepWorldPosition;
        return *this;
    }
    // Through the particle kind of the current effect manager.
    EffectData& Show();
    EffectData& Stop();
};

}  // namespace game
