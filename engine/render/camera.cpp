/*
 * Keeps the enabled cameras in a list owned by the current runtime and converts points between
 * world units, view fractions and output pixels. The conversions start from ScreenSize and the
 * orthographic size, so they follow an output resize with nothing to refresh. Setters return early
 * on an unchanged value, so a redraw is requested only when the picture can differ.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct CameraList {
    std::vector<Camera*> enabled;  // in enabling order
};

CameraList& Cameras() {
    return Runtime::Current().Service<CameraList>();
}

void Redraw() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

}  // namespace

Vec2 ScreenSize() {
    if (Renderer* r = Renderer::Find(); r && r->IsOpen() && r->Width() > 0 && r->Height() > 0)
        return {static_cast<float>(r->Width()), static_cast<float>(r->Height())};
    // The fallback is never zero, so Aspect and the screen conversions can divide by it.
    return {720.f, 1280.f};
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    // The list is in enabling order, so a camera disabled and enabled again goes to the back and
    // may lose its place as main.
    for (Camera* c : Cameras().enabled)
        if (c->markedMain_) return c;
    return nullptr;
}

void Camera::OnEnable() {
    Cameras().enabled.push_back(this);
    Redraw();
}

void Camera::OnDisable() {
    std::erase(Cameras().enabled, this);
    Redraw();
}

void Camera::SetOrthographicSize(float size) {
    // The floor keeps the divisions by the view size finite; clamping before the comparison makes
    // a repeated 0 count as no change.
    size = std::max(size, 1e-4f);
    if (size == orthographicSize_) return;
    orthographicSize_ = size;
    Redraw();
}

void Camera::SetCullingMask(std::uint32_t mask) {
    if (mask == cullingMask_) return;
    cullingMask_ = mask;
    Redraw();
}

void Camera::SetLayerClip(int layer, Rect screen) {
    if (layerClip_ && layerClip_->layer == layer && layerClip_->screen == screen) return;
    layerClip_ = LayerClip{layer, screen};
    Redraw();
}

void Camera::ClearLayerClip() {
    if (!layerClip_) return;
    layerClip_.reset();
    Redraw();
}

void Camera::SetMarkedMain(bool main) {
    if (main == markedMain_) return;
    markedMain_ = main;
    Redraw();
}

float Camera::Aspect() const {
    const Vec2 s = ScreenSize();
    return s.x / s.y;
}

Vec2 Camera::ViewSize() const {
    // With size 5 on a 720 x 1280 output the view is 5.625 x 10 units.
    return {2.f * orthographicSize_ * Aspect(), 2.f * orthographicSize_};
}

Rect Camera::ViewRect() const {
    const Vec2 size = ViewSize();
    const Vec2 c = gameObject().WorldPosition().XY();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

float Camera::PixelsPerUnit() const {
    return ScreenSize().y / (2.f * orthographicSize_);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 cam = gameObject().WorldPosition();
    const Vec2 size = ViewSize();
    // The camera's own position maps to 0.5, 0.5, and the view's lower-left corner to 0, 0.
    return {(world.x - cam.x) / size.x + 0.5f, (world.y - cam.y) / size.y + 0.5f, world.z - cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 cam = gameObject().WorldPosition();
    const Vec2 size = ViewSize();
    return {cam.x + (v.x - 0.5f) * size.x, cam.y + (v.y - 0.5f) * size.y, cam.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 s = ScreenSize();
    return ViewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

Affine2D Camera::WorldToPixelMatrix() const {
    return WorldToPixelMatrix(ScreenSize());
}

Affine2D Camera::WorldToPixelMatrix(Vec2 out) const {
    const Vec3 cam = gameObject().WorldPosition();
    // One scale serves both axes, so units stay square. For size 5 and height 1280, k is 128, and
    // a point 5 units above the camera lands on row 640 - 5 * 128 = 0.
    const float k = out.y / (2.f * orthographicSize_);
    // x' = (x - cx) k + W/2 ; y' = H/2 - (y - cy) k
    Affine2D m;
    m.a = k;
    m.b = 0;
    m.c = 0;
    m.d = -k;
    m.tx = out.x * 0.5f - cam.x * k;
    m.ty = out.y * 0.5f + cam.y * k;
    return m;
}

}  // namespace engine
