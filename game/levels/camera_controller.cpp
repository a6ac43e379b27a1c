/*
 * Turns touches and the wheel into a camera size and position that keep a window, measured in
 * world units, inside a map centred on the world origin. Measure takes a snapshot of screen, map
 * and window; the other steps work from it, so it must be taken again after a change of size.
 * StartCameraCtrl fits the view and enables Update, which renews the clip, then handles gestures
 * or the return to the limits; StopCameraCtrl undoes this. Scripted moves hold isMovingToTarget_
 * while their tweens drive the same size and position, which keeps gestures from competing.
 */
#include "game/levels/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/levels/drag_event_handler.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kTipMoveSeconds = 0.75f;
// A window exactly as large as the map measures a hair larger now and then: that is not
// "showing more than the map".
constexpr float kFitTolerance = 1.0005f;
constexpr float kTipSizeOfMapWidth = 0.33f;

// Limits v to ±limit; tells whether it had to.
bool Limit(float& v, float limit) {
    // The small slack keeps rounding from counting as a breach, which could start a new snap back
    // again and again. With limit 6, 7 becomes 6 and -7 becomes -6; a limit of 0 pulls the value
    // to the centre.
    if (std::fabs(v) <= limit + 1e-4f) return false;
    v = limit * engine::Sign(v);
    return true;
}
// The camera of the current runtime and what the fingers on the map are doing; a new
// runtime starts with none and neither gesture.
struct CameraState {
    engine::Ref<CameraController> instance;
    engine::Ref<engine::Camera> camera;
    bool scaleStatue = false;
    bool dragStatue = false;
};

CameraState& State() {
    return engine::Runtime::Current().Service<CameraState>();
}
}  // namespace

CameraController* CameraController::Instance() {
    return engine::Runtime::HasCurrent() ? State().instance.Get() : nullptr;
}
engine::Camera* CameraController::cam() {
    return engine::Runtime::HasCurrent() ? State().camera.Get() : nullptr;
}
bool CameraController::scaleStatue() {
    return engine::Runtime::HasCurrent() && State().scaleStatue;
}
bool CameraController::dragStatue() {
    return engine::Runtime::HasCurrent() && State().dragStatue;
}

void CameraController::Awake() {
    State().instance = this;
    State().camera = GetComponent<engine::Camera>();
    // The size StopCameraCtrl puts back; cam() can answer here because the state was filled just
    // above.
    if (cam()) originOrthograghicSize_ = startOrtho_ = cam()->OrthographicSize();
}

void CameraController::OnDestroy() {
    KillMoves();
}

float CameraController::CurrentSize() const {
    return cam() ? cam()->OrthographicSize() : 0.f;
}
Vec3 CameraController::Position() const {
    return gameObject().WorldPosition();
}

void CameraController::SetPosition(Vec3 p) {
    gameObject().SetWorldPosition(p);
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RequestRedraw();
}

void CameraController::SetCameraOrthSize(float size) {
    if (auto* c = GetComponent<engine::Camera>()) c->SetOrthographicSize(size);
    for (auto& child : gameObject().Children())
        if (auto* c = child->GetComponent<engine::Camera>()) c->SetOrthographicSize(size);
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RequestRedraw();
}

void CameraController::SetCullingMask(int layer, bool toggle) {
    auto* c = cam();
    if (!c) return;
    if (layer == -1) {
        c->SetCullingMask(0xFFFFFFFFu);
        return;
    }
    // The mask by 31 keeps the shift inside 32 bits; layer 3 gives bit 0x8, which is set or
    // cleared without touching the others.
    const std::uint32_t bit = 1u << (layer & 31);
    c->SetCullingMask(toggle ? (c->CullingMask() | bit) : (c->CullingMask() & ~bit));
}

// Maps progress to the share of the way covered; with no authored curve the return runs linearly.
float CameraController::Curve(float t) const {
    if (outRangeBackSpeedCurve && !outRangeBackSpeedCurve->Empty())
        return outRangeBackSpeedCurve->Evaluate(t);
    return t;
}

CameraController::Geometry CameraController::Measure() const {
    Geometry g;
    const Vec2 screen = engine::ScreenSize();
    g.W = screen.x;
    g.H = screen.y;
    if (auto* map = currentMap_.Get()) {
        const engine::Rect b = map->WorldBounds();
        g.mapW = b.width;
        g.mapH = b.height;
    }
    const Vec3 p = Position();
    if (cam()) {
        g.dragStartMin = cam()->ScreenToWorldPoint({0.f, 0.f, 0.f});
        g.dragStartMax = cam()->ScreenToWorldPoint({g.W, g.H, 0.f});
    }
    // The window lies on a canvas that follows the camera: 1280 layout units are the
    // view's height. Worked out from the layout here rather than read from the canvas,
    // which is placed only when it is next drawn.
    const float worldPerLayout = cam() ? 2.f * CurrentSize() / engine::ui::kReferenceHeight : 0.f;
    // At size 5 the view's 1280 layout units span 10 world units, so a window 640 high measures 5.
    if (mapCenter) {
        // The window's own rectangle: its corner markers follow its offsets only at the
        // next layout pass, the rectangle at once.
        mapCenter->ApplyToTransform();
        const engine::Rect r = mapCenter->GetRect();
        const Vec2 centre = mapCenter->gameObject().LocalPosition().XY() + r.Center();
        g.rectW = r.width * worldPerLayout;
        g.rectH = r.height * worldPerLayout;
        g.window = {p.x + centre.x * worldPerLayout, p.y + centre.y * worldPerLayout};
    } else {
        g.window = p.XY();
    }
    // Adding this to a wanted window centre gives the camera position; it scales with the camera
    // size.
    g.offset = {p.x - g.window.x, p.y - g.window.y, 0.f};
    // True when the map is at least as wide in proportion as the window, so height is the tighter
    // axis: a 20 by 10 map with a 5 by 5 window gives 2 >= 1. A window that then fits the map's
    // height also fits its width, so the size tests check one axis.
    g.heightMode = g.mapH > 0.f && g.rectH > 0.f && g.mapW / g.mapH >= g.rectW / g.rectH;
    return g;
}

// The size at which the window just fills the map on the tighter axis. With a view 10 high, a
// window 5 high and a map 10 high: 10 / 5 * 10 * 0.5 = 10. In the width case H / W turns a view
// width into a height, since the size is half the view's height.
float CameraController::CoverSize(const Geometry& g) const {
    if (g.rectW <= 0.f || g.rectH <= 0.f) return CurrentSize();
    if (g.heightMode) return (g.dragStartMax.y - g.dragStartMin.y) / g.rectH * g.mapH * 0.5f;
    return (g.dragStartMax.x - g.dragStartMin.x) / g.rectW * g.mapW * (g.H / g.W) * 0.5f;
}

engine::Rect CameraController::WindowWorldRect() const {
    const Geometry g = Measure();
    return {g.window.x - g.rectW / 2, g.window.y - g.rectH / 2, g.rectW, g.rectH};
}

engine::Rect CameraController::MapWorldRect() const {
    auto* map = currentMap_.Get();
    return map ? map->WorldBounds() : engine::Rect{};
}

void CameraController::StartCameraCtrl(engine::SpriteRenderer* map) {
    if (!cam() || !mapCenter || !LDRect || !RURect || !map) {
        engine::Log::Error("CameraController: no camera, map window or map; the map stays where it is");
        return;
    }
    const Vec2 screen = engine::ScreenSize();
    const float ref = engine::ui::kReferenceHeight;
    const Vec2 offMin = mapCenter->OffsetMin(), offMax = mapCenter->OffsetMax();
    // Square window of the canvas width (less the side margins), centred vertically. On a
    // screen wider than tall it is kept inside the screen, so the whole map can be
    // reached by panning instead of its top and bottom lying beyond the screen.
    const float a =
        std::max(0.f, (std::fabs(offMin.x) + std::fabs(offMax.x) + ref - ref * screen.x / screen.y) / 2.f);
    // The inset at top and bottom: on a 720 by 1280 screen with side margins of 20 it is (40 +
    // 1280 - 720) / 2 = 300, leaving a height of 680, equal to the width 720 - 40.
    mapCenter->SetOffsetMin({offMin.x, a});
    mapCenter->SetOffsetMax({offMax.x, -a});
    currentMap_ = map;
    KillMoves();
    isMovingToTarget_ = false;
    isBacking_ = isScaling_ = false;
    const Geometry g = Measure();
    startOrtho_ = CoverSize(g);
    SetCameraOrthSize(startOrtho_);
    // Measured again because the window's offset from the camera changed with the size.
    const Geometry fitted = Measure();
    const Vec3 p = Position();
    // Window centre on the map's centre (the world origin).
    startPosition_ = {p.x - fitted.window.x, p.y - fitted.window.y, p.z};
    SetPosition(startPosition_);
    lastFrameTouchCount_ = 0;
    gameplaying_ = true;
    KeepMapInWindow();
}

void CameraController::KillMoves() {
    if (camMoveAnimSeq_) camMoveAnimSeq_.Kill();
    if (camStartAnimSeq_) camStartAnimSeq_.Kill();
}

void CameraController::StopCameraCtrl() {
    gameplaying_ = false;
    // The clip is set on the camera itself, so it has to be taken off here; KeepMapInWindow no
    // longer acts once gameplaying_ is off.
    if (cam()) cam()->ClearLayerClip();
    KillMoves();
    // A move killed half-way never reaches its end, so its flag is cleared here; a drag
    // cut short by the level going away is forgotten too. Either would otherwise freeze
    // gestures or taps in every later level.
    isMovingToTarget_ = false;
    DragEventHandler::ResetDragging();
    SetCameraOrthSize(originOrthograghicSize_);
    SetPosition({0.f, 0.f, -10.f});
    isBacking_ = isScaling_ = false;
    curPosi_ = lastPosi_ = {};
    lastFrameTouchCount_ = 0;
    currentMap_ = nullptr;
}

void CameraController::KeepMapInWindow() {
    auto* map = currentMap_.Get();
    if (!gameplaying_ || !map || !cam()) return;
    const engine::Rect w = WindowWorldRect();
    if (w.width <= 0.f || w.height <= 0.f) return;
    const Vec3 lo = cam()->WorldToScreenPoint({w.x, w.y, 0.f});
    const Vec3 hi = cam()->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0.f});
    cam()->SetLayerClip(map->SortingLayerIndex(), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

void CameraController::Update() {
    // Ahead of the guard, so the clip is renewed during scripted moves too.
    KeepMapInWindow();
    if (!gameplaying_ || isMovingToTarget_ || !currentMap_ || !cam()) return;
    const Geometry g = Measure();
    auto& input = engine::Input::Current();
    const auto& touches = input.Touches();
    const int count = static_cast<int>(touches.size());
    if (count > 0) {
        // Returning here leaves the last count as it was, so a press from rest that only later
        // becomes a drag arrives with 0 and takes a fresh reference point.
        if (count > 2 || !DragEventHandler::isInMapDragging()) return;
        if (count == 1) {
            curPosi_ = {touches[0].position.x, touches[0].position.y, 0.f};
            if (lastFrameTouchCount_ == 1) {
                Pan(g);
            } else {
                // The first frame with one finger only records where it is. Going from two fingers
                // to one lands here too, so the pinch's midpoint is not compared with a single
                // finger, which would make the map jump.
                State().dragStatue = true;
                State().scaleStatue = false;
                lastPosi_ = curPosi_;
            }
        } else {
            const Vec2 a = touches[0].position, b = touches[1].position;
            const float d = Vec2::Distance(a, b);
            const Vec2 mid = (a + b) * 0.5f;
            curPosi_ = {mid.x, mid.y, 0.f};
            if (lastFrameTouchCount_ == 2) {
                Zoom(g, d);
                // The limits of the pan follow the new size at once, so a pinch never
                // shows what lies outside the map.
                Pan(Measure());
            } else {
                State().scaleStatue = true;
                State().dragStatue = false;
                // Size and finger distance are fixed when the pinch starts and Zoom works from
                // them each frame, so rounding does not build up.
                lastScaleSize_ = CurrentSize();
                handstartScaleSize_ = std::max(d, 1.f);
                lastPosi_ = curPosi_;
            }
        }
    } else {
        if (lastFrameTouchCount_ > 0) {
            // The release frame only clears state; the count is stored as 0 below, so zooming and
            // snapping back begin on the next frame.
            State().scaleStatue = State().dragStatue = false;
            isBacking_ = isScaling_ = false;
            backToPoint_ = startAutoBackPosi_ = {};
            targetScaleSize_ = autoScaleProgress_ = autoBackProgress_ = startScaleSize_ = 0.f;
        } else {
            const float wheel = input.MouseScrollDelta();
            if (wheel != 0.f) WheelZoom(wheel);
            // Size goes before position, and SnapBack gets a new measurement, because the pan
            // limits depend on the window's size.
            ZoomBack(wheel != 0.f ? Measure() : g);
            SnapBack(Measure());
        }
    }
    lastFrameTouchCount_ = count;
}

void CameraController::Zoom(const Geometry& g, float d) {
    const float current = CurrentSize();
    // From size 4 with the fingers 200 pixels apart, spreading them to 400 gives 4 * 200 / 400 =
    // 2. The floor of 1 pixel avoids dividing by zero.
    const float proposed = lastScaleSize_ * handstartScaleSize_ / std::max(d, 1.f);
    const float ratio = proposed / current;
    const bool tooBig =
        g.heightMode ? g.rectH * ratio > g.mapH * kFitTolerance : g.rectW * ratio > g.mapW * kFitTolerance;
    if (tooBig) {
        targetScaleSize_ = CoverSize(g);
        SetCameraOrthSize(targetScaleSize_);
    } else {
        SetCameraOrthSize(std::max(proposed, minCamSize));
    }
}

void CameraController::Pan(const Geometry& g) {
    auto toWorld = [&](Vec3 px) {
        return Vec2{g.dragStartMin.x + (g.dragStartMax.x - g.dragStartMin.x) * px.x / g.W,
                    g.dragStartMin.y + (g.dragStartMax.y - g.dragStartMin.y) * px.y / g.H};
    };
    const Vec2 delta = toWorld(curPosi_) - toWorld(lastPosi_);
    // The camera goes against the finger so that the map follows it. With a map 20 wide and a
    // window 8 wide, rx is 6: from centre 5, a drag of -2 gives 7, which is held at 6.
    float u = g.window.x - delta.x, v = g.window.y - delta.y;
    const float rx = std::max((g.mapW - g.rectW) / 2.f, 0.f), ry = std::max((g.mapH - g.rectH) / 2.f, 0.f);
    const bool limitedX = Limit(u, rx), limitedY = Limit(v, ry);
    backToPoint_ = {u, v, 0.f};
    const Vec3 p = Position();
    if (limitedX || limitedY)
        SetPosition({backToPoint_.x + g.offset.x, backToPoint_.y + g.offset.y, p.z});
    else
        SetPosition({p.x - delta.x, p.y - delta.y, p.z});
    lastPosi_ = curPosi_;
}

void CameraController::ZoomBack(const Geometry& g) {
    if (isScaling_) {
        if (autoScaleProgress_ < 1.f) {
            // Progress advances after use, so the first step shows the old size, and the other
            // branch lands exactly on the target whatever the curve returns. At scaleSpeed 3 this
            // takes about a third of a second.
            SetCameraOrthSize(engine::Lerp(startScaleSize_, targetScaleSize_, Curve(autoScaleProgress_)));
            autoScaleProgress_ += engine::Time::DeltaTime() * scaleSpeed;
        } else {
            SetCameraOrthSize(targetScaleSize_);
            isScaling_ = false;
        }
        return;
    }
    const bool tooBig = g.heightMode ? g.rectH > g.mapH * kFitTolerance : g.rectW > g.mapW * kFitTolerance;
    if (tooBig) {
        targetScaleSize_ = CoverSize(g);
        startScaleSize_ = CurrentSize();
        autoScaleProgress_ = 0.f;
        isScaling_ = true;
    }
}

void CameraController::SnapBack(const Geometry& g) {
    const Vec3 p = Position();
    if (isBacking_) {
        // Worked out anew each frame, since a zoom back running alongside changes the offset.
        const Vec3 end{backToPoint_.x + g.offset.x, backToPoint_.y + g.offset.y, p.z};
        if (autoBackProgress_ < 1.f) {
            SetPosition(startAutoBackPosi_ +
                        (end - startAutoBackPosi_) * engine::Clamp01(Curve(autoBackProgress_)));
            autoBackProgress_ += engine::Time::DeltaTime() * moveSpeed;
        } else {
            SetPosition(end);
            isBacking_ = false;
        }
        return;
    }
    const float rx = std::max((g.mapW - g.rectW) / 2.f, 0.f), ry = std::max((g.mapH - g.rectH) / 2.f, 0.f);
    float mx = g.window.x, my = g.window.y;
    const bool limitedX = Limit(mx, rx), limitedY = Limit(my, ry);
    if (limitedX || limitedY) {
        backToPoint_ = {mx, my, 0.f};
        startAutoBackPosi_ = p;
        autoBackProgress_ = 0.f;
        isBacking_ = true;
    }
}

void CameraController::WheelZoom(float notches) {
    const Vec2 mouse = engine::Input::Current().MousePosition();
    if (auto* events = engine::EventSystem::Find(); events && events->IsPointerOverInterface(mouse)) {
        // Over the interface the wheel is not the map's.
        bool overMapWindow = false;
        if (mapCenter)
            overMapWindow =
                mapCenter->ContainsWorldPoint(cam()->ScreenToWorldPoint({mouse.x, mouse.y, 0.f}).XY());
        // The map window is itself an interface rectangle, so a hit inside it still zooms.
        if (!overMapWindow) return;
    }
    const Geometry g = Measure();
    const float size = CurrentSize();
    const float cover = CoverSize(g);
    // One notch from size 5 gives 4.4 at the default step. The lower bound is the smaller of
    // minCamSize and cover, because std::clamp needs low <= high and a small map can have a cover
    // size below minCamSize.
    const float next =
        std::clamp(size * std::pow(wheelZoomStep, notches), std::min(minCamSize, cover), cover);
    if (next == size) return;
    // Zoom about the point under the cursor.
    const Vec3 under = cam()->ScreenToWorldPoint({mouse.x, mouse.y, 0.f});
    const Vec3 p = Position();
    const float k = next / size;
    SetCameraOrthSize(next);
    // The distance from cursor to camera shrinks with the view: cursor at 4, camera at 0 and k
    // 0.88 give 4 - 3.52 = 0.48. The cursor's world point has to be read before the size changes.
    SetPosition({under.x - (under.x - p.x) * k, under.y - (under.y - p.y) * k, p.z});
    // Keep the window inside the map at once (the wheel has no release to snap back on).
    const Geometry after = Measure();
    const float rx = std::max((after.mapW - after.rectW) / 2.f, 0.f),
                ry = std::max((after.mapH - after.rectH) / 2.f, 0.f);
    float mx = after.window.x, my = after.window.y;
    // The single | evaluates both sides; || would leave y unlimited whenever x was out of range.
    if (Limit(mx, rx) | Limit(my, ry)) SetPosition({mx + after.offset.x, my + after.offset.y, p.z});
}

void CameraController::MoveCamToTarget(Vec3 target) {
    isBacking_ = isScaling_ = false;
    isMovingToTarget_ = true;
    const Geometry g = Measure();
    const float s = kTipSizeOfMapWidth * g.mapW;
    const float windowLayoutHeight = mapCenter ? mapCenter->GetRect().height : engine::ui::kReferenceHeight;
    // The window's world height at the tip's size. For a map 10 wide and a window 640 layout units
    // high, s is 3.3 and h is 6.6 * 640 / 1280 = 3.3. A target x of 4 would reach 5.65, past the
    // edge at 5, and becomes (10 - 3.3) / 2 = 3.35.
    const float h = 2.f * s * windowLayoutHeight / engine::ui::kReferenceHeight;
    if (std::fabs(target.x) + h / 2.f > g.mapW / 2.f) target.x = engine::Sign(target.x) * (g.mapW - h) / 2.f;
    const float current = CurrentSize();
    // The offset is proportional to the size: 1 at size 5 becomes 0.66 at 3.3.
    const Vec3 o = g.offset * (current > 0.f ? s / current : 1.f);
    // The camera stands off the window by the window's own offset at the new size.
    if (std::fabs(target.y) + h / 2.f > g.mapH / 2.f)
        target.y = o.y + engine::Sign(target.y) * (g.mapH - h) / 2.f;
    KillMoves();
    namespace tw = engine::tween;
    engine::Ref<CameraController> self(this);
    const Vec3 p = Position();
    auto size = tw::TweenFloat(
        gameObject(), [self] { return self ? self->CurrentSize() : 0.f; },
        [self](const float& v) {
            if (auto* c = self.Get()) c->SetCameraOrthSize(v);
        },
        s, {.duration = kTipMoveSeconds, .ease = engine::tween::Ease::OutQuad});
    auto move = tw::TweenMove(gameObject(), {target.x, target.y, p.z},
                              {.duration = kTipMoveSeconds, .ease = engine::tween::Ease::OutQuad});
    camMoveAnimSeq_ = tw::Sequence(gameObject());
    camMoveAnimSeq_.Append(size).Join(move).OnComplete([self] {
        if (auto* c = self.Get()) {
            c->isMovingToTarget_ = false;
            // A finger still down then takes a new reference point, rather than panning by all it
            // travelled during the move.
            c->lastFrameTouchCount_ = 0;
        }
    });
}

// Flies back to the fit recorded by StartCameraCtrl, whichever tip came before; z stays as it is.
void CameraController::ScaleToStartSize() {
    // A snap-back or zoom-back left over from before the move would carry on from where it
    // was once the move ends, and undo it.
    isBacking_ = isScaling_ = false;
    isMovingToTarget_ = true;
    // A flight still under way is stopped first, or two sequences would set size and position
    // against each other.
    KillMoves();
    namespace tw = engine::tween;
    engine::Ref<CameraController> self(this);
    auto size = tw::TweenFloat(
        gameObject(), [self] { return self ? self->CurrentSize() : 0.f; },
        [self](const float& v) {
            if (auto* c = self.Get()) c->SetCameraOrthSize(v);
        },
        startOrtho_, {.duration = kTipMoveSeconds, .ease = engine::tween::Ease::OutQuad});
    auto move = tw::TweenMove(gameObject(), {startPosition_.x, startPosition_.y, Position().z},
                              {.duration = kTipMoveSeconds, .ease = engine::tween::Ease::OutQuad});
    camMoveAnimSeq_ = tw::Sequence(gameObject());
    camMoveAnimSeq_.Append(size).Join(move).OnComplete([self] {
        if (auto* c = self.Get()) {
            c->isMovingToTarget_ = false;
            c->lastFrameTouchCount_ = 0;
        }
    });
}

}  // namespace game
