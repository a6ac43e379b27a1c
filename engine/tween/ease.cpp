/*
 * Maps a progress of 0..1 to the eased progress of a named ease. Evaluate clamps its input, builds
 * the "in" shapes as small lambdas and picks one by name; apart from the sine forms and OutBounce,
 * the "out" and "in-out" forms mirror an "in" shape through Out and InOut, so a change to a shape
 * carries over to them. CalmEase swaps a lively ease for a cubic one before evaluation. Nothing
 * here keeps state.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Each later branch measures t from its arc's centre, squares it and adds the height of that arc's
// lowest point. For t = 0.5 the second arc applies: 0.5 - 1.5 / 2.75 is about -0.045, giving
// 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    // Four parabolic arcs of falling height; the constants make them meet at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Mirrors an "in" curve into its "out" and "in-out" forms.
template <class F>
float Out(F in, float t) {
    // Runs the curve from its far end and flips it: with quad, t = 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1.f - in(1.f - t);
}
template <class F>
float InOut(F in, float t) {
    // Each half is the whole "in" curve at double speed and half height, and they meet at 0.5
    // because in(1) is 1. With quad, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? in(t * 2.f) * 0.5f : 1.f - in((1.f - t) * 2.f) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t, float s) {
    t = std::clamp(t, 0.f, 1.f);
    auto sine = [](float x) { return 1.f - std::cos(x * kHalfPi); };
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    // 2^-10 is not quite 0, so without the test the curve would start about 0.001 too high.
    auto expo = [](float x) { return x <= 0.f ? 0.f : std::pow(2.f, 10.f * (x - 1.f)); };
    auto circ = [](float x) { return 1.f - std::sqrt(std::max(0.f, 1.f - x * x)); };
    // Negative while x is below s / (s + 1), about 0.63 for the default overshoot; that stretch is
    // the pull back.
    auto back = [s](float x) { return x * x * ((s + 1.f) * x - s); };
    // A decaying sine that starts still and ends at 1; period 0.3 of the span.
    auto elastic = [](float x) {
        if (x <= 0.f) return 0.f;
        if (x >= 1.f) return 1.f;
        constexpr float period = 0.3f;
        return -std::pow(2.f, 10.f * (x - 1.f)) * std::sin((x - 1.f - period / 4.f) * kTwoPi / period);
    };
    auto bounce = [](float x) { return 1.f - OutBounce(1.f - x); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kHalfPi * 2.f * t) - 1.f) * 0.5f;
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : Out(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack: {
            // The in-out form scales the overshoot so each half pulls back as far as
            // a single Back ease of the same setting would.
            const float s2 = s * 1.525f;
            auto half = [s2](float x) { return x * x * ((s2 + 1.f) * x - s2); };
            return InOut(half, t);
        }
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

// The cubic results map to themselves, so applying this twice gives the same ease as once.
Ease CalmEase(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::InElastic:
        case Ease::InBounce:
            return Ease::InCubic;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::OutBounce:
            return Ease::OutCubic;
        case Ease::InOutBack:
        case Ease::InOutElastic:
        case Ease::InOutBounce:
            return Ease::InOutCubic;
        default:
            return ease;
    }
}

}  // namespace engine::tween
