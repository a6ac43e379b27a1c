/*
 * Turns an authored animation definition into a live tween and keeps a handle to the latest one,
 * so that replaying, stopping or destroying the component can end it. Read fills and checks the
 * definition, Start plays it when autoPlay is set, and Play picks a transform setter or a bound
 * property by kind. The free functions at the end find animations by id on an object, or on its
 * children too, to play them together or measure the longest.
 */
#include "engine/tween/tween_animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/tween/property_binding.h"

namespace engine::tween {
namespace {

using Kind = TweenAnimationKind;

// These kinds reach their value through a bound property of a component; the others act on the
// target's own transform and need no component name.
bool NeedsComponent(Kind k) {
    return k == Kind::Fade || k == Kind::Color || k == Kind::Fill || k == Kind::Float;
}
// Decides whether "to" and "from" are read as a Vec3. The kinds left over take a color or a single
// number.
bool TakesPoint(Kind k) {
    return k == Kind::Move || k == Kind::LocalMove || k == Kind::Scale;
}

// Play and the check in Read both resolve the name here, so the property that was checked is the
// one that gets animated. Fill ignores an authored property, while Color falls back to "color"
// only when none is given.
std::string PropertyOf(const TweenAnimationDef& d) {
    switch (d.kind) {
        case Kind::Fill:
            return "fillAmount";
        case Kind::Color:
            return d.property.empty() ? "color" : d.property;
        default:
            return d.property;
    }
}

// A scale may be written as one number for all axes.
bool ReadPoint(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               Kind kind, Vec3& out) {
    // The number 0.5 becomes {0.5, 0.5, 0.5}. For a move, a lone number gets no such treatment and
    // goes to the Vec3 reader.
    if (kind == Kind::Scale && j.is_number()) {
        const float s = j.get<float>();
        out = {s, s, s};
        return true;
    }
    return resources::ReadValue(j, at, ctx, out);
}

}  // namespace

float TweenAnimation::TotalTime() const {
    // Endless loops (-1) count as one, which keeps the result finite. A delay of 0.1 and a
    // duration of 0.3 with 2 loops give 0.7; with -1 they give 0.4.
    const int loops = std::max(1, def_.tween.loops);
    return def_.tween.delay + def_.tween.duration * static_cast<float>(loops);
}

GameObject& TweenAnimation::TargetObject() const {
    // Without a target to resolve, the animation acts on the object that holds it.
    GameObject* t = def_.target.Get();
    return t ? *t : gameObject();
}

TweenHandle TweenAnimation::Play() {
    // Ends the previous run first, so two tweens of this component never write the same value at
    // once. On a run that already ended this does nothing.
    current_.Kill();
    GameObject& target = TargetObject();
    const TweenDef& td = def_.tween;
    TweenDef live = td;
    // The authored autoPlay only decides whether Start calls Play. Copied as it stands, a false
    // would make an explicit Play create a paused tween.
    live.autoPlay = true;
    TweenHandle h;
    switch (def_.kind) {
        case Kind::Move:
        case Kind::LocalMove: {
            const bool world = def_.kind == Kind::Move;
            GameObject* p = &target;
            // The lambdas may hold a raw pointer because the target also owns the tween, which
            // dies with it. Without a "from", the start is read when the tween first moves, not
            // here.
            h = TweenValue<Vec3>(
                target, [p, world] { return world ? p->WorldPosition() : p->LocalPosition(); },
                [p, world](const Vec3& v) { world ? p->SetWorldPosition(v) : p->SetLocalPosition(v); },
                def_.to, live, def_.from);
            break;
        }
        case Kind::LocalMoveX:
        case Kind::LocalMoveY: {
            const bool x = def_.kind == Kind::LocalMoveX;
            GameObject* p = &target;
            h = TweenFloat(
                target, [p, x] { return x ? p->LocalPosition().x : p->LocalPosition().y; },
                [p, x](const float& v) {
                    // Rereads the whole position on every step and replaces one axis, so the other
                    // axes keep whatever another tween or script gives them meanwhile.
                    Vec3 l = p->LocalPosition();
                    (x ? l.x : l.y) = v;
                    p->SetLocalPosition(l);
                },
                def_.toValue, live, def_.fromValue);
            break;
        }
        case Kind::Scale: {
            GameObject* p = &target;
            h = TweenValue<Vec3>(
                target, [p] { return p->LocalScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, def_.to,
                live, def_.from);
            break;
        }
        case Kind::Rotate: {
            GameObject* p = &target;
            h = TweenFloat(
                target, [p] { return p->LocalRotation(); }, [p](const float& v) { p->SetLocalRotation(v); },
                def_.toValue, live, def_.fromValue);
            break;
        }
        case Kind::Fade:
            h = TweenFade(target, def_.component, def_.toValue, live, def_.fromValue);
            break;
        case Kind::Color:
            h = TweenColorProperty(target, def_.component, PropertyOf(def_), def_.toColor, live,
                                   def_.fromColor);
            break;
        case Kind::Fill:
        case Kind::Float:
            h = TweenProperty(target, def_.component, PropertyOf(def_), def_.toValue, live, def_.fromValue);
            break;
    }
    current_ = h;
    return h;
}

void TweenAnimation::Stop(bool complete) {
    current_.Kill(complete);
}

void TweenAnimation::Start() {
    if (def_.tween.autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
    // The tween belongs to the target, which may be another object that outlives this component,
    // so it would otherwise run on.
    current_.Kill();
}

void TweenAnimation::Read(TweenAnimation& a, resources::FieldReader& r) {
    TweenAnimationDef& d = a.def_;
    TweenDef& t = d.tween;
    // The kind has to be known before "to" and "from" are read, since it decides their type.
    r.Required("kind", d.kind);
    r.Optional("target", d.target).Optional("component", d.component).Optional("property", d.property);
    r.Required("duration", t.duration).Optional("delay", t.delay).Optional("ease", t.ease);
    r.Optional("overshoot", t.overshoot).Optional("loops", t.loops).Optional("loopType", t.loopType);
    r.Optional("id", t.id).Optional("autoPlay", t.autoPlay).Optional("autoKill", t.autoKill);
    r.Optional("relative", t.relative);
    if (const auto* curve = r.Raw("curve")) {
        AnimationCurve c;
        if (ReadValue(*curve, r.At() / "curve", r.Context(), c))
            t.curve = std::make_shared<const AnimationCurve>(c);
    }
    if (t.duration < 0.f) r.Fail("duration", "a duration cannot be negative");
    if (t.delay < 0.f) r.Fail("delay", "a delay cannot be negative");
    // Accepts -1, 1, 2 and so on; 0 and -2 are refused.
    if (t.loops < -1 || t.loops == 0) r.Fail("loops", "loops are a count of at least 1, or -1 for ever");

    auto& ctx = r.Context();
    const Kind kind = d.kind;
    if (const auto* to = r.Raw("to")) {
        if (TakesPoint(kind)) {
            ReadPoint(*to, r.At() / "to", ctx, kind, d.to);
        } else if (kind == Kind::Color) {
            resources::ReadValue(*to, r.At() / "to", ctx, d.toColor);
        } else {
            resources::ReadValue(*to, r.At() / "to", ctx, d.toValue);
        }
    } else {
        r.Fail("to", "missing field");
    }
    if (const auto* from = r.Raw("from")) {
        if (TakesPoint(kind)) {
            Vec3 v;
            // Set only after a successful read; an empty optional makes the tween start from the
            // target's current value.
            if (ReadPoint(*from, r.At() / "from", ctx, kind, v)) d.from = v;
        } else if (kind == Kind::Color) {
            engine::Color c;
            if (resources::ReadValue(*from, r.At() / "from", ctx, c)) d.fromColor = c;
        } else {
            float v = 0.f;
            if (resources::ReadValue(*from, r.At() / "from", ctx, v)) d.fromValue = v;
        }
    }
    if (NeedsComponent(kind)) {
        if (d.component.empty()) {
            r.Fail("component", "this kind of animation needs the kind of component it animates");
        } else if (kind == Kind::Float && d.property.empty()) {
            r.Fail("property", "a Float animation needs the property it animates");
        } else {
            const auto& bindings = PropertyBindings::Global();
            // Fade accepts either binding because TweenFade can drive an "alpha" float or the
            // alpha of a color.
            const bool known =
                kind == Kind::Fade
                    ? bindings.Knows(d.component, "alpha", PropertyType::Float) ||
                          bindings.Knows(d.component, "color.a", PropertyType::Float)
                    : bindings.Knows(d.component, PropertyOf(d),
                                     kind == Kind::Color ? PropertyType::Color : PropertyType::Float);
            // Fade and Fill blame "component", as their property is not the author's choice.
            if (!known)
                r.Fail(kind == Kind::Fade || kind == Kind::Fill ? "component" : "property",
                       "no animatable " +
                           (kind == Kind::Fade ? std::string("opacity") : "'" + PropertyOf(d) + "'") +
                           " is known for '" + d.component + "'");
        }
    }
    r.Finish();
}

namespace {

template <class F>
void ForEachAnimation(GameObject& object, std::string_view id, bool includeChildren, F&& fn) {
    auto list = includeChildren ? object.GetComponentsInChildren<TweenAnimation>(true)
                                : object.GetComponents<TweenAnimation>();
    for (TweenAnimation* a : list)
        if (a->Id() == id) fn(*a);
}

}  // namespace

int PlayTweenAnimations(GameObject& object, std::string_view id, bool includeChildren) {
    int played = 0;
    ForEachAnimation(object, id, includeChildren, [&](TweenAnimation& a) {
        // Counts only the animations that gave an active handle; a missing component, for
        // instance, yields an inactive one.
        if (a.Play()) ++played;
    });
    return played;
}

// Takes the longest time rather than the sum, as the animations run side by side; 0 when none
// matches.
float MaxTweenAnimationTime(GameObject& object, std::string_view id, bool includeChildren) {
    float longest = 0.f;
    ForEachAnimation(object, id, includeChildren,
                     [&](TweenAnimation& a) { longest = std::max(longest, a.TotalTime()); });
    return longest;
}

void RegisterTweenComponents() {
    RegisterTweenComponents(resources::ComponentRegistry::Global());
}

void RegisterTweenComponents(resources::ComponentRegistry& registry) {
    registry.Register<TweenAnimation>("TweenAnimation", &TweenAnimation::Read);
}

}  // namespace engine::tween
