// A frame of 1000 running tweens beside a plain loop that lerps 1000 floats, and a frame
// of 100 frozen clip states scrubbed to a new time beside setting the same properties by
// hand. bench/ratios.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/core/runtime.h"
#include "engine/resources/read_context.h"
#include "engine/tween/property_binding.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

// Both sides handle this many values, so the ratio compares equal work; the check after the tween
// loop relies on it too.
constexpr int kTweens = 1000;
// The baseline adds this to its own timers and the tween clock advances by it, so on both sides 60
// frames make one full one-second pass.
constexpr float kStep = 1.f / 60.f;

// All timers start at zero and run in phase. Value 5 goes from 5 to 15, so after 30 frames its
// timer is at 0.5 and it holds 10.
void BM_TweenFrame__baseline(benchmark::State& state) {
    std::vector<float> values(kTweens), from(kTweens), to(kTweens), elapsed(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        from[i] = static_cast<float>(i);
        to[i] = static_cast<float>(i) + 10.f;
    }
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            // The remainder keeps each timer in [0, 1) and carries any overshoot into the next
            // pass, as an endlessly looping tween needs.
            elapsed[i] = std::fmod(elapsed[i] + kStep, 1.f);
            values[i] = from[i] + (to[i] - from[i]) * elapsed[i];
        }
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TweenFrame__baseline);

void BM_TweenFrame__tweens(benchmark::State& state) {
    Runtime rt(std::make_unique<FixedStepClock>(kStep));
    // The cast holds only because the runtime was built with a FixedStepClock just above.
    auto& clock = static_cast<FixedStepClock&>(rt.Clock());
    auto& owner = rt.GetScene().CreateRoot("Owner");
    // Must not be resized once the tweens exist: their getters and setters keep raw pointers to
    // its elements.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        *v = static_cast<float>(i);
        // The linear ease and one-second duration match the baseline's lerp. With a finite loop
        // count the tweens would run out and later frames would time an empty set.
        tween::TweenFloat(
            owner, [v] { return *v; }, [v](const float& x) { *v = x; }, static_cast<float>(i) + 10.f,
            {.duration = 1.f, .ease = tween::Ease::Linear, .loops = -1});
    }
    for (auto _ : state) {
        clock.Advance();
        rt.Step();
        benchmark::DoNotOptimize(values.data());
    }
    if (tween::ActiveTweenCount() != kTweens) state.SkipWithError("tweens ended during the run");
}
BENCHMARK(BM_TweenFrame__tweens);

// ---- frozen clip states ----

constexpr int kCells = 100;

// Holds one plain float for the clip to animate, and opts out of per-frame updates so that it adds
// no work of its own.
class Fade : public Component {
  public:
    float alpha = 1.f;

  protected:
    bool WantsUpdate() const override { return false; }
};

// Climbs from low to high over the first half and falls back over the second: with 0.8 and 1, both
// t = 0.25 and t = 0.75 give 0.9. At 0, 0.5 and 1 it equals the clip's keys, so the two must
// change together.
float Tent(float t, float low, float high) {
    return t < 0.5f ? low + (high - low) * t * 2.f : high + (low - high) * (t - 0.5f) * 2.f;
}

void BM_FrozenClipStates__baseline(benchmark::State& state) {
    Runtime rt;
    std::vector<GameObject*> cells;
    std::vector<Fade*> fades;
    for (int i = 0; i < kCells; ++i) {
        auto& cell = rt.GetScene().CreateRoot("Cell");
        cells.push_back(&cell);
        fades.push_back(&cell.AddChild("Icon").AddComponent<Fade>());
    }
    float scroll = 0.f;
    for (auto _ : state) {
        scroll = std::fmod(scroll + 0.01f, 1.f);
        for (int i = 0; i < kCells; ++i) {
            // Each cell is 0.01 further on than the one before, so the hundred cells cover the
            // whole range. With scroll at 0.5, cell 70 reaches 1.2 and wraps to 0.2.
            const float t = std::fmod(scroll + i * 0.01f, 1.f);
            // Starts from the current scale so that z keeps its value.
            Vec3 s = cells[i]->LocalScale();
            s.x = s.y = Tent(t, 0.8f, 1.f);
            cells[i]->SetLocalScale(s);
            fades[i]->alpha = Tent(t, 0.3f, 1.f);
        }
        // Makes the compiler treat memory as read and written here, so the property writes can't
        // be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrozenClipStates__baseline);

void BM_FrozenClipStates__clips(benchmark::State& state) {
    Runtime rt;
    auto& bindings = tween::PropertyBindings::Global();
    // The clip names its target only by the strings "Fade" and "alpha", so this pair must match
    // the third curve below.
    bindings.RegisterFloat<Fade>(
        "Fade", "alpha", [](const Fade& f) { return f.alpha; }, [](Fade& f, float a) { f.alpha = a; });
    resources::ReadContext ctx;
    anim::ClipRef clip;
    // Two curves drive the cell itself and one drives its child, the same three properties the
    // baseline sets. With a length of 1, key times and normalized times are the same numbers.
    anim::ReadValue(nlohmann::json::parse(R"({"name": "strip", "length": 1, "curves": [
        {"property": "localScale.x", "keys": [[0, 0.8], [0.5, 1], [1, 0.8]]},
        {"property": "localScale.y", "keys": [[0, 0.8], [0.5, 1], [1, 0.8]]},
        {"path": "Icon", "component": "Fade", "property": "alpha", "keys": [[0, 0.3], [0.5, 1], [1, 0.3]]}]})"),
                    resources::JsonPath("strip.json"), ctx, clip);
    std::vector<anim::Animation*> anims;
    std::vector<anim::AnimationState*> states;
    for (int i = 0; i < kCells; ++i) {
        auto& cell = rt.GetScene().CreateRoot("Cell");
        // The child's name has to match the "Icon" path in the clip.
        cell.AddChild("Icon").AddComponent<Fade>();
        auto& a = cell.AddComponent<anim::Animation>();
        a.SetPlayAutomatically(false);
        a.AddClip(clip);
        anims.push_back(&a);
        states.push_back(a.State("strip"));
    }
    float scroll = 0.f;
    for (auto _ : state) {
        scroll = std::fmod(scroll + 0.01f, 1.f);
        for (int i = 0; i < kCells; ++i) {
            // The runtime is not stepped in this loop, so only the work done inside these three
            // calls is timed.
            states[i]->SetNormalizedTime(std::fmod(scroll + i * 0.01f, 1.f));
            states[i]->SetSpeed(0.f);
            anims[i]->Play("strip");
        }
        benchmark::ClobberMemory();
    }
    // The bindings are global and this function may be called several times while the library
    // settles on an iteration count, so each call leaves none behind.
    bindings.Clear();
}
BENCHMARK(BM_FrozenClipStates__clips);

}  // namespace

BENCHMARK_MAIN();
