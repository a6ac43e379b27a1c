#pragma once
// CameraController: on the game's orthographic camera. When a level starts it fits the
// map into the map window (the part of the screen the level interface leaves free),
// then lets the player pan with one finger (or the mouse), zoom with two fingers (or the
// mouse wheel), keeps the window inside the map (letting go outside the limits snaps
// back along an authored curve), and flies the camera to a point for a tip and back.
//
// Content (on the camera's object):
//   { "type": "CameraController", "moveSpeed": 3, "scaleSpeed": 3, "minCamSize": 1.6,
//     "maxCamSize": 10, "outRangeBackSpeedCurve": [[0, 0], [1, 1]],
//     "mapCenter": "<path of the map window's RectTransform>", "LDRect": "...", "RURect": "..." }
// The map window is an interface rectangle stretched over the canvas; LDRect and RURect
// are markers at its lower-left and upper-right corners.
//
// Gestures only count while the map is being dragged (DragEventHandler), so a tap never
// moves the camera; scripted moves suspend gestures until they end. Stopping the camera
// control (a level entered, replayed or left) also ends a scripted move and forgets any
// drag in progress, so the next level starts with working gestures and taps.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

class CameraController : public engine::Component {
  public:
    // ---- template
    float moveSpeed = 3.f;
    float scaleSpeed = 3.f;
    float minCamSize = 1.5f;
    float maxCamSize = 10.f;
    std::shared_ptr<const engine::tween::AnimationCurve> outRangeBackSpeedCurve;
    engine::Ref<engine::ui::RectTransform> mapCenter;
    engine::Ref<engine::ui::RectTransform> LDRect;
    engine::Ref<engine::ui::RectTransform> RURect;
    // Mouse wheel: the size changes by this factor per notch.
    float wheelZoomStep = 0.88f;

    // The current runtime's camera controller and its camera (none outside a runtime).
    static CameraController* Instance();
    static engine::Camera* cam();

    void StartCameraCtrl(engine::SpriteRenderer* sptRenderer);
    void StopCameraCtrl();
    void MoveCamToTarget(engine::Vec3 targetPosi);
    void ScaleToStartSize();
    void SetCameraOrthSize(float size);
    void SetCullingMask(int layer, bool toggle);
    engine::ui::RectTransform* rTransMapCenter() const { return mapCenter.Get(); }

    // ---- state, for the level interface and for tests
    bool gameplaying() const { return gameplaying_; }
    bool isMovingToTarget() const { return isMovingToTarget_; }
    bool isBacking() const { return isBacking_; }
    bool isScaling() const { return isScaling_; }
    float startOrtho() const { return startOrtho_; }
    float originOrthograghicSize() const { return originOrthograghicSize_; }
    float CurrentSize() const;
    engine::Vec3 Position() const;
    engine::SpriteRenderer* currentMap() const { return currentMap_.Get(); }
    // Two fingers are zooming / one finger is dragging the map (the current runtime's).
    static bool scaleStatue();
    static bool dragStatue();

    // The world rectangle of the map window now, and of the map.
    engine::Rect WindowWorldRect() const;
    engine::Rect MapWorldRect() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // The map and its effects (the map's sorting layer) are drawn only inside the map
    // window, at every zoom and position.
    void KeepMapInWindow();
    struct Geometry {
        float W = 0, H = 0;
        float mapW = 0, mapH = 0, rectW = 0, rectH = 0;
        engine::Vec3 dragStartMin, dragStartMax;
        engine::Vec2 window;  // the window's world centre
        engine::Vec3 offset;  // camera position minus window position
        bool heightMode = true;
    };
    Geometry Measure() const;
    float CoverSize(const Geometry& g) const;
    float Curve(float t) const;
    void Zoom(const Geometry& g, float d);
    void Pan(const Geometry& g);
    void ZoomBack(const Geometry& g);
    void SnapBack(const Geometry& g);
    void WheelZoom(float notches);
    void KillMoves();
    void SetPosition(engine::Vec3 p);

    engine::Ref<engine::SpriteRenderer> currentMap_;
    bool gameplaying_ = false;
    bool isMovingToTarget_ = false;
    float originOrthograghicSize_ = 5.f;
    float startOrtho_ = 5.f;
    engine::Vec3 startPosition_;
    std::int32_t lastFrameTouchCount_ = 0;
    engine::Vec3 curPosi_, lastPosi_;
    float handstartScaleSize_ = 1.f;
    float lastScaleSize_ = 1.f;
    bool isBacking_ = false, isScaling_ = false;
    engine::Vec3 backToPoint_, startAutoBackPosi_;
    float autoBackProgress_ = 0.f, startScaleSize_ = 0.f, targetScaleSize_ = 0.f, autoScaleProgress_ = 0.f;
    engine::tween::TweenHandle camMoveAnimSeq_;
    engine::tween::TweenHandle camStartAnimSeq_;
};

}  // namespace game
