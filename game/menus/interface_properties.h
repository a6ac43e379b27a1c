#pragma once
// The interface's animatable properties, by name, for tweens, authored tween
// animations and clip curves: ("CanvasGroup", "alpha"), ("Image", "color") and its
// channels, ("Image", "fillAmount"), ("Text", "color"). Registering again replaces
// the entries with the same ones.

namespace game {

void RegisterInterfaceProperties();

}  // namespace game
