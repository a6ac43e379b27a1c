#pragma once
// WrongClick: the catcher behind everything on the map. A tap that hits no clue point
// lands here and is answered by the wrong-tap effect and a short vibration; taps stay
// closed until the effect has played, so a burst of taps changes nothing. Two fingers
// (a pinch) or a drag are never wrong taps. It costs nothing else.
//
// Content: { "type": "WrongClick" } on an object with a SpriteRenderer (its sorting
// order is the catcher's resting place) and a BoxCollider2D.

#include <cstdint>

#include "engine/input/event_system.h"
#include "engine/rx/disposable.h"
#include "game/startup/scene_component_init.h"

namespace game {

class WrongClick : public SceneComponent_Init, public engine::IPointerClickHandler {
  public:
    // The catcher covers the whole map (10.24 world units square) behind the clue points.
    static constexpr float kCatcherSize = 10.24f;
    static constexpr int kEffectSortingOrder = 5000;

    std::int32_t m_sort = 0;

    void Initialize() override {}
    void OnPointerClick(engine::PointerEventData& eventData) override;
    bool EffectRunning() const { return running_; }

  protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

  private:
    void SetSortingOrder(int order);
    bool running_ = false;
};

}  // namespace game
