/*
 * Fills a tween property table with getter and setter lambdas, each bound under a component kind
 * and a property name. The overload without arguments passes the global table to the other, which
 * does the binding. Colours and plain floats are bound one at a time, while material floats go
 * through one template helper that covers a whole name prefix.
 */
#include "game/effects/drawing_properties.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/property_binding.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// A drawer's material float: read from whatever material it draws with, written to its
// own copy so that one circle's progress never moves another's.
template <class C>
void BindMaterialFloats(engine::tween::PropertyBindings& b, const char* kind,
                        const engine::MaterialPtr& (C::*shared)() const) {
    // The getter keeps `shared` by value because it outlives this call. Both lambdas hand the name
    // they get straight to the material, so it must arrive without the prefix: "_Progress" for
    // "material._Progress".
    b.RegisterFloatFamily<C>(
        kind, "material.",
        [shared](const C& c, std::string_view name) {
            const engine::MaterialPtr& m = (c.*shared)();
            // A drawer without a material reads as 0 instead of dereferencing null.
            return m ? m->GetFloat(std::string(name)) : 0.f;
        },
        [](C& c, std::string_view name, float v) { c.MaterialInstance().SetFloat(std::string(name), v); });
}

}  // namespace

void RegisterDrawingProperties() {
    RegisterDrawingProperties(engine::tween::PropertyBindings::Global());
}

void RegisterDrawingProperties(engine::tween::PropertyBindings& b) {
    using engine::Color;
    b.RegisterColor<engine::SpriteRenderer>(
        "SpriteRenderer", "color", [](const engine::SpriteRenderer& r) { return r.GetColor(); },
        [](engine::SpriteRenderer& r, Color c) { r.SetColor(c); });
    BindMaterialFloats<engine::SpriteRenderer>(b, "SpriteRenderer", &engine::SpriteRenderer::SharedMaterial);

    b.RegisterColor<engine::ui::Image>(
        "Image", "color", [](const engine::ui::Image& i) { return i.GetColor(); },
        [](engine::ui::Image& i, Color c) { i.SetColor(c); });
    b.RegisterFloat<engine::ui::Image>(
        "Image", "fillAmount", [](const engine::ui::Image& i) { return i.FillAmount(); },
        [](engine::ui::Image& i, float f) { i.SetFillAmount(f); });
    // GetMaterial is named through Graphic; giving Image as the explicit template argument lets
    // the member pointer convert.
    BindMaterialFloats<engine::ui::Image>(b, "Image", &engine::ui::Graphic::GetMaterial);

    b.RegisterColor<engine::ui::Text>(
        "Text", "color", [](const engine::ui::Text& t) { return t.GetColor(); },
        [](engine::ui::Text& t, Color c) { t.SetColor(c); });

    b.RegisterFloat<engine::ui::CanvasGroup>(
        "CanvasGroup", "alpha", [](const engine::ui::CanvasGroup& g) { return g.Alpha(); },
        [](engine::ui::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

}  // namespace game
