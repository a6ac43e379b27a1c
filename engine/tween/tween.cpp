/*
 * Runs the tweens of the current runtime from one update hook. TweenManager keeps TweenNodes in a
 * slot pool; a TweenHandle names one by slot, generation and manager id, and stops resolving once
 * it is killed. Each frame Update sends the running top-level nodes through Advance to MoveTo,
 * which walks them loop by loop, and Apply hands the eased progress to the TweenBody, which sets a
 * value, a text or a sequence's children. Killing only marks a node; Compact recycles it when no
 * user code is on the stack. A sequence must be filled before its first step.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/comfort.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/property_binding.h"
#include "engine/tween/typed_text.h"

namespace engine::tween {

class TweenManager;

namespace {

// A zero duration would divide by zero; such a tween still ends on its first step.
constexpr double kMinDuration = 1e-6;
// Endless loops shorter than this would spin a frame without end.
constexpr double kMinEndlessLoop = 1e-3;

// Starts at 1 because a handle with manager id 0 belongs to no manager.
std::atomic<std::uint32_t> gNextManagerId{1};

}  // namespace

// What a tween moves: a value, a text, or the children of a sequence.
class TweenBody {
  public:
    virtual ~TweenBody() = default;
    // `eased` is the eased progress through one loop (0..1, beyond for overshooting eases).
    virtual void Apply(TweenManager& manager, float eased, bool fire) = 0;
    // A Restart loop begins again (forward) or a backward play re-enters the end of the
    // previous loop.
    virtual void OnLoopWrap(TweenManager&, bool /*forward*/) {}
    virtual void OnRestart() {}
    virtual bool IsSequence() const { return false; }
};

struct EndListener {
    int id;
    std::function<void(bool)> fn;
};

// One pooled tween. Its position is the pair (loop, local), and local runs from 0 up to and
// including duration, so a seam between loops has two forms: with a duration of 1, position 1.0 is
// loop 0 at local 1 or loop 1 at local 0. MoveTo rests in the form of the side it came from, and
// its tests on local rely on this to avoid reporting the same loop end twice.
struct TweenNode {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool nested = false;  // a child of a sequence
    // Tells whether `owner` may still be dereferenced; OwnerAlive asks it before it touches the
    // raw pointer.
    std::weak_ptr<GameObject> ownerWeak;
    GameObject* owner = nullptr;

    double duration = 0.25;    // one loop
    double invDuration = 4.0;  // the frame pass multiplies rather than divides
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> curve;
    bool autoKill = true;
    std::string id;

    bool playing = false;
    bool backwards = false;
    bool delayDone = false;
    double delayElapsed = 0.0;
    int loop = 0;        // current loop
    double local = 0.0;  // seconds into the current loop
    bool everApplied = false;
    bool startFired = false;
    bool atEnd = false;  // reached the end of the last loop
    // The frame in which the tween was made, reset or set going. Update passes over it in that
    // frame, so the first step comes a frame later and does not count time from before the start.
    std::int64_t skipFrame = -1;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;
    std::vector<EndListener> endListeners;
    std::unique_ptr<TweenBody> body;

    // Changes to duration go through here because Apply multiplies by invDuration, which must stay
    // its reciprocal.
    void SetDuration(double d) {
        duration = std::max(kMinDuration, d);
        invDuration = 1.0 / duration;
    }
    bool Endless() const { return loops < 0; }
    // With 3 loops the last index is 2. An endless tween gets the largest int, so MoveTo can use
    // the same comparisons for both.
    int LastLoop() const { return Endless() ? std::numeric_limits<int>::max() : loops - 1; }
    double Total() const { return Endless() ? std::numeric_limits<double>::infinity() : duration * loops; }
    double Position() const { return loop * duration + local; }
    bool OwnerAlive() const { return owner && !ownerWeak.expired() && !owner->IsDestroyed(); }
};

class TweenManager {
  public:
    TweenManager() : id_(gNextManagerId++) {
        hook_ = Runtime::Current().AddHook(Phase::Update, hook_order::kTweens, [this] { Update(); });
    }
    ~TweenManager() {
        if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
    }
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current() { return Runtime::Current().Service<TweenManager>(); }
    // The manager a handle belongs to, if it is the current runtime's.
    static TweenManager* Of(const TweenHandle& h) {
        if (h.manager_ == 0 || !Runtime::HasCurrent()) return nullptr;
        TweenManager* m = Runtime::Current().FindService<TweenManager>();
        return m && m->id_ == h.manager_ ? m : nullptr;
    }
    // The generation tells a reused slot from the one the handle was made for. A killed node is
    // refused at once, although its slot stays taken until Compact.
    static TweenNode* Resolve(const TweenHandle& h) {
        TweenManager* m = Of(h);
        if (!m || h.slot_ >= m->nodes_.size()) return nullptr;
        TweenNode& n = m->nodes_[h.slot_];
        if (!n.inUse || n.killed || n.generation != h.generation_) return nullptr;
        return &n;
    }
    // A top-level tween that controls may act on.
    static TweenNode* ResolveControllable(const TweenHandle& h) {
        TweenNode* n = Resolve(h);
        if (n && n->nested) {
            Log::Warning("a tween inside a sequence is controlled by its sequence");
            return nullptr;
        }
        return n;
    }

    // A recycled slot was reset by Free and brings only a new generation, so just the differing
    // fields are set. Nothing is applied here: the setter first runs in a later step, which leaves
    // the caller time to chain an ease and callbacks or to put the tween into a sequence.
    TweenHandle Create(GameObject& owner, std::unique_ptr<TweenBody> body, double duration, double delay,
                       int loops, LoopType loopType, bool autoKill, bool autoPlay, std::string id) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(nodes_.size());
            nodes_.emplace_back();
        }
        TweenNode& n = nodes_[slot];
        n.inUse = true;
        n.owner = &owner;
        n.ownerWeak = owner.SharedSelf();
        n.body = std::move(body);
        n.SetDuration(duration);
        n.delay = std::max(0.0, delay);
        // 0 becomes one loop, and anything below -1 becomes -1, the mark for endless.
        n.loops = loops == 0 ? 1 : std::max(-1, loops);
        if (n.Endless() && n.duration < kMinEndlessLoop) {
            Log::Warning("a tween looping forever needs a duration; it plays once");
            n.loops = 1;
        }
        n.loopType = loopType;
        n.autoKill = autoKill;
        n.playing = autoPlay;
        n.id = std::move(id);
        n.skipFrame = Time::FrameCount();
        active_.push_back(slot);
        TweenHandle h;
        h.slot_ = slot;
        h.generation_ = n.generation;
        h.manager_ = id_;
        return h;
    }

    TweenNode& Node(std::uint32_t slot) { return nodes_[slot]; }

    // ---- moving a tween to a position ----

    // Held while user code may run (callbacks, setters): killed nodes are recycled only
    // when no such code is on the stack, so nothing ever works on a recycled node.
    struct Busy {
        // A count rather than a flag, since holds nest: Update has one while MoveTo and Call take
        // their own.
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy() { --m_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& m_;
    };

    void Call(TweenNode& n, const std::function<void()>& fn) {
        if (!fn || n.killed) return;
        Busy busy(*this);
        auto copy = fn;  // the callback may replace or kill its own tween
        copy();
    }

    void Apply(TweenNode& n, bool fire) {
        if (!n.OwnerAlive()) return;
        double effective = n.local;
        // Odd loops of a yoyo are shown mirrored: with a duration of 2, loop 1 at local 0.5
        // becomes 1.5, so t is 0.75.
        if (n.loopType == LoopType::Yoyo && (n.loop & 1)) effective = n.duration - effective;
        const float t = static_cast<float>(std::clamp(effective * n.invDuration, 0.0, 1.0));
        // Less motion changes the curve only: every tween still ends when it would.
        const Ease ease = ReducedMotion() ? CalmEase(n.ease) : n.ease;
        // An authored curve wins over the named ease and is used as it stands, also with reduced
        // motion.
        const float eased = n.curve ? n.curve->Evaluate(t) : Evaluate(ease, t, n.overshoot);
        // Set before the body runs, so a callback fired in a sequence's very first step already
        // finds the sequence closed to changes and cannot insert into the item list being walked.
        n.everApplied = true;
        n.body->Apply(*this, eased, fire);
        applied_ = true;
    }

    // Moves `n` from where it stands to `target` (clamped to its span), loop by loop, so
    // that every loop end on the way is seen. `fire` runs the callbacks on the way.
    void MoveTo(TweenNode& n, double target, bool fire) {
        Busy busy(*this);
        const double d = n.duration;
        target = std::clamp(target, 0.0, n.Total());
        // Happens once in the tween's life: Reset leaves the flag set, so a restarted tween does
        // not call onStart again.
        if (fire && !n.startFired) {
            n.startFired = true;
            Call(n, n.onStart);
            if (n.killed) return;
        }
        const bool restart = n.loopType == LoopType::Restart;
        if (target >= n.Position() || !n.everApplied) {
            for (;;) {
                // The wrap waits until the target lies beyond the seam. A target of exactly 1.0
                // rests at the end of loop 0, so the end value is shown and a Restart loop does
                // not jump back early.
                if (n.local >= d && n.loop < n.LastLoop() && target > (n.loop + 1.0) * d) {
                    ++n.loop;
                    n.local = 0.0;
                    if (restart) n.body->OnLoopWrap(*this, true);
                    if (n.killed) return;
                }
                const double loopStart = n.loop * d;
                if (target < loopStart + d) {
                    n.local = target - loopStart;
                    Apply(n, fire);
                    break;
                }
                // False when an earlier step already rested on this loop end; the value and
                // onStepComplete are then not repeated.
                const bool arrives = n.local < d || !n.everApplied;
                n.local = d;
                if (arrives) {
                    Apply(n, fire);
                    if (n.killed) return;
                    if (fire) Call(n, n.onStepComplete);
                    if (n.killed) return;
                }
                if (n.loop >= n.LastLoop() || target <= loopStart + d) break;
            }
            if (n.killed) return;
            // atEnd keeps onComplete to one call per arrival. Moving backwards or a Reset clears
            // it, so a later arrival reports again.
            if (!n.Endless() && n.loop == n.LastLoop() && n.local >= d && !n.atEnd) {
                n.atEnd = true;
                if (fire) Call(n, n.onComplete);
            }
        } else {
            // The same walk in the other direction: with a duration of 1, going from 2.3 to 0.6
            // applies the start of loop 2, the start of loop 1, then loop 0 at 0.6. onStepComplete
            // and onComplete are not called on this side.
            n.atEnd = false;
            for (;;) {
                if (n.local <= 0.0 && n.loop > 0 && target < n.loop * d) {
                    --n.loop;
                    n.local = d;
                    if (restart) n.body->OnLoopWrap(*this, false);
                    if (n.killed) return;
                }
                const double loopStart = n.loop * d;
                if (target > loopStart) {
                    n.local = target - loopStart;
                    Apply(n, fire);
                    break;
                }
                const bool arrives = n.local > 0.0;
                n.local = 0.0;
                if (arrives) Apply(n, fire);
                if (n.killed) return;
                if (n.loop == 0 || target >= loopStart) break;
            }
        }
        // Comes once per move, after the step and complete callbacks; if onComplete killed the
        // tween, Call skips this.
        if (fire) Call(n, n.onUpdate);
    }

    // ---- the frame step ----

    void Update() {
        const double dt = Time::DeltaTime();
        const std::int64_t frame = Time::FrameCount();
        applied_ = false;
        {
            Busy busy(*this);
            const size_t count = active_.size();  // tweens made during the pass wait a frame
            // Walked by index because a callback may create a tween and make active_ reallocate.
            // Entries do not vanish during the walk, since Compact returns early while the hold is
            // taken. The hold ends with this block so that the Compact after it can work.
            for (size_t i = 0; i < count; ++i) {
                TweenNode& n = nodes_[active_[i]];
                if (n.killed || n.nested) continue;
                if (!n.OwnerAlive()) {
                    // With the owner gone onKill is left out, but end listeners still hear false.
                    KillNode(n, /*silent=*/true);
                    continue;
                }
                if (!n.playing || n.skipFrame == frame) continue;
                Advance(n, dt);
            }
        }
        Compact();
        if (applied_) Runtime::Current().RequestRedraw();
    }

    void Advance(TweenNode& n, double dt) {
        if (n.Endless() && n.duration < kMinEndlessLoop) n.loops = 1;  // an empty endless sequence
        if (!n.backwards) {
            if (!n.delayDone) {
                // Time beyond the delay is not lost: with a delay of 0.5, 0.48 waited and a step
                // of 0.03, the tween moves by the remaining 0.01 in this same frame.
                n.delayElapsed += dt;
                if (n.delayElapsed < n.delay) return;
                dt = n.delayElapsed - n.delay;
                n.delayDone = true;
            }
            MoveTo(n, n.Position() + dt, true);
            if (n.killed) return;
            if (n.atEnd) Finish(n);
        } else {
            MoveTo(n, n.Position() - dt, true);
            if (n.killed) return;
            // Reaching the start stops the tween without killing it, whatever autoKill says, so it
            // can be played forward again.
            if (n.Position() <= 0.0) {
                n.playing = false;
                Call(n, n.onRewind);
            }
        }
    }

    // The last loop has ended: stop, tell the streams, and go if auto-killed.
    void Finish(TweenNode& n) {
        n.playing = false;
        NotifyEnd(n, true);
        if (!n.killed && n.autoKill) KillNode(n, false);
    }

    void NotifyEnd(TweenNode& n, bool completed) {
        if (n.endListeners.empty()) return;
        Busy busy(*this);
        // Taken out of the node first, so a listener is told once and one added during these calls
        // does not disturb the loop. A moved-from vector has no promised content, hence the clear.
        auto listeners = std::move(n.endListeners);
        n.endListeners.clear();
        for (auto& l : listeners) l.fn(completed);
    }

    // onKill runs before the flag is set, because Call skips killed nodes; end listeners run after
    // it, when the handle no longer resolves. The slot is only noted for Compact, so code further
    // up the stack can still read n.killed and leave.
    void KillNode(TweenNode& n, bool silent) {
        if (n.killed) return;
        Busy busy(*this);
        if (!silent) Call(n, n.onKill);
        if (n.killed) return;
        n.killed = true;
        n.playing = false;
        NotifyEnd(n, false);
        pendingFree_ = true;
    }

    // Drops killed and nested entries from the active list and recycles killed slots
    // (only outside the pass, when nothing still holds their nodes).
    void Compact() {
        if (busy_ > 0) return;
        if (!pendingFree_) {
            // With nothing to free, only tweens that joined a sequence leave the list; from then
            // on their sequence moves them.
            std::erase_if(active_, [this](std::uint32_t s) { return nodes_[s].nested; });
            return;
        }
        pendingFree_ = false;
        std::vector<std::uint32_t> survivors;
        survivors.reserve(active_.size());
        for (std::uint32_t s : active_) {
            TweenNode& n = nodes_[s];
            if (!n.inUse) continue;  // a sequence child recycled with its sequence
            if (n.killed) {
                Free(s);
            } else if (!n.nested) {
                survivors.push_back(s);
            }
        }
        active_.swap(survivors);
    }

    void Free(std::uint32_t slot);

    // ---- queries and controls used by handles ----

    int KillOwned(GameObject& owner, const std::string_view* id, bool complete) {
        int killed = 0;
        const size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            TweenNode& n = nodes_[active_[i]];
            if (n.killed || n.nested || n.owner != &owner || (id && n.id != *id)) continue;
            // An endless tween has no end to jump to: CompleteNode leaves it where it stands, and
            // it is killed there.
            if (complete) CompleteNode(n);
            KillNode(n, false);
            ++killed;
        }
        Compact();
        return killed;
    }

    int CountOwned(GameObject& owner) const {
        int c = 0;
        for (std::uint32_t s : active_) {
            const TweenNode& n = nodes_[s];
            if (!n.killed && !n.nested && n.owner == &owner) ++c;
        }
        return c;
    }

    // Unlike CountOwned, this leaves out tweens whose owner has died since the last pass. Paused
    // tweens, and finished ones without autoKill, count in both.
    int CountActive() const {
        int c = 0;
        for (std::uint32_t s : active_) {
            const TweenNode& n = nodes_[s];
            if (!n.killed && !n.nested && n.OwnerAlive()) ++c;
        }
        return c;
    }

    // Returns false for an endless tween. One already at its end is left alone, so its callbacks
    // are not repeated. Otherwise the delay is skipped and MoveTo walks the remaining loops with
    // their callbacks. Finish may kill the node, but its slot is not recycled before a Compact
    // outside the hold.
    bool CompleteNode(TweenNode& n) {
        if (n.Endless()) return false;
        if (n.atEnd) return true;
        Busy busy(*this);
        n.delayDone = true;
        n.backwards = false;
        MoveTo(n, n.Total(), true);
        if (!n.killed) Finish(n);
        return true;
    }

    // Walks back to 0 without callbacks, which also applies the start value of a tween that had
    // not run yet. OnRestart comes after the walk because the walk itself changes a sequence's
    // lastTau. The delay is then waited for again, unless there is none.
    void Reset(TweenNode& n, bool play) {
        MoveTo(n, 0.0, false);
        if (n.killed) return;
        n.body->OnRestart();
        n.atEnd = false;
        n.delayDone = n.delay <= 0.0;
        n.delayElapsed = 0.0;
        n.backwards = false;
        n.playing = play;
        n.skipFrame = Time::FrameCount();
    }

    int AddEndListener(TweenNode& n, std::function<void(bool)> fn) {
        // Ids begin at 1, which leaves 0 to mean that no listener was added.
        const int id = ++nextListener_;
        n.endListeners.push_back({id, std::move(fn)});
        return id;
    }

    // After an outside call: recycle what it killed.
    void Settle() { Compact(); }

    static std::uint32_t SlotOf(const TweenHandle& h) { return h.slot_; }
    static std::uint32_t GenerationOf(const TweenHandle& h) { return h.generation_; }

  private:
    std::uint32_t id_;
    int hook_ = 0;
    // A deque keeps every node where it is as the pool grows (callbacks hold references
    // to nodes while new tweens are made) and keeps neighbours close for the frame pass.
    std::deque<TweenNode> nodes_;
    std::vector<std::uint32_t> free_;
    // Slots in order of creation, which is also the order of the frame pass: of two tweens setting
    // the same value, the later one wins.
    std::vector<std::uint32_t> active_;
    int busy_ = 0;
    bool pendingFree_ = false;
    bool applied_ = false;
    int nextListener_ = 0;
};

// ---- bodies ----

namespace {

// Not clamped, so an overshooting ease goes past the end: from 0 to 10 with t = 1.1 gives 11.
float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float AddValue(float a, float b) {
    return a + b;
}
Vec2 AddValue(Vec2 a, Vec2 b) {
    return a + b;
}
Vec3 AddValue(Vec3 a, Vec3 b) {
    return a + b;
}
Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class ValueBody : public TweenBody {
  public:
    ValueBody(std::function<T()> get, std::function<void(const T&)> set, T to, std::optional<T> from,
              bool relative)
        : get_(std::move(get)), set_(std::move(set)), to_(to), from_(from), relative_(relative) {}

    void Apply(TweenManager&, float eased, bool) override {
        // The start is read at the first step, not at creation, so a delayed tween begins from the
        // value found when its delay is over. A relative tween from 2 with `to_` 3 ends at 5. Both
        // ends are kept for the tween's life, so later loops and restarts cover the same range.
        if (!captured_) {
            start_ = from_ ? *from_ : (get_ ? get_() : T{});
            end_ = relative_ ? AddValue(start_, to_) : to_;
            captured_ = true;
        }
        set_(LerpValue(start_, end_, eased));
    }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T to_;
    std::optional<T> from_;
    bool relative_;
    bool captured_ = false;
    T start_{}, end_{};
};

class TextBody : public TweenBody {
  public:
    TextBody(std::function<void(const std::string&)> set, std::string text)
        : set_(std::move(set)), text_(std::move(text)) {}

    void Apply(TweenManager&, float eased, bool) override {
        const int total = text_.VisibleCount();
        // The small addition stops rounding from holding back a character: 2.99997 counts as 3.
        // The clamp handles eases that go below 0 or past 1.
        const int shown = std::clamp(static_cast<int>(std::floor(eased * total + 1e-4f)), 0, total);
        if (shown == shown_) return;
        shown_ = shown;
        set_(text_.Prefix(shown));
    }

  private:
    std::function<void(const std::string&)> set_;
    TypedText text_;
    // No count is -1, so the first step calls the setter even when it shows nothing yet.
    int shown_ = -1;
};

}  // namespace

class SequenceBody : public TweenBody {
  public:
    // One entry of the timeline, either a child tween or a callback. A filled `callback` decides
    // which; slot and generation are then 0 and unused. `start` leaves out the child's own delay,
    // which Visit adds.
    struct Item {
        double start;
        std::uint32_t slot;  // a child tween (when no callback)
        std::uint32_t generation;
        std::function<void()> callback;
    };

    bool IsSequence() const override { return true; }

    // The sequence's own node: its duration is the end of its last item.
    TweenNode* self = nullptr;
    std::vector<Item> items;  // sorted by start time, insertion order among equals
    // The start of the tween last placed by Append or Join, where the next Join goes.
    double lastJoinStart = 0.0;
    // Includes trailing intervals, so it may lie beyond the last item. Whoever changes it passes
    // it on to self through SetDuration.
    double length = 0.0;
    double lastTau = -1.0;  // sequence time last applied; -1 before the first

    void Add(Item item, double end) {
        auto pos = std::upper_bound(items.begin(), items.end(), item.start,
                                    [](double s, const Item& i) { return s < i.start; });
        items.insert(pos, std::move(item));
        length = std::max(length, end);
    }

    // Turns progress into sequence time and visits the items in the direction of movement. The
    // order matters when two children drive the same property: forwards the later one has the last
    // word, backwards the later one is wound back first and the earlier one then sets the value
    // that shows. A callback or setter may kill the sequence, which ends the walk.
    void Apply(TweenManager& m, float eased, bool fire) override {
        const double tau = static_cast<double>(eased) * self->duration;
        if (tau >= lastTau) {
            for (size_t i = 0; i < items.size() && !self->killed; ++i) Visit(m, items[i], tau, fire, true);
        } else {
            for (size_t i = items.size(); i-- > 0 && !self->killed;) Visit(m, items[i], tau, fire, false);
        }
        // Stored after the walk, since Visit compares callback times with the previous value.
        lastTau = tau;
    }

    void OnLoopWrap(TweenManager& m, bool forward) override {
        // A new Restart loop puts every child back to its start (no callbacks), and the
        // callbacks at time 0 run again; playing backwards into the previous loop puts
        // the children at their ends.
        if (forward) {
            Apply(m, 0.f, false);
            // Lower than any start time, so the next step counts as forward and takes in callbacks
            // at 0.
            lastTau = -1.0;
        } else {
            Apply(m, 1.f, false);
        }
    }
    void OnRestart() override { lastTau = -1.0; }

  private:
    void Visit(TweenManager& m, Item& item, double tau, bool fire, bool forward) {
        if (item.callback) {
            // The range is open at the old time and closed at the new one, so a callback at 1.0
            // runs on the step from 0.9 to 1.0 and not again on the step from 1.0 to 1.1. Steps
            // back in time and silent moves do not run it.
            if (forward && fire && item.start > lastTau && item.start <= tau) {
                auto copy = item.callback;
                copy();
            }
            return;
        }
        TweenNode& c = m.Node(item.slot);
        if (!c.inUse || c.generation != item.generation || c.killed) return;
        // Children do not pass through Advance, so their delay is honoured here: start 1, delay
        // 0.5 and sequence time 2 put the child at position 0.5. They do not reach Finish either,
        // so autoKill does not remove a child and it is there for the next loop.
        const double childStart = item.start + c.delay;
        // A child that was not reached is left untouched. Applying it early would make ValueBody
        // capture its start value before the earlier children have moved the property.
        if (!c.everApplied && (!forward || tau < childStart)) return;  // not reached yet
        const double pos = std::clamp(tau - childStart, 0.0, c.Total());
        // A child already in place is skipped, so its setter and onUpdate do not run on each step
        // after it has ended or while it waits at its start. At its end this holds only once atEnd
        // is set.
        if (c.everApplied && pos == c.Position() && (pos < c.Total() || c.atEnd)) return;
        m.MoveTo(c, pos, fire);
    }
};

// Returns a slot to the pool, first doing the same for a sequence's children and, by recursion,
// for sequences inside it. The generation test leaves alone a slot that has since gone to another
// tween.
void TweenManager::Free(std::uint32_t slot) {
    TweenNode& n = nodes_[slot];
    // A sequence's children die with it.
    if (n.body && n.body->IsSequence()) {
        for (auto& item : static_cast<SequenceBody&>(*n.body).items) {
            if (item.callback) continue;
            TweenNode& c = nodes_[item.slot];
            if (c.inUse && c.generation == item.generation) {
                c.killed = true;
                Free(item.slot);
            }
        }
    }
    auto body = std::move(n.body);
    auto listeners = std::move(n.endListeners);
    const std::uint32_t generation = n.generation + 1;
    n = TweenNode{};
    // 0 is passed over when the count wraps, since callback items carry slot 0 and generation 0.
    // An item whose callback is empty is looked up as a child, and this keeps it from matching a
    // node.
    n.generation = generation == 0 ? 1 : generation;
    free_.push_back(slot);
    // Destroyed last: what the callbacks captured may own other tweens' handles.
}

// ---- handle ----

namespace {

TweenNode* Live(const TweenHandle& h) {
    return TweenManager::Resolve(h);
}

}  // namespace

// Also false when the owner is destroyed but the frame pass has not yet killed the tween.
bool TweenHandle::IsActive() const {
    TweenNode* n = Live(*this);
    return n && n->OwnerAlive();
}
bool TweenHandle::IsPlaying() const {
    TweenNode* n = Live(*this);
    return n && n->playing && !n->nested;
}
bool TweenHandle::IsComplete() const {
    TweenNode* n = Live(*this);
    return n && n->atEnd;
}
bool TweenHandle::IsBackwards() const {
    TweenNode* n = Live(*this);
    return n && n->backwards;
}
float TweenHandle::Elapsed() const {
    TweenNode* n = Live(*this);
    return n ? static_cast<float>(n->Position()) : 0.f;
}
float TweenHandle::Duration(bool includeLoops) const {
    TweenNode* n = Live(*this);
    if (!n) return 0.f;
    return static_cast<float>(includeLoops ? n->Total() : n->duration);
}
float TweenHandle::Delay() const {
    TweenNode* n = Live(*this);
    return n ? static_cast<float>(n->delay) : 0.f;
}
float TweenHandle::TotalTime() const {
    TweenNode* n = Live(*this);
    return n ? static_cast<float>(n->delay + n->Total()) : 0.f;
}
// A tween resting on a loop end still has the old loop index, so that loop is added: with a
// duration of 1, position 2.0 is loop 1 at local 1 and gives 2. everApplied keeps a tween that has
// not run at 0.
int TweenHandle::CompletedLoops() const {
    TweenNode* n = Live(*this);
    if (!n) return 0;
    return n->loop + ((n->local >= n->duration && n->everApplied) ? 1 : 0);
}
std::string TweenHandle::Id() const {
    TweenNode* n = Live(*this);
    return n ? n->id : std::string();
}
bool TweenHandle::IsInSequence() const {
    TweenNode* n = Live(*this);
    return n && n->nested;
}

// Goes on in the current direction. A tween at its end has nothing left to play forwards, so it
// reports success and stays stopped; Restart or PlayBackwards sets it going.
bool TweenHandle::Play() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    if (n->atEnd && !n->backwards) return true;  // already at the end
    // Only a stopped tween sits out the current frame; calling Play on a running one costs it no
    // step.
    if (!n->playing) n->skipFrame = Time::FrameCount();
    n->playing = true;
    return true;
}
bool TweenHandle::Pause() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    n->playing = false;
    return true;
}
bool TweenHandle::PlayForward() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    n->backwards = false;
    if (n->atEnd) return true;
    if (!n->playing) n->skipFrame = Time::FrameCount();
    n->playing = true;
    return true;
}
// Works from wherever the tween stands, including its end if it was not auto-killed. The delay is
// marked as done, so turning forward again later does not wait for it.
bool TweenHandle::PlayBackwards() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    n->backwards = true;
    n->delayDone = true;
    if (!n->playing) n->skipFrame = Time::FrameCount();
    n->playing = true;
    return true;
}
// Differs from Rewind only in that the tween runs on afterwards; both go through Reset and fire no
// callbacks for the way back.
bool TweenHandle::Restart() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    TweenManager::Current().Reset(*n, true);
    return true;
}
bool TweenHandle::Rewind() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    TweenManager::Current().Reset(*n, false);
    return true;
}
bool TweenHandle::Complete() {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    auto& m = TweenManager::Current();
    const bool done = m.CompleteNode(*n);
    // May recycle the slot, so `n` must not be used after this line.
    m.Settle();
    return done;
}
// Completing first may already have killed the tween through autoKill. Its slot still exists until
// Settle, so the second kill just finds the flag and returns.
bool TweenHandle::Kill(bool complete) {
    TweenNode* n = TweenManager::ResolveControllable(*this);
    if (!n) return false;
    auto& m = TweenManager::Current();
    if (complete) m.CompleteNode(*n);
    m.KillNode(*n, false);
    m.Settle();
    return true;
}

// This and the setters below also work on a tween inside a sequence, as they use Live rather than
// ResolveControllable. On a handle that no longer resolves they do nothing, so chaining needs no
// test.
TweenHandle& TweenHandle::SetId(std::string id) {
    if (TweenNode* n = Live(*this)) n->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (TweenNode* n = Live(*this)) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Apply prefers a curve to the named ease, so an old one would hide the new setting.
        n->curve.reset();
    }
    return *this;
}
TweenHandle& TweenHandle::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (TweenNode* n = Live(*this)) n->curve = std::move(curve);
    return *this;
}
// A tween that has started may wait again: if 0.5 seconds of delay have passed and the new delay
// is 1, it stands still for another 0.5. For one not yet started, Advance compares the time
// already waited with the new delay.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenNode* n = Live(*this)) {
        n->delay = std::max(0.f, seconds);
        n->delayDone = n->delayElapsed >= n->delay && n->everApplied;
    }
    return *this;
}
// Give a sequence its items before asking for endless loops here. An unfilled one has the minimum
// duration, which is too short to loop forever, and gets a single loop.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenNode* n = Live(*this)) {
        n->loops = loops == 0 ? 1 : std::max(-1, loops);
        if (n->Endless() && n->duration < kMinEndlessLoop) n->loops = 1;
        n->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenNode* n = Live(*this)) n->autoKill = autoKill;
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onStepComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onKill = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnRewind(std::function<void()> fn) {
    if (TweenNode* n = Live(*this)) n->onRewind = std::move(fn);
    return *this;
}

// ---- sequences ----

namespace {

// Resolves a handle for the building calls below. Refusing a started sequence keeps item times and
// length fixed once Visit has begun to compare them with lastTau. `node` is written only on
// success.
SequenceBody* SequenceOf(const TweenHandle& h, TweenNode** node) {
    TweenNode* n = TweenManager::Resolve(h);
    if (!n || !n->body || !n->body->IsSequence()) {
        if (n) Log::Error("only a sequence takes other tweens");
        return nullptr;
    }
    if (n->everApplied) {
        Log::Error("a sequence cannot change once it has started");
        return nullptr;
    }
    *node = n;
    return static_cast<SequenceBody*>(n->body.get());
}

// Takes `tween` out of the running list into the sequence; false if it cannot go in.
bool Adopt(TweenNode& sequence, const TweenHandle& tween, TweenNode** child) {
    // The tests that refuse a tween come before the first change, so a refused one keeps running
    // by itself as before.
    TweenNode* c = TweenManager::Resolve(tween);
    if (!c) {
        Log::Error("a tween added to a sequence has already ended");
        return false;
    }
    if (c == &sequence || c->nested || c->everApplied) {
        Log::Error(c->nested ? "a tween can be in one sequence only"
                             : (c == &sequence ? "a sequence cannot contain itself"
                                               : "a tween that has started cannot join a sequence"));
        return false;
    }
    if (c->Endless()) {
        Log::Error("a tween looping forever cannot be part of a sequence; it plays once");
        // An endless child has an infinite Total, which would make the sequence's length infinite
        // too.
        c->loops = 1;
    }
    // Stops the frame pass from moving the child. Its entry in the active list goes with the next
    // Compact.
    c->nested = true;
    c->playing = false;
    *child = c;
    return true;
}

// Append A (1 s), Append B (0.5 s), Join C (2 s): A starts at 0, B at 1 and C with B at 1, so the
// length is 3 and the next Append starts there. A tween placed by Insert does not move the point
// Join uses. The child's delay, duration and loops are read here to find its end, so set them
// before adding it.
void AddChild(const TweenHandle& seqHandle, const TweenHandle& tween, double at, bool join, bool append) {
    TweenNode* seqNode = nullptr;
    SequenceBody* seq = SequenceOf(seqHandle, &seqNode);
    if (!seq) return;
    TweenNode* c = nullptr;
    if (!Adopt(*seqNode, tween, &c)) return;
    double start = at;
    if (append) start = seq->length;
    if (join) start = seq->lastJoinStart;
    if (append || join) seq->lastJoinStart = start;
    seq->Add({start, TweenManager::SlotOf(tween), TweenManager::GenerationOf(tween), nullptr},
             start + c->delay + c->Total());
    seqNode->SetDuration(seq->length);
}

}  // namespace

TweenHandle& TweenHandle::Append(const TweenHandle& tween) {
    AddChild(*this, tween, 0.0, false, true);
    return *this;
}
TweenHandle& TweenHandle::Join(const TweenHandle& tween) {
    AddChild(*this, tween, 0.0, true, false);
    return *this;
}
TweenHandle& TweenHandle::Insert(float at, const TweenHandle& tween) {
    AddChild(*this, tween, std::max(0.f, at), false, false);
    return *this;
}
// Adds no item, just length: the next Append starts later, while a Join still goes beside the
// tween last appended.
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    TweenNode* n = nullptr;
    if (SequenceBody* seq = SequenceOf(*this, &n)) {
        seq->length += std::max(0.f, seconds);
        n->SetDuration(seq->length);
    }
    return *this;
}
TweenHandle& TweenHandle::PrependInterval(float seconds) {
    TweenNode* n = nullptr;
    if (SequenceBody* seq = SequenceOf(*this, &n)) {
        const double shift = std::max(0.f, seconds);
        // All starts move by the same amount, so the items stay sorted.
        for (auto& item : seq->items) item.start += shift;
        seq->lastJoinStart += shift;
        seq->length += shift;
        n->SetDuration(seq->length);
    }
    return *this;
}
// Takes no time and sits at the present end, so the duration needs no update.
TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
    TweenNode* n = nullptr;
    if (SequenceBody* seq = SequenceOf(*this, &n)) seq->Add({seq->length, 0, 0, std::move(fn)}, seq->length);
    return *this;
}
TweenHandle& TweenHandle::InsertCallback(float at, std::function<void()> fn) {
    TweenNode* n = nullptr;
    if (SequenceBody* seq = SequenceOf(*this, &n)) {
        const double start = std::max(0.f, at);
        seq->Add({start, 0, 0, std::move(fn)}, start);
        // A callback placed after the last tween lengthens the sequence; without this its time
        // would not be reached.
        n->SetDuration(seq->length);
    }
    return *this;
}

// ---- factories ----

template <class T>
TweenHandle TweenValue(GameObject& owner, std::function<T()> get, std::function<void(const T&)> set, T to,
                       const TweenDef& def, std::optional<T> from) {
    // With neither a getter nor a start value there would be nothing to tween from. The empty
    // handle returned does not resolve, so calls chained on it do nothing.
    if (!set || (!get && !from)) {
        Log::Error("a tween needs a setter, and a getter or a start value");
        return {};
    }
    auto body = std::make_unique<ValueBody<T>>(std::move(get), std::move(set), to, from, def.relative);
    auto& m = TweenManager::Current();
    TweenHandle h = m.Create(owner, std::move(body), def.duration, def.delay, def.loops, def.loopType,
                             def.autoKill, def.autoPlay, def.id);
    // The ease goes first because setting it clears any curve.
    h.SetEase(def.ease, def.overshoot);
    if (def.curve) h.SetEase(def.curve);
    return h;
}

// The template's body is in this source file, so other files can link only against the types
// listed here.
template TweenHandle TweenValue<float>(GameObject&, std::function<float()>, std::function<void(const float&)>,
                                       float, const TweenDef&, std::optional<float>);
template TweenHandle TweenValue<Vec2>(GameObject&, std::function<Vec2()>, std::function<void(const Vec2&)>,
                                      Vec2, const TweenDef&, std::optional<Vec2>);
template TweenHandle TweenValue<Vec3>(GameObject&, std::function<Vec3()>, std::function<void(const Vec3&)>,
                                      Vec3, const TweenDef&, std::optional<Vec3>);
template TweenHandle TweenValue<Color>(GameObject&, std::function<Color()>, std::function<void(const Color&)>,
                                       Color, const TweenDef&, std::optional<Color>);

// The owner check before every step keeps these raw pointers safe: a tween never
// touches an owner that has been destroyed.
TweenHandle TweenMove(GameObject& o, Vec3 to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenValue<Vec3>(
        o, [p] { return p->WorldPosition(); }, [p](const Vec3& v) { p->SetWorldPosition(v); }, to, def);
}
TweenHandle TweenLocalMove(GameObject& o, Vec3 to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenValue<Vec3>(
        o, [p] { return p->LocalPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, to, def);
}
// Reads the whole position at each step and replaces one axis, so tweens on the other axes can run
// at the same time. The Y and Z forms work alike.
TweenHandle TweenLocalMoveX(GameObject& o, float to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenFloat(
        o, [p] { return p->LocalPosition().x; },
        [p](const float& v) {
            Vec3 l = p->LocalPosition();
            l.x = v;
            p->SetLocalPosition(l);
        },
        to, def);
}
TweenHandle TweenLocalMoveY(GameObject& o, float to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenFloat(
        o, [p] { return p->LocalPosition().y; },
        [p](const float& v) {
            Vec3 l = p->LocalPosition();
            l.y = v;
            p->SetLocalPosition(l);
        },
        to, def);
}
TweenHandle TweenLocalMoveZ(GameObject& o, float to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenFloat(
        o, [p] { return p->LocalPosition().z; },
        [p](const float& v) {
            Vec3 l = p->LocalPosition();
            l.z = v;
            p->SetLocalPosition(l);
        },
        to, def);
}
TweenHandle TweenScale(GameObject& o, Vec3 to, const TweenDef& def) {
    GameObject* p = &o;
    return TweenValue<Vec3>(
        o, [p] { return p->LocalScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, to, def);
}
TweenHandle TweenScale(GameObject& o, float uniform, const TweenDef& def) {
    return TweenScale(o, Vec3{uniform, uniform, uniform}, def);
}
// Interpolates the plain number and does not look for the shorter way round: from a reading of 350
// to 10 it turns back through 340 degrees.
TweenHandle TweenLocalRotate(GameObject& o, float degrees, const TweenDef& def) {
    GameObject* p = &o;
    return TweenFloat(
        o, [p] { return p->LocalRotation(); }, [p](const float& v) { p->SetLocalRotation(v); }, degrees, def);
}

TweenHandle TweenProperty(GameObject& o, std::string_view kind, std::string_view property, float to,
                          const TweenDef& def, std::optional<float> from) {
    std::string why;
    FloatProperty prop = PropertyBindings::Global().BindFloat(o, kind, property, &why);
    if (!prop.Valid()) {
        Log::Error("cannot tween " + std::string(kind) + "." + std::string(property) + ": " + why);
        return {};
    }
    // The lambdas hold their own copies of the binding. If the component goes while its object
    // lives on, reads give 0 and writes are ignored until the tween ends.
    return TweenFloat(
        o, [prop] { return prop.Get(); }, [prop](const float& v) { prop.Set(v); }, to, def, from);
}

TweenHandle TweenColorProperty(GameObject& o, std::string_view kind, std::string_view property, Color to,
                               const TweenDef& def, std::optional<Color> from) {
    std::string why;
    ColorProperty prop = PropertyBindings::Global().BindColor(o, kind, property, &why);
    if (!prop.Valid()) {
        Log::Error("cannot tween " + std::string(kind) + "." + std::string(property) + ": " + why);
        return {};
    }
    return TweenValue<Color>(
        o, [prop] { return prop.Get(); }, [prop](const Color& v) { prop.Set(v); }, to, def, from);
}

TweenHandle TweenFade(GameObject& o, std::string_view kind, float alpha, const TweenDef& def,
                      std::optional<float> from) {
    // A kind with its own alpha property is faded through that, others through the alpha channel
    // of their colour. A kind with neither fails in TweenProperty, which logs the reason.
    const bool hasAlpha = PropertyBindings::Global().Knows(kind, "alpha", PropertyType::Float);
    return TweenProperty(o, kind, hasAlpha ? "alpha" : "color.a", alpha, def, from);
}

// Has no start value, and def.relative is not used: the text is revealed from its beginning.
TweenHandle TweenText(GameObject& owner, std::function<void(const std::string&)> set, std::string text,
                      const TweenDef& def) {
    if (!set) {
        Log::Error("a text tween needs a setter");
        return {};
    }
    auto& m = TweenManager::Current();
    TweenHandle h = m.Create(owner, std::make_unique<TextBody>(std::move(set), std::move(text)), def.duration,
                             def.delay, def.loops, def.loopType, def.autoKill, def.autoPlay, def.id);
    h.SetEase(def.ease, def.overshoot);
    if (def.curve) h.SetEase(def.curve);
    return h;
}

// Returns an empty sequence. Even with autoPlay its first step comes no earlier than the next
// frame, so the caller has the rest of this one to fill it.
TweenHandle Sequence(GameObject& owner, const SequenceDef& def) {
    auto body = std::make_unique<SequenceBody>();
    SequenceBody* seq = body.get();
    auto& m = TweenManager::Current();
    // Made with one loop: its length is not known before it is filled.
    TweenHandle h =
        m.Create(owner, std::move(body), 0.0, def.delay, 1, def.loopType, def.autoKill, def.autoPlay, def.id);
    TweenNode* n = TweenManager::Resolve(h);
    // The pointer stays good because the deque does not move its nodes. Apply and Visit read the
    // duration and the killed flag through it.
    seq->self = n;
    // The node's default ease would bend time for all children; linear keeps them at their own
    // pace.
    n->ease = Ease::Linear;
    // Set directly on the node, since Create would find the empty sequence too short for endless
    // loops and reduce it to one. Advance repeats that test once the sequence runs.
    n->loops = def.loops == 0 ? 1 : std::max(-1, def.loops);
    return h;
}

int KillTweensOf(GameObject& owner, bool complete) {
    return TweenManager::Current().KillOwned(owner, nullptr, complete);
}
int KillTweensOf(GameObject& owner, std::string_view id, bool complete) {
    return TweenManager::Current().KillOwned(owner, &id, complete);
}
int CountTweensOf(GameObject& owner) {
    return TweenManager::Current().CountOwned(owner);
}
int ActiveTweenCount() {
    return TweenManager::Current().CountActive();
}

namespace detail {
// Returns 0 when the tween has already ended. The function is then dropped without being called,
// so the caller has to handle that case itself.
int AddEndListener(const TweenHandle& tween, std::function<void(bool)> fn) {
    TweenNode* n = TweenManager::Resolve(tween);
    return n ? TweenManager::Current().AddEndListener(*n, std::move(fn)) : 0;
}
// An unknown id, or a tween that has ended, is passed over in silence.
void RemoveEndListener(const TweenHandle& tween, int id) {
    if (TweenNode* n = TweenManager::Resolve(tween))
        std::erase_if(n->endListeners, [id](const EndListener& l) { return l.id == id; });
}
}  // namespace detail

}  // namespace engine::tween
