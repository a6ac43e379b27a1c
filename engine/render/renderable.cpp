/*
 * Turns changes of a drawer's or a group's sorting layer, order or enabled state into redraw
 * requests, without which the renderer would keep the last frame. Setters given the value they
 * already hold return early and ask for no frame. Nothing is sorted here; the sorted pass reads
 * the values when it next runs.
 */
#include "engine/render/renderable.h"

#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderable::Redraw() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void Renderable::SetSortingLayerName(std::string name) {
    if (name == layer_.Name()) return;
    layer_.SetName(std::move(name));
    Redraw();
}

void Renderable::SetSortingOrder(int order) {
    if (order == order_) return;
    order_ = order;
    Redraw();
}

void Renderable::OnEnable() {
    // Called for its effect alone: the first drawer enabled brings the sorted pass into being.
    RenderSystem::Current();
    Redraw();
}

void Renderable::OnDisable() {
    Redraw();
}

void SortingGroup::SetSortingLayerName(std::string name) {
    if (name == layer_.Name()) return;
    layer_.SetName(std::move(name));
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void SortingGroup::SetSortingOrder(int order) {
    if (order == order_) return;
    order_ = order;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void SortingGroup::OnEnable() {
    Runtime::Current().RequestRedraw();
}
void SortingGroup::OnDisable() {
    Runtime::Current().RequestRedraw();
}

}  // namespace engine
