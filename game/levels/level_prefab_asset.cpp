/*
 * Sets up a level's map when its template appears and moves it if the level shakes. Awake
 * publishes the instance, finds the map sprite, sorts the talk anchors and hands the map to the
 * camera controller if there is one. Start then begins the shake for a level with isShake, as a
 * per-frame subscription that ends with the object.
 */
#include "game/levels/level_prefab_asset.h"

#include <algorithm>
#include <cmath>

#include "engine/core/comfort.h"
#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_scene_info.h"

namespace game {

engine::Vec3 LevelPrefabAsset::GetShakePosi(engine::Vec3 drawPosi, float R, float r, float p, float theta) {
    const float d = (1.f - p) * r;
    // d must not be 0, so r cannot be 0 nor p 1. With the class constants d is 0.9 * 0.3 = 0.27,
    // and theta 0 gives an offset of (0, 0.2 + 0.27) = (0, 0.47).
    const float k = R * theta / d;
    return {drawPosi.x + (R - r) * std::sin(theta) + d * std::sin(-k),
            drawPosi.y + (R - r) * std::cos(theta) + d * std::cos(k), 4.f * drawPosi.z};
}

void LevelPrefabAsset::Awake() {
    InstanceSlot<LevelPrefabAsset>::Set(this);
    sptMap = GetComponent<engine::SpriteRenderer>();
    talkEvents.clear();
    std::vector<LevelTalkEvent*> anchors;
    for (auto& child : gameObject().Children())
        for (auto* t : child->GetComponentsInChildren<LevelTalkEvent>(true)) anchors.push_back(t);
    // The sort is stable, so anchors with an equal talkStep keep the order they were gathered in.
    std::stable_sort(anchors.begin(), anchors.end(), [](const LevelTalkEvent* a, const LevelTalkEvent* b) {
        return a->talkStep < b->talkStep;
    });
    for (auto* a : anchors) talkEvents.emplace_back(a);
    if (auto* camera = CameraController::Instance(); camera && sptMap) camera->StartCameraCtrl(sptMap.Get());
}

void LevelPrefabAsset::Start() {
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    if (level && level->isShake) Shake();
}

void LevelPrefabAsset::Shake() {
    shaking_ = true;
    currentAngle_ = 0.f;
    engine::Ref<LevelPrefabAsset> self(this);
    auto step = [self] {
        LevelPrefabAsset* s = self.Get();
        if (!s) return;
        // With less motion the map holds still where it stands; the shake resumes from
        // there when the setting is turned off. Nothing waits on the shake.
        if (engine::ReducedMotion()) return;
        s->gameObject().SetWorldPosition(
            GetShakePosi({0.f, 0.f, 0.f}, circleRedius, innerRedius, pointProportion, s->currentAngle_));
        // The angle is in radians: 15 * 0.017453292 adds about 0.26 per second, whatever the frame
        // rate.
        s->currentAngle_ += engine::Time::DeltaTime() * shakeSpeed * angle;
    };
    // Places the map on the curve at once, without waiting for the first update.
    step();
    shake_ = engine::rx::EveryUpdate().Subscribe([step](const std::int64_t&) { step(); });
    shake_.AddTo(gameObject());
}

bool LevelPrefabAsset::IsShaking() const {
    return shaking_ && !engine::ReducedMotion();
}

void LevelPrefabAsset::OnDestroy() {
    shake_.Dispose();
    shaking_ = false;
}

}  // namespace game
