#include "tools/content_check/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"

namespace app {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

Vec2 CanvasSize(const WindowShape& shape) {
    return {engine::ui::kReferenceHeight * shape.width / shape.height, engine::ui::kReferenceHeight};
}

namespace {

void CopyRect(const GameObject& from, GameObject& to) {
    const auto* source = from.GetComponent<RectTransform>();
    auto& rect = to.AddComponent<RectTransform>();
    to.SetLocalScale(from.LocalScale());
    to.SetLocalEulerAngles(from.LocalEulerAngles());
    rect.SetAnchors(source->AnchorMin(), source->AnchorMax());
    rect.SetPivot(source->Pivot());
    rect.SetSizeDelta(source->SizeDelta());
    rect.SetAnchoredPosition(source->AnchoredPosition());
}

}  // namespace

PlacedRect::PlacedRect(const GameObject& object, Vec2 canvas) {
    std::vector<const GameObject*> chain;
    // Up to the canvas: the object that holds one stands for the screen, whatever its own
    // rectangle says.
    for (const GameObject* o = &object;
         o && o->GetComponent<RectTransform>() && !o->GetComponent<engine::ui::Canvas>(); o = o->Parent())
        chain.push_back(o);
    canvas_ = GameObject::New("Canvas");
    auto& root = canvas_->AddComponent<RectTransform>();
    root.SetSizeDelta(canvas);
    GameObject* parent = canvas_.get();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& copy = parent->AddChild((*it)->Name());
        CopyRect(**it, copy);
        parent = &copy;
    }
    copy_ = parent->GetComponent<RectTransform>();
}

Rect PlacedRect::Bounds() const {
    if (!copy_) return {};
    engine::Vec3 c[4];
    copy_->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

StartView FitMapIntoWindow(const RectTransform& mapWindow, Vec2 canvas, Rect mapWorld) {
    // The camera controller's fit: the window keeps its side margins and becomes the
    // square of the canvas width less those margins, centred vertically (kept inside a
    // screen wider than tall); the map then fills the window's height, or its width
    // when the map is narrower than the window.
    PlacedRect window(mapWindow.gameObject(), canvas);
    const Vec2 offMin = mapWindow.OffsetMin(), offMax = mapWindow.OffsetMax();
    const float ref = engine::ui::kReferenceHeight;
    const float a = std::max(0.f, (std::fabs(offMin.x) + std::fabs(offMax.x) + ref - canvas.x) / 2.f);
    window.Copy().SetOffsetMin({offMin.x, a});
    window.Copy().SetOffsetMax({offMax.x, -a});
    StartView view;
    view.window = window.Bounds();
    if (mapWorld.width <= 0.f || mapWorld.height <= 0.f || view.window.height <= 0.f) return view;
    const bool heightMode = mapWorld.width / mapWorld.height >= view.window.width / view.window.height;
    view.layoutPerWorld =
        heightMode ? view.window.height / mapWorld.height : view.window.width / mapWorld.width;
    return view;
}

}  // namespace app
