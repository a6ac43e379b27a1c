#pragma once
// Shared by the tween and clip tests: a runtime on a virtual clock of exact binary
// steps, and small components with animatable properties registered by name, standing
// in for the drawing module's sprites and groups.

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/tween/property_binding.h"

namespace motion_test {

constexpr double kStep = 1.0 / 16.0;  // exact in binary: times add up without rounding

struct VirtualClock {
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>(kStep)};

    // Runs whole frames covering `seconds` of game time.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
        runtime.Step();
    }
    double Now() const { return runtime.Frame().time; }
    engine::GameObject& Root(std::string name) { return runtime.GetScene().CreateRoot(std::move(name)); }
};

// Stand-ins for the drawing module's components.
class Tint : public engine::Component {
  public:
    engine::Color color = engine::Color::White();
    int writes = 0;

  protected:
    bool WantsUpdate() const override { return false; }
};

class Group : public engine::Component {
  public:
    float alpha = 1.f;

  protected:
    bool WantsUpdate() const override { return false; }
};

class Bar : public engine::Component {
  public:
    float fill = 0.f;
    std::map<std::string, float, std::less<>> material;

  protected:
    bool WantsUpdate() const override { return false; }
};

inline void RegisterTestBindings() {
    auto& b = engine::tween::PropertyBindings::Global();
    b.Clear();
    b.RegisterColor<Tint>(
        "Tint", "color", [](const Tint& t) { return t.color; },
        [](Tint& t, engine::Color c) {
            t.color = c;
            ++t.writes;
        });
    b.RegisterFloat<Group>(
        "Group", "alpha", [](const Group& g) { return g.alpha; }, [](Group& g, float a) { g.alpha = a; });
    b.RegisterFloat<Bar>(
        "Bar", "fillAmount", [](const Bar& x) { return x.fill; }, [](Bar& x, float f) { x.fill = f; });
    b.RegisterFloatFamily<Bar>(
        "Bar", "material.",
        [](const Bar& x, std::string_view n) {
            auto it = x.material.find(n);
            return it == x.material.end() ? 0.f : it->second;
        },
        [](Bar& x, std::string_view n, float v) { x.material[std::string(n)] = v; });
}

}  // namespace motion_test
