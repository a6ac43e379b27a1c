/*
 * Keeps a label's authored offsets while a named sibling is active, and gives it equal side insets
 * otherwise. Awake stores the offsets and Apply starts from them each time, so repeated switches
 * do not add up.
 */
#include "engine/ui/label_beside_icon.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void LabelBesideIcon::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) {
        authoredMin_ = rt->OffsetMin();
        authoredMax_ = rt->OffsetMax();
    }
}

void LabelBesideIcon::OnEnable() {
    Apply();
}

void LabelBesideIcon::LateUpdate() {
    // Polls the sibling, and lays out again only when its state has changed.
    if (!applied_ || IconShows() != besideIcon_) Apply();
}

bool LabelBesideIcon::IconShows() const {
    const GameObject* parent = gameObject().Parent();
    if (!parent) return false;
    for (const auto& child : parent->Children())
        if (child.get() != &gameObject() && child->Name() == icon) return child->ActiveSelf();
    return false;
}

void LabelBesideIcon::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    besideIcon_ = IconShows();
    applied_ = true;
    Vec2 min = authoredMin_;
    Vec2 max = authoredMax_;
    if (!besideIcon_) {
        // offsetMin.x is the left inset, -offsetMax.x the right one.
        const float inset = std::min(authoredMin_.x, -authoredMax_.x);
        // The smaller inset serves both sides: offsets of 80 and -20 become 20 and -20, which
        // centres the label's rectangle between its anchors.
        min.x = inset;
        max.x = -inset;
    }
    if (rt->OffsetMin() != min) rt->SetOffsetMin(min);
    if (rt->OffsetMax() != max) rt->SetOffsetMax(max);
    Runtime::Current().RequestRedraw();
}

}  // namespace engine::ui
