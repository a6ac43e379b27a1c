#pragma once
// LevelPrefabAsset: the root of a level's object template. It holds the map picture (the
// root's own sprite), gathers the talk anchors in opening-line order, starts the camera
// control on the map when the level appears and, for levels that drift, moves the map
// on a slow looping curve.
//
// Content: { "type": "LevelPrefabAsset", "RootType": "Scene", "ForceReset": true }

#include <deque>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/disposable.h"
#include "game/assets/prefab_asset.h"
#include "game/levels/level_talk_event.h"
#include "game/startup/instance_slot.h"

namespace game {

class LevelPrefabAsset : public PrefabAsset {
  public:
    static constexpr float circleRedius = 0.5f;
    static constexpr float innerRedius = 0.3f;
    static constexpr float pointProportion = 0.1f;
    static constexpr float shakeSpeed = 15.f;  // degrees per second
    static constexpr float angle = 0.017453292f;

    static LevelPrefabAsset* Instance() { return InstanceSlot<LevelPrefabAsset>::Get(); }

    std::deque<engine::Ref<LevelTalkEvent>> talkEvents;
    engine::Ref<engine::SpriteRenderer> sptMap;

    static engine::Vec3 GetShakePosi(engine::Vec3 drawPosi, float circleRedius, float innerRedius,
                                     float pointProportion, float currentAngle);
    // Whether the map moves now (a shaking level with less motion off).
    bool IsShaking() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Shake();
    engine::rx::Disposable shake_;
    bool shaking_ = false;
    float currentAngle_ = 0.f;
};

}  // namespace game
