/*
 * Plays keyframe clips on an object and its descendants, with one state for each clip name. Play
 * picks a state, stops the others and shows its pose at once; Update then moves the time of the
 * playing states and samples them until an end is reached. The first sample of a state binds its
 * curves to objects and properties, and later samples reuse those channels. The time and the
 * playing, dirty and at-rest flags are shared by all these paths, so they have to change together.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"

namespace engine::anim {

// Only marks the state dirty; the pose follows at the next Update if the state is playing, even at
// speed 0. Clearing atRest_ makes Play keep this time instead of jumping to the end for a negative
// speed.
void AnimationState::SetTime(float seconds) {
    time_ = seconds;
    dirty_ = true;
    endReported_ = false;
    atRest_ = false;
}

float AnimationState::SampleTime() const {
    const float length = clip_->length;
    if (length <= 0.f) return 0.f;
    switch (wrap_) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(time_, 0.f, length);
        // With length 2, time 5 shows 1, time -0.5 shows 1.5 and time 4 shows 2, the end pose.
        case WrapMode::Loop: {
            float t = std::fmod(time_, length);
            if (t < 0.f) t += length;
            // A whole number of loops shows the end pose rather than jumping to the start.
            if (t == 0.f && time_ > 0.f) t = length;
            return t;
        }
        // One round trip is twice the length, and its second half is mirrored: with length 2, time
        // 3 shows 4 - 3 = 1.
        case WrapMode::PingPong: {
            float t = std::fmod(time_, 2.f * length);
            if (t < 0.f) t += 2.f * length;
            return t > length ? 2.f * length - t : t;
        }
    }
    return 0.f;
}

// Names are the lookup key, so the first clip with a name wins and a null clip is ignored. The
// first clip added also becomes the default if none is set yet.
void Animation::AddClip(ClipRef clip) {
    if (!clip) return;
    if (State(clip->name)) {
        Log::Warning("Animation on '" + (Owner() ? gameObject().Name() : std::string("?")) +
                     "': a second clip named '" + clip->name + "' is ignored");
        return;
    }
    if (defaultClip_.empty()) defaultClip_ = clip->name;
    clips_.push_back(clip);
    // The constructor is private to this friend class, so make_unique could not call it. The clip
    // is moved only here, after clips_ took its copy.
    states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(*this, std::move(clip))));
}

AnimationState* Animation::State(std::string_view clip) {
    for (auto& s : states_)
        if (s->Name() == clip) return s.get();
    return nullptr;
}

AnimationState* Animation::DefaultState() {
    return State(defaultClip_);
}

namespace {
void WarnUnknown(const Animation& a, std::string_view clip) {
    Log::Warning("Animation on '" + (a.Owner() ? a.gameObject().Name() : std::string("?")) +
                 "' has no clip '" + std::string(clip) + "'");
}
}  // namespace

bool Animation::Play() {
    return Play(defaultClip_);
}

// A state that is already playing keeps its time, but playFrame_ is set anew, so an Update later
// in this frame adds no time to it.
bool Animation::Play(std::string_view clip) {
    AnimationState* s = State(clip);
    if (!s) {
        WarnUnknown(*this, clip);
        return false;
    }
    StopOthers(s);
    if (!s->playing_) {
        s->endReported_ = false;
        // Example: a Once clip of length 2 that ran backwards rests at time 0 with speed -1;
        // playing it again starts from 2.
        if (s->atRest_ && s->speed_ < 0.f) s->time_ = s->Length();  // backwards from the end
    }
    s->atRest_ = false;
    s->playing_ = true;
    s->playFrame_ = Runtime::HasCurrent() ? Time::FrameCount() : -1;
    // Shows the pose right away instead of waiting for Update, which also clears dirty_.
    SampleState(*s);
    return true;
}

bool Animation::PlayFromStart(std::string_view clip) {
    AnimationState* s = State(clip);
    if (!s) {
        WarnUnknown(*this, clip);
        return false;
    }
    // SetTime also clears endReported_, so a ClampForever clip that is still playing can report
    // its end again. The speed of 1 stays on the state for later Play calls.
    s->SetTime(0.f);
    s->SetSpeed(1.f);
    return Play(clip);
}

bool Animation::PlayBackwards(std::string_view clip) {
    AnimationState* s = State(clip);
    if (!s) {
        WarnUnknown(*this, clip);
        return false;
    }
    s->SetTime(s->Length());
    s->SetSpeed(-1.f);
    return Play(clip);
}

bool Animation::Sample(std::string_view clip, float normalizedTime) {
    AnimationState* s = State(clip);
    if (!s) {
        WarnUnknown(*this, clip);
        return false;
    }
    // Moves the state's own time as well, so a state that is playing goes on from here. Other
    // states are not stopped.
    s->SetNormalizedTime(normalizedTime);
    SampleState(*s);
    return true;
}

void Animation::Stop() {
    // No state matches a null keep, so all are stopped.
    StopOthers(nullptr);
}

void Animation::Stop(std::string_view clip) {
    if (AnimationState* s = State(clip)) {
        s->playing_ = false;
        s->time_ = 0.f;
        s->atRest_ = true;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::IsPlaying(std::string_view clip) const {
    for (auto& s : states_)
        if (s->Name() == clip) return s->playing_;
    return false;
}

rx::Observable<rx::Unit> Animation::WhenClipEnds(std::string_view clip) const {
    // The filter runs long after this call, so it needs its own copy of the name rather than the
    // caller's view.
    std::string name(clip);
    return ClipEnded().Where([name](const std::string& n) { return n == name; }).First().AsUnitObservable();
}

void Animation::StopOthers(const AnimationState* keep) {
    for (auto& s : states_) {
        if (s.get() == keep) continue;
        s->playing_ = false;
        s->time_ = 0.f;
        s->atRest_ = true;
    }
}

// Resolves each curve once. bound_ is not cleared afterwards, so objects added below the owner
// later are not picked up, and a curve that fails to bind warns once and stays out of the
// channels.
void Animation::Bind(AnimationState& s) {
    s.bound_ = true;
    s.channels_.clear();
    s.channels_.reserve(s.clip_->curves.size());
    for (const ClipCurve& c : s.clip_->curves) {
        GameObject* target = c.path.empty() ? &gameObject() : gameObject().Find(c.path);
        if (!target) {
            Log::Warning("clip '" + s.Name() + "' animates '" + c.path + "', which is not below '" +
                         gameObject().Name() + "'; that curve is skipped");
            continue;
        }
        // The channel points into the clip's curve list, which the state's clip_ keeps alive.
        AnimationState::Channel ch{&c, Ref<GameObject>(target), {}};
        if (c.channel == ClipChannel::Bound) {
            std::string why;
            ch.property = tween::PropertyBindings::Global().BindFloat(*target, c.component, c.property, &why);
            if (!ch.property.Valid()) {
                Log::Warning("clip '" + s.Name() + "': " + why + "; that curve is skipped");
                continue;
            }
        }
        s.channels_.push_back(std::move(ch));
    }
}

// Writes the pose at the state's time to each bound channel. Without an owner nothing is written
// and dirty_ stays as it was.
void Animation::SampleState(AnimationState& s) {
    if (!Owner()) return;
    if (!s.bound_) Bind(s);
    const float t = s.SampleTime();
    for (const auto& ch : s.channels_) {
        GameObject* o = ch.object.Get();
        if (!o) continue;
        const ClipCurve& c = *ch.curve;
        // Active is a step, read without blending between keys, and SetActive is called only when
        // the value changes.
        if (c.channel == ClipChannel::Active) {
            const bool on = c.curve.EvaluateStep(t) > 0.5f;
            if (o->ActiveSelf() != on) o->SetActive(on);
            continue;
        }
        const float v = c.curve.Evaluate(t);
        switch (c.channel) {
            case ClipChannel::LocalPositionX:
            case ClipChannel::LocalPositionY:
            case ClipChannel::LocalPositionZ: {
                // Reads the whole vector and replaces one part, so that separate x, y and z curves
                // do not overwrite each other.
                Vec3 p = o->LocalPosition();
                (c.channel == ClipChannel::LocalPositionX   ? p.x
                 : c.channel == ClipChannel::LocalPositionY ? p.y
                                                            : p.z) = v;
                o->SetLocalPosition(p);
                break;
            }
            case ClipChannel::LocalScaleX:
            case ClipChannel::LocalScaleY: {
                Vec3 sc = o->LocalScale();
                (c.channel == ClipChannel::LocalScaleX ? sc.x : sc.y) = v;
                o->SetLocalScale(sc);
                break;
            }
            case ClipChannel::LocalRotationZ:
                o->SetLocalRotation(v);
                break;
            case ClipChannel::Bound:
                ch.property.Set(v);
                break;
            // Not reached, as Active is handled before the switch.
            case ClipChannel::Active:
                break;
        }
    }
    s.dirty_ = false;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void Animation::ReachEnd(AnimationState& s) {
    const std::string name = s.Name();  // the callback may replace the clips
    if (onEnd_) {
        // Calls a copy, so the callback may set another handler while it runs. Subscribers of
        // ClipEnded hear of the end after it.
        auto fn = onEnd_;
        fn(name);
    }
    ended_.OnNext(name);
}

void Animation::OnEnable() {
    // The check for a default state keeps an Animation without clips from logging a warning at
    // each enable.
    if (playAutomatically_ && DefaultState()) PlayFromStart(defaultClip_);
}

void Animation::Update() {
    const float dt = Time::DeltaTime();
    const std::int64_t frame = Time::FrameCount();
    // Goes by index and reads the size anew each time, because an end callback may add clips. The
    // reference below stays good then, as states are held by pointer.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.playing_) continue;
        if (s.speed_ != 0.f && s.playFrame_ != frame) {
            s.time_ += dt * s.speed_;
            s.dirty_ = true;
        }
        // A frozen state (speed 0) costs nothing here until its time is set.
        if (!s.dirty_) continue;
        const float length = s.Length();
        // The end depends on the direction: the length going forward, 0 going backward. Loop and
        // PingPong do not end, and their time runs on past the length.
        const bool pastEnd = (s.speed_ > 0.f && s.time_ >= length) || (s.speed_ < 0.f && s.time_ <= 0.f);
        const bool ends = pastEnd && (s.wrap_ == WrapMode::Once || s.wrap_ == WrapMode::ClampForever);
        if (!ends) {
            SampleState(s);
            continue;
        }
        // Lands exactly on the end pose: with length 2, a step to 2.03 is sampled at 2. It also
        // keeps a ClampForever state's time from growing.
        s.time_ = std::clamp(s.time_, 0.f, length);
        SampleState(s);
        if (s.wrap_ == WrapMode::Once) {
            // Stopped states stand at their start, ready to play again.
            s.playing_ = false;
            // Not sampled after this, so the object keeps the end pose although the time is 0.
            s.time_ = 0.f;
            s.atRest_ = true;
            // Comes after the flags are set, so a callback that plays the same clip again is not
            // undone.
            ReachEnd(s);
        } else if (!s.endReported_) {
            s.endReported_ = true;
            ReachEnd(s);
        }
    }
}

void Animation::OnDestroy() {
    // Completes the stream so that subscribers are not left waiting for an end.
    ended_.OnCompleted();
}

void Animation::Read(Animation& a, resources::FieldReader& r) {
    std::vector<ClipRef> clips;
    r.Required("clips", clips);
    std::string defaultClip;
    r.Optional("defaultClip", defaultClip).Optional("playAutomatically", a.playAutomatically_);
    r.Finish();
    std::set<std::string> names;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!clips[i]) continue;
        // AddClip would only warn about a repeated name; here it becomes a content error at the
        // clip's index.
        if (!names.insert(clips[i]->name).second) {
            r.Context().Error(r.At() / "clips" / i, "a second clip named '" + clips[i]->name + "'");
            continue;
        }
        a.AddClip(clips[i]);
    }
    if (!defaultClip.empty()) {
        if (!names.count(defaultClip)) {
            r.Fail("defaultClip", "no clip named '" + defaultClip + "' in this animation");
        } else {
            // Set after the clips are added, replacing the first clip that AddClip chose. An
            // unknown name leaves that choice in place.
            a.defaultClip_ = defaultClip;
        }
    }
}

void RegisterAnimComponents() {
    RegisterAnimComponents(resources::ComponentRegistry::Global());
}

void RegisterAnimComponents(resources::ComponentRegistry& registry) {
    registry.Register<Animation>("Animation", &Animation::Read);
}

}  // namespace engine::anim
