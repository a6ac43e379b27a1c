#pragma once
// LevelStep: a clue point of a stage. Its collider is on only while its stage is the
// level's current one; a tap (when taps are open and the map is not being dragged)
// turns it off, plays the found-clue effect and then marks the point found.
//
// When its stage becomes current the point announces itself on the message broker as
// an engine::Ref<LevelStep> (all points of the stage in the same frame); a tap publishes
// a StepClick (ClickStep) with the point's object and whether it is an image point. `Passed` turning true is
// what a stage counter listens to.
//
// Content: { "type": "LevelStep", "key": "KestE_01_Step0_0", "step": 0, "point": 0,
//            "isImagePoint": true, "objectTag": "工具", "isAdTag": false }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "game/levels/object_tag.h"
#include "game/persistence/save_object.h"
#include "game/startup/scene_component_init.h"

namespace game {

class LevelStep : public SceneComponent_Init, public engine::IPointerClickHandler {
  public:
    std::string key;
    std::int32_t step = 0;
    std::int32_t point = 0;
    bool isImagePoint = false;
    ObjectTag objectTag = ObjectTag::UNKNOWN;
    bool isAdTag = false;

    engine::Ref<engine::SpriteRenderer> sptRenderer;
    engine::Ref<engine::Collider2D> _collider;

    bool Passed() const { return passState_ && passState_->Value(); }
    engine::rx::Observable<bool> OnPassStateChange() const;

    void Initialize() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void RePoolEffect();

    // The found-clue effect's scale: the point's picture size over 1.5 (1 without one).
    engine::Vec3 EffectScale() const;

  protected:
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    std::unique_ptr<SaveObject<bool>> passState_;
    engine::rx::Disposable progress_;
};

}  // namespace game
