#pragma once
// Tweens: a value carried from its current (or a given) start to an end over a duration
// with an ease, after an optional delay, with loops. Every tween is owned by a
// GameObject and dies with it: when the owner is destroyed the tween is killed without
// any callback. Tweens advance in the update phase (hook_order::kTweens) on
// Time::DeltaTime(); a tween made during a frame starts moving on the next one, so its
// value at game time T + x is the value x seconds in.
//
//     auto fade = TweenFade(panel, "CanvasGroup", 0.f, {.duration = 0.3f, .ease = Ease::OutCubic});
//     fade.OnComplete([&] { panel.SetActive(false); });
//
// A TweenHandle is an id with a generation: once its tween has ended (completed and
// auto-killed, killed, or its owner destroyed) every call on it is a no-op that returns
// false or a neutral value, never a dangling access.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType {
    Restart,  // every loop runs from the start to the end
    Yoyo,     // odd loops run back from the end to the start
};

struct TweenDef {
    float duration = 0.25f;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;            // Back eases
    std::shared_ptr<const AnimationCurve> curve{};  // when set, replaces `ease`: progress t eases to curve(t)
    float delay = 0.f;                              // once, before the first loop
    int loops = 1;                                  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;  // the end is the start plus `to`
    bool autoKill = true;   // off: the tween stays after completing, to be replayed or played backwards
    bool autoPlay = true;   // off: made paused
    std::string id{};       // a tag: KillTweensOf(owner, id), authored animations' "open"/"close"
};

struct SequenceDef {
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool autoPlay = true;
    std::string id{};
};

class TweenHandle {
  public:
    TweenHandle() = default;

    // The tween exists: not killed, not auto-killed after completing, owner alive.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds played into its loops (the delay not included).
    float Elapsed() const;
    // One loop, or all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    // Delay plus all loops.
    float TotalTime() const;
    int CompletedLoops() const;
    std::string Id() const;
    // Part of a sequence: its timing belongs to the sequence and the controls below
    // refuse it.
    bool IsInSequence() const;

    // Controls. Each returns false and does nothing when the tween is gone (or is part
    // of a sequence).
    bool Play();  // resume in the current direction
    bool Pause();
    bool PlayForward();    // resume towards the end
    bool PlayBackwards();  // from where it stands back to the start (the delay is skipped)
    bool Restart();        // from the start, delay included
    bool Rewind();         // to the start and pause; the value shows the start again
    bool Complete();       // jump to the end and run the completion (not for endless loops)
    bool Kill(bool complete = false);

    // Settings and callbacks; ignored when the tween is gone.
    TweenHandle& SetId(std::string id);
    TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    TweenHandle& SetEase(std::shared_ptr<const AnimationCurve> curve);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& OnStart(std::function<void()> fn);         // the first time it moves, after the delay
    TweenHandle& OnUpdate(std::function<void()> fn);        // every step that changes its value
    TweenHandle& OnStepComplete(std::function<void()> fn);  // at the end of each loop
    TweenHandle& OnComplete(std::function<void()> fn);      // at the end of the last loop
    TweenHandle& OnKill(std::function<void()> fn);    // when killed or auto-killed (not on owner destroy)
    TweenHandle& OnRewind(std::function<void()> fn);  // playing backwards reached the start

    // Sequences only (a handle made by Sequence). An added tween must be fresh (never
    // moved) and not in another sequence; its own delay and loops count inside.
    TweenHandle& Append(const TweenHandle& tween);            // after everything so far
    TweenHandle& Join(const TweenHandle& tween);              // with the last appended or joined one
    TweenHandle& Insert(float at, const TweenHandle& tween);  // at a time
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& PrependInterval(float seconds);  // shifts everything later
    TweenHandle& AppendCallback(std::function<void()> fn);
    TweenHandle& InsertCallback(float at, std::function<void()> fn);

    bool operator==(const TweenHandle&) const = default;

  private:
    friend class TweenManager;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint32_t manager_ = 0;
};

// ---- generic tweens ----
// `get` reads the start when the tween first moves (not needed when `from` is given);
// `set` receives every new value.
template <class T>
TweenHandle TweenValue(GameObject& owner, std::function<T()> get, std::function<void(const T&)> set, T to,
                       const TweenDef& def = {}, std::optional<T> from = std::nullopt);

inline TweenHandle TweenFloat(GameObject& owner, std::function<float()> get,
                              std::function<void(const float&)> set, float to, const TweenDef& def = {},
                              std::optional<float> from = std::nullopt) {
    return TweenValue<float>(owner, std::move(get), std::move(set), to, def, from);
}

// ---- transforms of the owner ----
TweenHandle TweenMove(GameObject& object, Vec3 to, const TweenDef& def = {});  // world position
TweenHandle TweenLocalMove(GameObject& object, Vec3 to, const TweenDef& def = {});
TweenHandle TweenLocalMoveX(GameObject& object, float to, const TweenDef& def = {});
TweenHandle TweenLocalMoveY(GameObject& object, float to, const TweenDef& def = {});
TweenHandle TweenLocalMoveZ(GameObject& object, float to, const TweenDef& def = {});
TweenHandle TweenScale(GameObject& object, Vec3 to, const TweenDef& def = {});
TweenHandle TweenScale(GameObject& object, float uniform, const TweenDef& def = {});
TweenHandle TweenLocalRotate(GameObject& object, float degrees, const TweenDef& def = {});

// ---- bound properties (property_binding.h) ----
// The first component of `kind` on `object`; an unknown property or a missing component
// is logged and gives an inactive handle.
TweenHandle TweenProperty(GameObject& object, std::string_view kind, std::string_view property, float to,
                          const TweenDef& def = {}, std::optional<float> from = std::nullopt);
TweenHandle TweenColorProperty(GameObject& object, std::string_view kind, std::string_view property, Color to,
                               const TweenDef& def = {}, std::optional<Color> from = std::nullopt);
// Opacity: the kind's "alpha" float when it has one, else the alpha of its "color".
TweenHandle TweenFade(GameObject& object, std::string_view kind, float alpha, const TweenDef& def = {},
                      std::optional<float> from = std::nullopt);

// Types `text` from empty: after a fraction p of the duration the first p × (visible
// characters) characters show, rich-text tags intact (typed_text.h).
TweenHandle TweenText(GameObject& owner, std::function<void(const std::string&)> set, std::string text,
                      const TweenDef& def = {.ease = Ease::Linear});

// An empty sequence owned by `owner`; fill it with Append/Join/Insert/...
TweenHandle Sequence(GameObject& owner, const SequenceDef& def = {});

// ---- by owner ----
// Kills the owner's tweens (those of one id only, when given); returns how many.
int KillTweensOf(GameObject& owner, bool complete = false);
int KillTweensOf(GameObject& owner, std::string_view id, bool complete = false);
// A literal id must not fall to the bool overload above.
inline int KillTweensOf(GameObject& owner, const char* id, bool complete = false) {
    return KillTweensOf(owner, std::string_view(id), complete);
}
int CountTweensOf(GameObject& owner);
// Live top-level tweens (sequences count once).
int ActiveTweenCount();

namespace detail {
// The tween's end, for streams: `fn(true)` when it completes, `fn(false)` when it dies
// before. Returns 0 when the tween is gone.
int AddEndListener(const TweenHandle& tween, std::function<void(bool completed)> fn);
void RemoveEndListener(const TweenHandle& tween, int id);
}  // namespace detail

}  // namespace engine::tween
