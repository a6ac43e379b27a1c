#pragma once
// The clip player: an Animation component holds clips, one state per clip (time,
// speed, playing), and samples the playing states' curves onto its object and its
// descendants every frame.
//
//     anim.PlayFromStart("旁白出現");                  // time 0, speed 1
//     anim.PlayBackwards("open");                     // speed -1 from the end
//     auto* s = anim.State("strip");                  // frozen at a point of the clip:
//     s->SetNormalizedTime(0.4f); s->SetSpeed(0.f); anim.Play("strip");
//     anim.WhenClipEnds("旁白消失").Subscribe(...);
//
// Setting a state's time, speed and playing it allocate nothing, so a list that scrubs
// a clip on every scroll change stays cheap. Content:
//     { "type": "Animation", "clips": [ {clip}, "anim/card_enter.json" ],
//       "defaultClip": "card_enter", "playAutomatically": false }
// (the default clip is the first unless named; playAutomatically, default true, plays it
// from the start whenever the object becomes active).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tween/property_binding.h"

namespace engine::resources {
class ComponentRegistry;
class FieldReader;
}  // namespace engine::resources

namespace engine::anim {

class Animation;

class AnimationState {
  public:
    const std::string& Name() const { return clip_->name; }
    const AnimationClip& Clip() const { return *clip_; }
    float Length() const { return clip_->length; }

    float Time() const { return time_; }
    void SetTime(float seconds);
    // Time as a fraction of the length (1 is the end; beyond 1 for looped play).
    float NormalizedTime() const { return clip_->length > 0.f ? time_ / clip_->length : 0.f; }
    void SetNormalizedTime(float t) { SetTime(t * clip_->length); }
    // 1 plays forward, -1 backward, 0 freezes at the current time.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrapMode(WrapMode mode) { wrap_ = mode; }
    bool IsPlaying() const { return playing_; }

  private:
    friend class Animation;
    struct Channel {
        const ClipCurve* curve;
        Ref<GameObject> object;
        tween::FloatProperty property;  // bound channels
    };

    AnimationState(Animation& owner, ClipRef clip)
        : owner_(&owner), clip_(std::move(clip)), wrap_(clip_->wrapMode) {}
    // The clip time shown for the state's time under its wrap mode.
    float SampleTime() const;

    Animation* owner_;
    ClipRef clip_;
    WrapMode wrap_;
    float time_ = 0.f;
    float speed_ = 1.f;
    bool playing_ = false;
    bool dirty_ = false;        // time changed since the last sample
    bool atRest_ = true;        // stopped and not moved since: playing starts from the start
    bool endReported_ = false;  // a ClampForever end is told once per play
    bool bound_ = false;
    std::int64_t playFrame_ = -1;  // a clip started during a frame moves from the next one
    std::vector<Channel> channels_;
};

class Animation : public Component {
  public:
    Animation() = default;

    void AddClip(ClipRef clip);
    const std::vector<ClipRef>& Clips() const { return clips_; }
    AnimationState* State(std::string_view clip);
    AnimationState* DefaultState();
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& DefaultClip() const { return defaultClip_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Plays a clip from where its state stands and stops the others. A stopped state
    // stands at its start: time 0, or the end when its speed is negative (unless its
    // time was set since). False, with a warning, for an unknown clip.
    bool Play();
    bool Play(std::string_view clip);
    // Time 0 and speed 1, then play.
    bool PlayFromStart(std::string_view clip);
    // Speed -1 from the end, then play.
    bool PlayBackwards(std::string_view clip);
    // Shows the clip at a fraction of its length now, without playing it.
    bool Sample(std::string_view clip, float normalizedTime);
    // Stops every state (or one) and puts its time back to 0; the pose stays.
    void Stop();
    void Stop(std::string_view clip);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clip) const;

    // A clip reached its end (Once: it stopped; ClampForever: it holds its last pose).
    rx::Observable<std::string> ClipEnded() const { return ended_.AsObservable(); }
    // The next end of that clip: one notice, then completes.
    rx::Observable<rx::Unit> WhenClipEnds(std::string_view clip) const;
    void SetOnClipEnd(std::function<void(const std::string&)> fn) { onEnd_ = std::move(fn); }

    static void Read(Animation& a, resources::FieldReader& r);

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Bind(AnimationState& s);
    void SampleState(AnimationState& s);
    void StopOthers(const AnimationState* keep);
    void ReachEnd(AnimationState& s);

    std::vector<ClipRef> clips_;
    std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
    std::string defaultClip_;
    bool playAutomatically_ = true;
    rx::Subject<std::string> ended_;
    std::function<void(const std::string&)> onEnd_;
};

// Registers "Animation" with the content registry (the global one by default).
void RegisterAnimComponents();
void RegisterAnimComponents(resources::ComponentRegistry& registry);

}  // namespace engine::anim
