/*
 * Registers getter and setter pairs for interface components in the global binding table, keyed by
 * component and property name. The lambdas capture nothing and work on the component they are
 * handed, so one registration serves any number of objects.
 */
#include "game/menus/interface_properties.h"

#include "engine/tween/property_binding.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void RegisterInterfaceProperties() {
    using engine::Color;
    using engine::ui::CanvasGroup;
    using engine::ui::Image;
    using engine::ui::Text;
    auto& b = engine::tween::PropertyBindings::Global();
    // Authored content refers to these two strings, so renaming one breaks the animations that use
    // it.
    b.RegisterFloat<CanvasGroup>(
        "CanvasGroup", "alpha", [](const CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    b.RegisterColor<Image>(
        "Image", "color", [](const Image& i) { return i.GetColor(); },
        [](Image& i, Color c) { i.SetColor(c); });
    b.RegisterFloat<Image>(
        "Image", "fillAmount", [](const Image& i) { return i.FillAmount(); },
        [](Image& i, float f) { i.SetFillAmount(f); });
    b.RegisterColor<Text>(
        "Text", "color", [](const Text& t) { return t.GetColor(); }, [](Text& t, Color c) { t.SetColor(c); });
}

}  // namespace game
