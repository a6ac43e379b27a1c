#pragma once
// The phone's safe area: the insets (in output pixels) of a notch, rounded corners or the
// system's bars, inside which the game may put nothing the player has to tap. Interface
// canvases lay out inside the safe rectangle, and presses that start in the unsafe margin
// are not taken by the game. Zero insets (the default) mean the whole output is safe.

#include "engine/core/math.h"

namespace engine {

struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool IsEmpty() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }
    bool operator==(const SafeAreaInsets&) const = default;
};

// This runtime's insets. Negative values are taken as 0; insets that would leave less than
// half the output's width or height are refused (false) and the old ones kept.
SafeAreaInsets CurrentSafeArea();
bool SetSafeArea(const SafeAreaInsets& insets);

// Whether an output pixel (origin at the bottom-left, y up, as the pointer positions
// are) lies in the unsafe margin.
bool InUnsafeMargin(Vec2 pixel);

}  // namespace engine
