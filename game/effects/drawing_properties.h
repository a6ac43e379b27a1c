#pragma once
// The animatable properties of the drawing and interface components, bound by name for
// tweens, authored tween animations and clip curves:
//   "SpriteRenderer": "color", "material.<float>" (its own material, e.g. "material._Progress")
//   "Image":          "color", "fillAmount", "material.<float>"
//   "Text":           "color"
//   "CanvasGroup":    "alpha"
// Fades reach "alpha" where there is one and the colour's alpha otherwise.

namespace engine::tween {
class PropertyBindings;
}

namespace game {

void RegisterDrawingProperties();
void RegisterDrawingProperties(engine::tween::PropertyBindings& bindings);

}  // namespace game
