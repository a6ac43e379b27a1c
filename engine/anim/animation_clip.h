#pragma once
// Clips: keyframe curves over time on properties of an object and its descendants,
// authored in content. A clip has a length, a wrap mode and its curves; each curve
// names the object by a path relative to the animated one ("" for itself, "Card/Icon"
// below it) and one property:
//   "localPosition.x" / ".y" / ".z", "localScale.x" / ".y", "localRotation.z",
//   "active" (a step: the object is active while the curve is above 0.5),
//   or, with "component", any float bound by name (tween/property_binding.h):
//   "color.a", "alpha", "fillAmount", "material._Progress"...
//
//     { "name": "旁白消失", "length": 1, "wrapMode": "Once",
//       "curves": [ { "path": "Card", "property": "localScale.x", "keys": [[0, 1], [1, 0]] },
//                   { "path": "Card", "component": "CanvasGroup", "property": "alpha",
//                     "keys": [[0, 1], [0.6, 1], [1, 0]] },
//                   { "path": "Hint", "property": "active", "keys": [[0, 1], [0.5, 0]] } ] }
//
// Without "length" a clip lasts until its last key.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/tween/animation_curve.h"

namespace engine::resources {
class JsonPath;
class ReadContext;
}  // namespace engine::resources

namespace engine::anim {

enum class WrapMode {
    Once,          // plays to the end and stops (the state goes back to time 0)
    Loop,          // starts again at the end
    PingPong,      // runs back and forth
    ClampForever,  // holds the last pose and keeps playing
};

enum class ClipChannel {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalRotationZ,
    Active,
    Bound,  // a float property of a component, by name
};

struct ClipCurve {
    std::string path;  // relative to the animated object; empty: the object itself
    ClipChannel channel = ClipChannel::LocalPositionX;
    std::string component;  // Bound: the component kind
    std::string property;   // Bound: the property name
    tween::AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 0.f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

// A clip written in place (an object) or a content file holding one (its path).
bool ReadValue(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               ClipRef& out);
// Reads a clip object.
bool ReadClip(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
              AnimationClip& out);

}  // namespace engine::anim

namespace engine {
template <class E>
struct EnumTraits;

template <>
struct EnumTraits<anim::WrapMode> {
    static constexpr std::pair<anim::WrapMode, std::string_view> names[] = {
        {anim::WrapMode::Once, "Once"},
        {anim::WrapMode::Loop, "Loop"},
        {anim::WrapMode::PingPong, "PingPong"},
        {anim::WrapMode::ClampForever, "ClampForever"},
    };
};
}  // namespace engine
