/*
 * Keeps the state shared by what a canvas draws. The setters ask for a new frame only when a value
 * really changes, and switching a graphic on or off also marks layouts as changed.
 */
#include "engine/ui/graphic.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Graphic::Redraw() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    RectTransform::Touch();  // layouts that size to their children see it come
    Redraw();
}

void Graphic::OnDisable() {
    RectTransform::Touch();
    Redraw();
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Redraw();
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    Redraw();
}

void Graphic::SetMaterial(MaterialPtr m) {
    if (m == material_) return;
    material_ = std::move(m);
    ownsMaterial_ = false;
    Redraw();
}

Material& Graphic::MaterialInstance() {
    // The first call clones the shared material and later calls return that same clone.
    // SetMaterial clears the flag, so the next call clones again.
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>(MaterialLook::Normal);
        ownsMaterial_ = true;
    }
    return *material_;
}

RectTransform& Graphic::GetRectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() {
    Canvas* found = nullptr;
    // Climbs to the top without stopping, so the outermost enabled canvas wins, even over a nearer
    // one that overrides sorting.
    for (GameObject* o = Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

bool Graphic::HitLocal(Vec2 local) {
    return GetRectTransform().GetRect().Contains(local);
}

}  // namespace engine::ui
