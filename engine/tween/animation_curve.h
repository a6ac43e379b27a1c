#pragma once
// A curve authored as keyframes: each key has a time, a value and the slopes with which
// the curve enters and leaves it; between two keys the curve is the cubic Hermite
// spline of those slopes. Before the first key and after the last the curve holds the
// end values. A slope of infinity makes the segment a step (the left value holds until
// the next key), which is how on/off properties are animated.
//
// Content form: a list of keys, each [time, value] (slopes chosen to pass smoothly
// through the neighbours; two keys give a straight line) or [time, value, in, out],
// where a slope may be the text "step". Keys must be in increasing time order.
//     [[0, 0], [0.5, 1.2, 0, 0], [1, 1]]

#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::resources {
class JsonPath;
class ReadContext;
}  // namespace engine::resources

namespace engine::tween {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

constexpr float kStepTangent = std::numeric_limits<float>::infinity();

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Starts and ends flat: a smooth ease from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    // The value of the last key at or before `time` (the first key's before it).
    float EvaluateStep(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    // Fills each key's slopes from its neighbours (used for keys given without them).
    static void SmoothTangents(std::vector<Keyframe>& keys, const std::vector<bool>& given);

  private:
    // Index of the segment [i, i+1] that holds `time`, for time inside the keys.
    size_t SegmentOf(float time) const;
    std::vector<Keyframe> keys_;
};

bool ReadValue(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               AnimationCurve& out);

}  // namespace engine::tween
