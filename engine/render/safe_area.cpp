/*
 * Keeps the insets as a service of the current runtime, so each runtime has its own. SetSafeArea
 * checks new insets against the present screen size before storing them, and InUnsafeMargin tests
 * pixels against the stored ones.
 */
#include "engine/render/safe_area.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

struct SafeAreaState {
    SafeAreaInsets insets;
};

SafeAreaState* State() {
    // Null without a runtime: reads then give zero insets and SetSafeArea returns false.
    return Runtime::HasCurrent() ? &Runtime::Current().Service<SafeAreaState>() : nullptr;
}

}  // namespace

SafeAreaInsets CurrentSafeArea() {
    auto* s = State();
    return s ? s->insets : SafeAreaInsets{};
}

bool SetSafeArea(const SafeAreaInsets& wanted) {
    auto* s = State();
    if (!s) return false;
    SafeAreaInsets insets{std::max(0, wanted.top), std::max(0, wanted.bottom), std::max(0, wanted.left),
                          std::max(0, wanted.right)};
    const Vec2 size = ScreenSize();
    const float safeWidth = size.x - static_cast<float>(insets.left + insets.right);
    const float safeHeight = size.y - static_cast<float>(insets.top + insets.bottom);
    // On a 540 x 960 screen, insets of 100 at the top and 400 at the bottom leave 460, below the
    // 480 needed, and are refused.
    if (safeWidth < size.x / 2 || safeHeight < size.y / 2) {
        Log::Error("safe area refused: insets " + std::to_string(insets.top) + "," +
                   std::to_string(insets.bottom) + "," + std::to_string(insets.left) + "," +
                   std::to_string(insets.right) + " leave too little of the screen; the old ones stay");
        return false;
    }
    if (s->insets == insets) return true;
    s->insets = insets;
    Runtime::Current().RequestRedraw();  // canvases lay out again
    return true;
}

bool InUnsafeMargin(Vec2 pixel) {
    const SafeAreaInsets in = CurrentSafeArea();
    if (in.IsEmpty()) return false;
    const Vec2 size = ScreenSize();
    // The safe rectangle includes its left and bottom edges but not its right and top ones: with
    // 20 on both sides of a 540 wide screen, x = 20 is safe and x = 520 is not.
    return pixel.x < static_cast<float>(in.left) || pixel.x >= size.x - static_cast<float>(in.right) ||
           pixel.y < static_cast<float>(in.bottom) || pixel.y >= size.y - static_cast<float>(in.top);
}

}  // namespace engine
