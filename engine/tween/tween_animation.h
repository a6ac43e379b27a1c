#pragma once
// Authored tween animations: a component that describes one tween of its object (or of
// a target object) in content, played automatically on its first frame or on demand by
// id. A panel carries several, some with id "open" and some "close"; the panel's code
// plays all of one id and waits for the longest of them.
//
//     { "type": "TweenAnimation", "kind": "Scale", "from": 0, "to": 1, "duration": 0.3,
//       "ease": "OutBack", "id": "open", "autoPlay": false }
//     { "type": "TweenAnimation", "kind": "Fade", "component": "CanvasGroup", "to": 0,
//       "duration": 0.2, "delay": 0.1, "id": "close", "autoPlay": false }
//
// Kinds and what "to"/"from" hold: Move and LocalMove (a point, world or local),
// LocalMoveX/LocalMoveY (a number), Scale (a number or a vector), Rotate (degrees),
// Fade (opacity of "component", through its "alpha" or its colour), Color ("component"'s
// "property", default "color"), Fill ("component"'s "fillAmount"), Float ("component"'s
// "property"). Other fields: "target" (an object of the template, default this one),
// "delay", "ease" (a name) or "curve" (keys), "overshoot", "loops" (-1 forever),
// "loopType" ("Restart" or "Yoyo"), "relative", "autoKill", "autoPlay" (default true).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine::resources {
class ComponentRegistry;
class FieldReader;
}  // namespace engine::resources

namespace engine::tween {

enum class TweenAnimationKind {
    Move,
    LocalMove,
    LocalMoveX,
    LocalMoveY,
    Scale,
    Rotate,
    Fade,
    Color,
    Fill,
    Float
};

struct TweenAnimationDef {
    TweenAnimationKind kind = TweenAnimationKind::LocalMove;
    Ref<GameObject> target;  // empty: the animation's own object
    std::string component;   // the component kind of Fade, Color, Fill and Float
    std::string property;    // Color and Float
    Vec3 to;                 // points and scales
    float toValue = 0.f;     // single numbers
    engine::Color toColor;
    std::optional<Vec3> from;
    std::optional<float> fromValue;
    std::optional<engine::Color> fromColor;
    TweenDef tween;  // duration, ease, delay, loops, id, autoKill, autoPlay...
};

class TweenAnimation : public Component {
  public:
    TweenAnimation() = default;
    explicit TweenAnimation(TweenAnimationDef def) : def_(std::move(def)) {}

    const TweenAnimationDef& Def() const { return def_; }
    TweenAnimationDef& MutableDef() { return def_; }
    const std::string& Id() const { return def_.tween.id; }
    // Delay plus every loop (one loop for an endless animation).
    float TotalTime() const;

    // Starts the animation afresh (a running one of this component is killed first).
    TweenHandle Play();
    void Stop(bool complete = false);
    TweenHandle Current() const { return current_; }

    static void Read(TweenAnimation& a, resources::FieldReader& r);

  protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    GameObject& TargetObject() const;
    TweenAnimationDef def_;
    TweenHandle current_;
};

// Plays every authored animation with this id on `object` (and its descendants when
// asked, inactive ones included); returns how many started.
int PlayTweenAnimations(GameObject& object, std::string_view id, bool includeChildren = false);
// The longest delay + duration (all loops) among those animations; 0 when there is none.
float MaxTweenAnimationTime(GameObject& object, std::string_view id, bool includeChildren = false);

// Registers "TweenAnimation" with the content registry (the global one by default).
void RegisterTweenComponents();
void RegisterTweenComponents(resources::ComponentRegistry& registry);

}  // namespace engine::tween

namespace engine {
template <class E>
struct EnumTraits;

template <>
struct EnumTraits<tween::TweenAnimationKind> {
    using K = tween::TweenAnimationKind;
    static constexpr std::pair<K, std::string_view> names[] = {
        {K::Move, "Move"},
        {K::LocalMove, "LocalMove"},
        {K::LocalMoveX, "LocalMoveX"},
        {K::LocalMoveY, "LocalMoveY"},
        {K::Scale, "Scale"},
        {K::Rotate, "Rotate"},
        {K::Fade, "Fade"},
        {K::Color, "Color"},
        {K::Fill, "Fill"},
        {K::Float, "Float"},
    };
};

template <>
struct EnumTraits<tween::LoopType> {
    static constexpr std::pair<tween::LoopType, std::string_view> names[] = {
        {tween::LoopType::Restart, "Restart"}, {tween::LoopType::Yoyo, "Yoyo"}};
};
}  // namespace engine
