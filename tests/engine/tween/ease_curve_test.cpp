/*
 * Checks the easing formulas and the keyframe curves against values worked out by hand, and the
 * reading of curves from JSON. Most tests walk a table of named cases and print the name on
 * failure, so a new case is usually just one more row. Eases are sampled through Evaluate with a
 * progress value, while curves are sampled at a time on their own key axis. The tests share
 * constants and the PeakOf helper but no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/resources/field_reader.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using namespace engine;
using namespace engine::tween;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};

// The Back rows use t²((s + 1)t - s), where 0.09 is 0.3². Out-back at 0.7 is one minus in-back at
// 0.3, because an out ease is its in ease mirrored in both axes. In-circ at 0.6 is 1 - sqrt(1 -
// 0.36) = 0.2.
TEST(Ease, ValuesAtChosenTimes) {
    const float s = kDefaultOvershoot;
    const EaseCase cases[] = {
        {"linear is the identity", Ease::Linear, 0.3f, 0.3f},
        {"in-quad is t squared", Ease::InQuad, 0.5f, 0.25f},
        {"out-quad mirrors in-quad", Ease::OutQuad, 0.5f, 0.75f},
        {"in-out-quad first half is half of in-quad of 2t", Ease::InOutQuad, 0.25f, 0.125f},
        {"in-out-quad second half", Ease::InOutQuad, 0.75f, 0.875f},
        {"out-cubic", Ease::OutCubic, 0.5f, 0.875f},
        {"in-quart", Ease::InQuart, 0.5f, 0.0625f},
        {"out-quint", Ease::OutQuint, 0.5f, 1.f - 0.03125f},
        {"out-sine at half", Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {"in-out-sine is symmetric", Ease::InOutSine, 0.5f, 0.5f},
        {"in-expo at half is 2^-5", Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
        {"in-circ", Ease::InCirc, 0.6f, 0.2f},
        {"in-back dips below zero", Ease::InBack, 0.3f, 0.09f * ((s + 1.f) * 0.3f - s)},
        {"out-back overshoots past one", Ease::OutBack, 0.7f, 1.f - 0.09f * ((s + 1.f) * 0.3f - s)},
        {"in-out-back is symmetric at half", Ease::InOutBack, 0.5f, 0.5f},
        {"out-bounce touches one at the first landing", Ease::OutBounce, 1.f / 2.75f, 1.f},
        {"in-out-bounce half", Ease::InOutBounce, 0.5f, 0.5f},
        {"progress below 0 clamps", Ease::OutQuad, -1.f, 0.f},
        {"progress above 1 clamps", Ease::InQuad, 2.f, 1.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << c.name;
}

// Walks the enum's name table, so an ease added there is covered without a new row. The bound is
// tight on purpose: the bare formula 2^(10t - 10) gives about 0.001 at t = 0, which would fail
// here.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const auto& [ease, name] : EnumTraits<Ease>::names) {
        EXPECT_NEAR(Evaluate(ease, 0.f), 0.f, 1e-6f) << name;
        EXPECT_NEAR(Evaluate(ease, 1.f), 1.f, 1e-6f) << name;
    }
}

// Takes the highest of 1001 evenly spaced samples. The true peak may fall between two of them, so
// compare the result with a tolerance wider than rounding error.
float PeakOf(Ease ease, float overshoot = kDefaultOvershoot) {
    float peak = -10.f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(ease, i / 1000.f, overshoot));
    return peak;
}

// With x = 1 - t, out-back is 1 - x²((s + 1)x - s). At s = 0 this leaves 1 - x³, the cubic; at t =
// 0.2 both give 1 - 0.512 = 0.488.
TEST(Ease, OutBackOvershootsByAboutTenPercentAndTheOvershootIsTunable) {
    EXPECT_NEAR(PeakOf(Ease::OutBack), 1.0998f, 1e-3f);
    EXPECT_GT(PeakOf(Ease::OutBack, 3.f), 1.2f) << "a larger setting pulls further";
    // Without overshoot the Back ease is a plain cubic.
    for (float t : {0.2f, 0.5f, 0.8f})
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, 0.f), Evaluate(Ease::OutCubic, t), 1e-6f);
    EXPECT_GT(PeakOf(Ease::OutElastic), 1.1f) << "elastic swings past the end";
    EXPECT_LE(PeakOf(Ease::OutBounce), 1.f + 1e-6f) << "bounce never passes the end";
}

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    // The arguments are start time, start value, end time, end value. The line climbs from 2 to 6
    // over two seconds, so at 0.5 it reads 3. The smooth curve at 0.25 reads 3/16 - 2/64 =
    // 0.15625.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    const AnimationCurve line = AnimationCurve::Linear(0.f, 2.f, 2.f, 6.f);
    // 0 → 1 → 0 with a flat top, rising at slope 4 from the start.
    const AnimationCurve hill({{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    const AnimationCurve step({{0.f, 0.f, 0.f, kStepTangent}, {1.f, 1.f, kStepTangent, 0.f}});
    const CurveCase cases[] = {
        {"flat ends: smoothstep at a quarter", smooth, 0.25f, 0.15625f},
        {"flat ends: half way", smooth, 0.5f, 0.5f},
        {"a line", line, 0.5f, 3.f},
        {"before the first key holds its value", line, -5.f, 2.f},
        {"after the last key holds its value", line, 9.f, 6.f},
        {"on a key", hill, 0.5f, 1.f},
        {"the outgoing slope shapes the rise", hill, 0.125f,
         0.4375f},  // Hermite at u = 0.25 of the first span
        {"the second segment falls", hill, 0.75f, 0.5f},
        {"a step slope holds the left value", step, 0.99f, 0.f},
        {"a step reaches the right value at its key", step, 1.f, 1.f},
        {"a single key is constant", AnimationCurve::Constant(3.f), 7.f, 3.f},
        {"an empty curve reads zero", AnimationCurve{}, 0.5f, 0.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// A key's value applies from its own time onward, and times before the first key take the first
// value. Exact equality is fair because values are picked from keys, not blended.
TEST(AnimationCurve, StepEvaluationTakesTheLastKeyAtOrBefore) {
    const AnimationCurve c({{0.f, 1.f}, {0.5f, 0.f}, {0.8f, 1.f}});
    const std::pair<float, float> cases[] = {{-1.f, 1.f},  {0.f, 1.f},  {0.49f, 1.f}, {0.5f, 0.f},
                                             {0.79f, 0.f}, {0.8f, 1.f}, {3.f, 1.f}};
    for (auto [time, value] : cases) EXPECT_EQ(c.EvaluateStep(time), value) << "at " << time;
}

TEST(AnimationCurve, ReadsKeysFromContentAndReportsBadOnes) {
    using nlohmann::json;
    struct ReadCase {
        const char* name;
        const char* json;
        // Also selects the branch below; at and expected are ignored for the rows that must fail.
        // In the three-key row the first slope is 1 and the middle one 0, so at 0.5 the curve
        // reads 0.5 + 0.125 = 0.625.
        const char* error;  // nullptr: reads
        float at;
        float expected;
    } cases[] = {
        {"two keys without slopes make a line", R"([[0, 0], [2, 1]])", nullptr, 1.f, 0.5f},
        {"keys with slopes", R"([[0, 0, 0, 0], [1, 1, 0, 0]])", nullptr, 0.25f, 0.15625f},
        {"a step slope", R"([[0, 0, 0, "step"], [1, 1, "step", 0]])", nullptr, 0.9f, 0.f},
        {"three keys: the middle key is flat, the first slopes up", R"([[0, 0], [1, 1], [2, 0]])", nullptr,
         0.5f, 0.625f},
        {"empty", R"([])", "expected a curve", 0, 0},
        {"a key of three numbers", R"([[0, 0, 1]])", "/0: expected a key", 0, 0},
        {"a bad slope", R"([[0, 0, 0, "up"], [1, 1]])", "/0/3: expected a slope", 0, 0},
        {"keys out of order", R"([[1, 0], [0, 1]])", "/1/0: keys must be in increasing time order", 0, 0},
    };
    for (const auto& c : cases) {
        resources::ReadContext ctx;
        AnimationCurve curve;
        const bool ok =
            ReadValue(json::parse(c.json), resources::JsonPath("anim/card.json", "/curve"), ctx, curve);
        if (!c.error) {
            ASSERT_TRUE(ok) << c.name << ": " << ctx.AllErrors();
            EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-5f) << c.name;
        } else {
            EXPECT_FALSE(ok) << c.name;
            // Looks for a fragment, so the pointer inside the curve and the file with its "/curve"
            // prefix can be checked separately.
            EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
            EXPECT_NE(ctx.AllErrors().find("anim/card.json: /curve"), std::string::npos) << c.name;
        }
    }
}

}  // namespace
