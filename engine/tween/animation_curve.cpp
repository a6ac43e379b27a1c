/*
 * Reads keyframe curves from JSON and samples them by time. ReadValue checks the keys,
 * SmoothTangents fills in the slopes that were not given, and the constructor sorts the keys by
 * time. Evaluate relies on that order to find the segment by binary search and blends its two keys
 * with a cubic; EvaluateStep uses the same search but ignores slopes.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/resources/json_path.h"
#include "engine/resources/read_context.h"

namespace engine::tween {

// The sort is stable, so keys with equal times keep their given order. Such a pair makes a jump,
// and its order decides which value comes before it.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Equal times would divide by zero, so the slope is 0 then. From (0, 0) to (2, 10) the slope is 5
// on both inner sides, and time 1 gives 5.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

// Zero slopes reduce the cubic to 3t² - 2t³: a quarter of the way in time covers 0.15625 of the
// value.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.f, value, 0.f, 0.f}});
}

// Needs at least two keys, since size() - 2 would wrap otherwise. With keys at 0, 0.5 and 1, time
// 0.5 finds key 2 and returns 1: a key's own time belongs to the segment it starts.
size_t AnimationCurve::SegmentOf(float time) const {
    // First key strictly after `time`; the segment starts one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    size_t next = static_cast<size_t>(it - keys_.begin());
    if (next == 0) return 0;
    if (next >= keys_.size()) return keys_.size() - 2;
    return next - 1;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const size_t i = SegmentOf(time);
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    // An infinite slope on either side holds the left value. This must come before the cubic,
    // where infinity times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    const float h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor span. Between (0, 0)
    // with slope 2.4 and (0.5, 1.2) with slope 0, time 0.25 gives 0.15 + 0.6 = 0.75.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::EvaluateStep(float time) const {
    if (keys_.empty()) return 0.f;
    // After this test at least one key is at or before the time, so std::prev below has a key to
    // step back to.
    if (time < keys_.front().time) return keys_.front().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return std::prev(it)->value;
}

// Expects keys in time order. An inner key takes the slope between its two neighbours, whatever
// its own value: with (0, 0), (1, 2), (4, 8) the middle one gets 8 / 4 = 2. End keys use their
// single neighbour, and a lone key gets 0.
void AnimationCurve::SmoothTangents(std::vector<Keyframe>& keys, const std::vector<bool>& given) {
    const size_t n = keys.size();
    auto slope = [&](size_t i, size_t j) {
        const float dt = keys[j].time - keys[i].time;
        return dt > 0.f ? (keys[j].value - keys[i].value) / dt : 0.f;
    };
    for (size_t i = 0; i < n; ++i) {
        if (i < given.size() && given[i]) continue;
        float s = 0.f;
        if (n >= 2) {
            if (i == 0) {
                s = slope(0, 1);
            } else if (i == n - 1) {
                s = slope(n - 2, n - 1);
            } else {
                s = slope(i - 1, i + 1);
            }
        }
        keys[i].inTangent = keys[i].outTangent = s;
    }
}

namespace {

bool ReadTangent(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
                 float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string() && j.get<std::string>() == "step") {
        out = kStepTangent;
        return true;
    }
    ctx.Error(at, "expected a slope (a number or \"step\")");
    return false;
}

}  // namespace

bool ReadValue(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               AnimationCurve& out) {
    if (!j.is_array() || j.empty()) {
        ctx.Error(at, "expected a curve: a list of keys [time, value] or [time, value, in, out]");
        return false;
    }
    std::vector<Keyframe> keys;
    std::vector<bool> given;
    bool ok = true;
    // A bad key does not end the loop, so one pass reports the errors of the whole list.
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number()) {
            ctx.Error(at / i, "expected a key [time, value] or [time, value, in, out]");
            ok = false;
            continue;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.f, 0.f};
        const bool hasTangents = k.size() == 4;
        if (hasTangents) {
            // The call stands left of && so that it runs, and reports, even when ok is already
            // false.
            ok = ReadTangent(k[2], at / i / 2, ctx, key.inTangent) && ok;
            ok = ReadTangent(k[3], at / i / 3, ctx, key.outTangent) && ok;
        }
        // Equal times pass, which allows a jump. The comparison is with the last well-formed key.
        if (!keys.empty() && key.time < keys.back().time) {
            ctx.Error(at / i / size_t{0}, "keys must be in increasing time order");
            ok = false;
        }
        keys.push_back(key);
        given.push_back(hasTangents);
    }
    if (!ok) return false;
    // given matches keys by index, so the slopes are filled before the keys are moved into the
    // curve. out changes only when everything was valid.
    AnimationCurve::SmoothTangents(keys, given);
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace engine::tween
