#pragma once
// Scales an interface object of a fixed design size uniformly to its parent's
// rectangle, so one layout serves phones from 9:16 to 9:19.5 and tablets:
//   Fit       the whole object stays visible (at most `maxScale`): screens and panels;
//   Envelope  the object covers the parent, cut at the sides: backgrounds.
// Content: { "type": "FitInParent", "mode": "Fit", "maxScale": 1, "margin": [0, 0] }
// (margin: layout units kept free on each side of the parent, per axis).

#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class FitInParent : public engine::Component {
  public:
    enum class Mode { Fit = 0, Envelope = 1 };
    Mode mode = Mode::Fit;
    float maxScale = 1.f;
    engine::Vec2 margin;

    // The scale for a design size inside a parent size.
    static float ScaleFor(Mode mode, engine::Vec2 design, engine::Vec2 parent, engine::Vec2 margin,
                          float maxScale);
    // Applies the scale now (done before every frame).
    void Apply();

  protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    bool WantsUpdate() const override { return false; }
    bool WantsLateUpdate() const override { return true; }
};

}  // namespace game

namespace engine {
template <class E>
struct EnumTraits;
template <>
struct EnumTraits<game::FitInParent::Mode> {
    using M = game::FitInParent::Mode;
    static constexpr std::pair<M, std::string_view> names[] = {{M::Fit, "Fit"}, {M::Envelope, "Envelope"}};
};
}  // namespace engine
