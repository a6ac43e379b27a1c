/*
 * Connects the level classes to content loading and to the state report. RegisterLevelKinds binds
 * the type names written in content to readers that fill an object's fields and report values the
 * level cannot work with. LevelsStateSection takes a JSON snapshot of the catalogue, the current
 * level, the session's flags, the drag state, the camera and the request counters, and writes null
 * for a catalogue, level or camera that is not there.
 */
#include "game/levels/level_kinds.h"

#include "engine/render/camera.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/camera_controller.h"
#include "game/levels/drag_event_handler.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/level_talk_event.h"
#include "game/levels/pointer_event_sender.h"
#include "game/levels/puzzle_controller.h"
#include "game/levels/single_level_controller.h"
#include "game/levels/sprite_mask_script.h"
#include "game/levels/wrong_click.h"
#include "game/startup/game_enum.h"

namespace game {

using engine::resources::FieldReader;

void RegisterLevelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets) {
    dataAssets.Register<LevelSceneInfo>("LevelSceneInfo", ReadLevelSceneInfo);
    dataAssets.Register<LevelSceneManager>("LevelSceneManager", [](LevelSceneManager& m, FieldReader& r) {
        ReadLevelSceneManager(m, r);
        // Runs after the read, when the catalogue's fields hold their content.
        m.BindLists();
    });
    components.Register<LevelPrefabAsset>("LevelPrefabAsset", [](LevelPrefabAsset& p, FieldReader& r) {
        r.Optional("RootType", p.RootType).Optional("ForceReset", p.ForceReset);
    });
    // Kinds registered without a reader, like this one, have no fields to set from content.
    components.Register<LevelRootController>("LevelRootController");
    components.Register<LevelStep>("LevelStep", [](LevelStep& s, FieldReader& r) {
        r.Required("key", s.key).Required("step", s.step).Optional("point", s.point);
        r.Optional("isImagePoint", s.isImagePoint)
            .Optional("objectTag", s.objectTag)
            .Optional("isAdTag", s.isAdTag);
        // The emptiness check is limited to a key that is present, since a missing one is already
        // the concern of Required; one mistake then gives one message.
        if (r.Has("key") && s.key.empty()) r.Fail("key", "a clue point needs a save key");
        if (s.step < 0) r.Fail("step", "a stage is 0 or more");
    });
    components.Register<LevelTalkEvent>("LevelTalkEvent", [](LevelTalkEvent& t, FieldReader& r) {
        // talkStep is required because LevelPrefabAsset::Awake sorts the talk anchors by it.
        r.Required("talkStep", t.talkStep).Optional("showDuration", t.showDuration);
        r.Optional("isLeft", t.isLeft).Optional("isDown", t.isDown).Optional("IsShow", t.IsShow);
    });
    components.Register<WrongClick>("WrongClick");
    components.Register<PuzzleController>("PuzzleController", [](PuzzleController& p, FieldReader& r) {
        r.Required("key", p.key);
        // Same rule as for a LevelStep: the key names the piece's saved value, so an empty one is
        // refused while loading.
        if (r.Has("key") && p.key.empty()) r.Fail("key", "a puzzle piece needs a save key");
    });
    components.Register<SpriteMaskScript>("SpriteMaskScript");
    components.Register<DragEventHandler>("DragEventHandler");
    components.Register<PointerEventSender>("PointerEventSender");
    components.Register<CameraController>("CameraController", [](CameraController& c, FieldReader& r) {
        r.Optional("moveSpeed", c.moveSpeed).Optional("scaleSpeed", c.scaleSpeed);
        r.Optional("minCamSize", c.minCamSize).Optional("maxCamSize", c.maxCamSize);
        r.Optional("wheelZoomStep", c.wheelZoomStep);
        engine::tween::AnimationCurve curve;
        r.Optional("outRangeBackSpeedCurve", curve);
        // The pointer is set even when the content gives no curve, so the controller then holds a
        // default-built curve and not null.
        c.outRangeBackSpeedCurve = std::make_shared<engine::tween::AnimationCurve>(std::move(curve));
        r.Required("mapCenter", c.mapCenter).Required("LDRect", c.LDRect).Required("RURect", c.RURect);
        // These checks look at the values after reading, so a default left in place is tested like
        // a written one. The bounds are exclusive: a wheelZoomStep of 0.1 passes, 0 and 1 both
        // fail.
        if (c.minCamSize <= 0.f) r.Fail("minCamSize", "must be above 0");
        if (c.moveSpeed <= 0.f) r.Fail("moveSpeed", "must be above 0");
        if (c.scaleSpeed <= 0.f) r.Fail("scaleSpeed", "must be above 0");
        if (c.wheelZoomStep <= 0.f || c.wheelZoomStep >= 1.f)
            r.Fail("wheelZoomStep", "must lie between 0 and 1");
    });
}

nlohmann::json LevelsStateSection() {
    nlohmann::json out;
    if (auto* catalogue = LevelSceneManager::Instance())
        out = catalogue->StateJson();
    else
        out["chapters"] = nullptr;
    // The current scene may be absent or may not be a level. The cast then gives null,
    // currentLevel is written as null and currentLevelPoints is left out altogether.
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    out["currentLevel"] = level ? nlohmann::json(level->Name()) : nlohmann::json();
    if (level) {
        nlohmann::json points = nlohmann::json::array();
        // A point counts as tappable when it has a collider and that collider is enabled; a point
        // without a collider is reported as false.
        for (auto* s : SingleLevelController::Instance().steps())
            points.push_back({{"path", s->gameObject().Path()},
                              {"step", s->step},
                              {"point", s->point},
                              {"passed", s->Passed()},
                              {"tappable", s->_collider && s->_collider->Enabled()}});
        out["currentLevelPoints"] = points;
    }
    out["canClick"] = LevelSession::Current().CanClick();
    out["isShowingTip"] = LevelSession::Current().IsShowingTip();
    out["isInMapDragging"] = DragEventHandler::isInMapDragging();
    if (auto* camera = CameraController::Instance()) {
        const auto p = camera->Position();
        out["camera"] = {{"size", camera->CurrentSize()},
                         {"position", {p.x, p.y}},
                         {"gameplaying", camera->gameplaying()},
                         {"isMovingToTarget", camera->isMovingToTarget()}};
        // The screen rectangle the map is drawn in, [left, top, width, height], rows downwards.
        if (auto* cam = engine::Camera::Main(); cam && cam->GetLayerClip()) {
            // mapClip is present just when there is a main camera with a layer clip, so a reader
            // of the report must allow for its absence.
            const engine::Rect& r = cam->GetLayerClip()->screen;
            // The clip's y counts upwards from the bottom of the screen, the report's from the
            // top. On a screen 1000 high, a clip with y 100 and height 600 has its top edge at
            // 1000 - 700 = 300.
            out["camera"]["mapClip"] = {r.x, engine::ScreenSize().y - (r.y + r.height), r.width, r.height};
        }
    } else {
        out["camera"] = nullptr;
    }
    // The counters belong to the runtime, not to the level, so entering another level does not by
    // itself set them back.
    auto& counts = LevelRequestCounts::Current();
    out["requests"] = {{"findEffects", counts.findEffects}, {"wrongEffects", counts.wrongEffects}};
    return out;
}

}  // namespace game
