/*
 * Derives one scale from the object's own size and its parent's, and writes it to x and y while z
 * keeps its value.
 */
#include "game/menus/fit_in_parent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace game {

float FitInParent::ScaleFor(Mode mode, engine::Vec2 design, engine::Vec2 parent, engine::Vec2 margin,
                            float maxScale) {
    if (design.x <= 0.f || design.y <= 0.f) return 1.f;
    // At least one unit remains, so margins wider than the parent cannot give a zero or negative
    // scale.
    const float w = std::max(1.f, parent.x - 2.f * margin.x);
    const float h = std::max(1.f, parent.y - 2.f * margin.y);
    const float sx = w / design.x, sy = h / design.y;
    // Design 100x200 in 300x400 without margins gives 3 and 2: Envelope takes 3, Fit takes 2, or 1
    // when maxScale is 1.
    if (mode == Mode::Envelope) return std::max(sx, sy);
    return std::min({sx, sy, maxScale});
}

void FitInParent::Apply() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const float s = ScaleFor(mode, rt->Size(), rt->ParentRect().Size(), margin, maxScale);
    const engine::Vec3 now = gameObject().LocalScale();
    // Only real changes touch the transform: an unchanged screen is not redrawn.
    if (std::fabs(now.x - s) > 1e-4f || std::fabs(now.y - s) > 1e-4f)
        gameObject().SetLocalScale({s, s, now.z});
}

}  // namespace game
