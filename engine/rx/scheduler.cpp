/*
 * Runs queued actions and every-frame streams from hooks in the runtime's update and late-update
 * phases. A scheduling call stores its action in one of four containers, and a later pass moves
 * what is due into a local batch before running it, so an action can schedule more work without
 * disturbing the loop. Timers and end-of-frame entries share a flag with the Disposable handed
 * out, which is how they are cancelled. Only the posted queue is locked; the rest is main-thread
 * state. The timer streams at the end are built on these same calls.
 */
#include "engine/rx/scheduler.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::rx {

MainThreadScheduler::MainThreadScheduler() {
    Runtime& rt = Runtime::Current();
    hooks_.push_back(rt.AddHook(Phase::Update, hook_order::kMainThreadQueue, [this] { DrainPosted(); }));
    hooks_.push_back(rt.AddHook(Phase::Update, hook_order::kTimers, [this] { RunTimers(); }));
    hooks_.push_back(rt.AddHook(Phase::Update, hook_order::kEveryUpdate,
                                [this] { everyUpdate_.OnNext(Time::FrameCount()); }));
    hooks_.push_back(
        rt.AddHook(Phase::LateUpdate, hook_order::kEveryLateUpdate - 50, [this] { RunEndOfFrame(); }));
    hooks_.push_back(rt.AddHook(Phase::LateUpdate, hook_order::kEveryLateUpdate,
                                [this] { everyLateUpdate_.OnNext(Time::FrameCount()); }));
}

MainThreadScheduler::~MainThreadScheduler() {
    // The hooks capture `this`, so they must go before the object does. With no current runtime
    // there is nothing to unregister them from.
    if (Runtime::HasCurrent())
        for (int id : hooks_) Runtime::Current().RemoveHook(id);
}

MainThreadScheduler& MainThreadScheduler::Current() {
    return Runtime::Current().Service<MainThreadScheduler>();
}

void MainThreadScheduler::Post(std::function<void()> action) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(action));
}

void MainThreadScheduler::DrainPosted() {
    // Work posted while draining runs in the next frame, so a task that re-posts
    // itself cannot spin one frame for ever.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        // Only the swap happens under the lock. The actions run with it released, because one that
        // calls Post would otherwise lock a non-recursive mutex twice.
        batch.swap(posted_);
    }
    for (auto& action : batch) {
        // The try sits inside the loop so that one failing task is logged and the rest of the
        // batch still runs.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread task failed: ") + e.what());
        }
    }
}

Disposable MainThreadScheduler::AfterSeconds(double seconds, std::function<void()> action) {
    // A negative delay counts as zero: at game time 12.0, a delay of 2.5 is due at 14.5 and a
    // delay of -1 at 12.0.
    return AtTime(Time::Seconds() + std::max(0.0, seconds), std::move(action));
}

Disposable MainThreadScheduler::AtTime(double dueSeconds, std::function<void()> action) {
    auto cancelled = std::make_shared<bool>(false);
    timers_.push({dueSeconds, seq_++, cancelled, std::move(action)});
    // A priority queue cannot remove an entry from its middle, so cancelling only sets the shared
    // flag. The entry, with whatever its action captured, stays queued until a pass takes it out.
    return Disposable([cancelled] { *cancelled = true; });
}

Disposable MainThreadScheduler::AfterFrames(std::int64_t frames, std::function<void()> action) {
    auto cancelled = std::make_shared<bool>(false);
    // The minimum of 1 keeps the action out of the current frame: in frame 100, both 0 and 1 give
    // frame 101.
    frameTimers_.push(
        {Time::FrameCount() + std::max<std::int64_t>(1, frames), seq_++, cancelled, std::move(action)});
    return Disposable([cancelled] { *cancelled = true; });
}

Disposable MainThreadScheduler::AtEndOfFrame(std::function<void()> action) {
    auto cancelled = std::make_shared<bool>(false);
    endOfFrame_.emplace_back(cancelled, std::move(action));
    return Disposable([cancelled] { *cancelled = true; });
}

void MainThreadScheduler::RunTimers() {
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::Seconds();
    timersRanFrame_ = frame;
    // Only timers scheduled before this pass are considered: one scheduled from inside
    // a timer gets at least the next frame.
    const std::uint64_t seqLimit = seq_;
    std::vector<FrameTimer> dueFrames;
    while (!frameTimers_.empty() && frameTimers_.top().dueFrame <= frame &&
           frameTimers_.top().seq < seqLimit) {
        // top() gives only const access, so the entry is copied. The copy still shares the
        // cancelled flag, so a timer disposed by an earlier one in the same batch is skipped
        // below.
        dueFrames.push_back(frameTimers_.top());
        frameTimers_.pop();
    }
    for (auto& t : dueFrames) {
        if (*t.cancelled) continue;
        *t.cancelled = true;
        try {
            t.action();
        } catch (const std::exception& e) {
            Log::Error(std::string("frame timer failed: ") + e.what());
        }
    }
    std::vector<Timer> due;
    // The tolerance absorbs rounding in summed times: a timer due at 0.1 + 0.2, stored as slightly
    // more than 0.3, still runs when the clock reads 0.3. This queue is read after the frame
    // timers have run, but the limit was taken before them, so a zero-delay timer they add waits
    // for the next pass.
    while (!timers_.empty() && timers_.top().due <= now + 1e-9 && timers_.top().seq < seqLimit) {
        due.push_back(timers_.top());
        timers_.pop();
    }
    for (auto& t : due) {
        if (*t.cancelled) continue;
        *t.cancelled = true;
        try {
            t.action();
        } catch (const std::exception& e) {
            Log::Error(std::string("timer failed: ") + e.what());
        }
    }
    // Cancelled timers at the front are dropped so they do not hold the queue's memory.
    while (!timers_.empty() && *timers_.top().cancelled) timers_.pop();
    while (!frameTimers_.empty() && *frameTimers_.top().cancelled) frameTimers_.pop();
}

void MainThreadScheduler::RunEndOfFrame() {
    auto batch = std::move(endOfFrame_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Actions added
    // while the batch runs land in this emptied list and wait for the next call.
    endOfFrame_.clear();
    for (auto& [cancelled, action] : batch) {
        if (*cancelled) continue;
        *cancelled = true;
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("end-of-frame task failed: ") + e.what());
        }
    }
}

bool MainThreadScheduler::HasFrameWork() const {
    // The mutex is not declared mutable, hence the cast in a const method. Timers in seconds are
    // left out of the answer because NextDueSeconds reports them.
    std::lock_guard lock(const_cast<std::mutex&>(postMutex_));
    return !posted_.empty() || !frameTimers_.empty() || !endOfFrame_.empty() || everyUpdate_.HasObservers() ||
           everyLateUpdate_.HasObservers();
}

double MainThreadScheduler::NextDueSeconds() const {
    // The front entry may be a cancelled timer that RunTimers has not dropped yet, so this can be
    // earlier than the next action that really runs.
    return timers_.empty() ? std::numeric_limits<double>::infinity() : timers_.top().due;
}

// ---- free functions ----

namespace detail {
Disposable ScheduleAfterSeconds(double seconds, std::function<void()> action) {
    return MainThreadScheduler::Current().AfterSeconds(seconds, std::move(action));
}
Disposable ScheduleAfterFrames(std::int64_t frames, std::function<void()> action) {
    return MainThreadScheduler::Current().AfterFrames(frames, std::move(action));
}
Disposable ScheduleEndOfFrame(std::function<void()> action) {
    return MainThreadScheduler::Current().AtEndOfFrame(std::move(action));
}
void PostToMainThread(std::function<void()> action) {
    MainThreadScheduler::Current().Post(std::move(action));
}
void ReportUnhandledError(std::exception_ptr error) {
    try {
        // The content of an exception_ptr can only be reached by rethrowing it. A null pointer
        // throws nothing, so nothing is logged.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("unhandled stream error: ") + e.what());
    } catch (...) {
        Log::Error("unhandled stream error");
    }
}
}  // namespace detail

Observable<std::int64_t> EveryUpdate() {
    return MainThreadScheduler::Current().EveryUpdate();
}
Observable<std::int64_t> EveryLateUpdate() {
    return MainThreadScheduler::Current().EveryLateUpdate();
}

Observable<Unit> Timer(double seconds) {
    // The delay is measured from when this lambda runs, not from the call to Timer. The Disposable
    // it returns cancels the pending entry.
    return Observable<Unit>([seconds](const Observer<Unit>& o) {
        return detail::ScheduleAfterSeconds(seconds, [o] {
            o->OnNext(Unit{});
            o->OnCompleted();
        });
    });
}

namespace {
// A periodic timer: ticks are due at start + due + k * period, so it does not drift by
// the frame length on every tick. The pending scheduler entry owns it.
struct Ticker {
    Observer<std::int64_t> observer;
    double period = 1.0;
    double nextDue = 0.0;
    std::int64_t count = 0;
    Disposable pending;
    bool stopped = false;
};

void ScheduleTick(const std::shared_ptr<Ticker>& ticker) {
    // The queued action holds the ticker, while `pending` holds only the cancel flag, so the two
    // do not keep each other alive.
    ticker->pending = MainThreadScheduler::Current().AtTime(ticker->nextDue, [ticker] {
        if (ticker->stopped) return;
        // The next time is derived from the planned one, not from the clock. With ticks planned at
        // 11.0 and 11.5, a frame that runs the first at 11.2 leaves the second at 11.5. After a
        // long frame the missed ticks are delivered one per pass, since a rescheduled entry is
        // past that pass's sequence limit.
        ticker->nextDue += ticker->period;
        ticker->observer->OnNext(ticker->count++);
        // Checked again because the observer may have disposed the subscription or stopped during
        // OnNext.
        if (!ticker->stopped && !ticker->observer->IsStopped()) ScheduleTick(ticker);
    });
}
}  // namespace

Observable<std::int64_t> Timer(double dueSeconds, double period) {
    return Observable<std::int64_t>([dueSeconds, period](const Observer<std::int64_t>& o) {
        auto ticker = std::make_shared<Ticker>();
        ticker->observer = o;
        // The floor of one millisecond keeps the planned time moving forward even for a zero or
        // negative period.
        ticker->period = std::max(period, 1e-3);
        ticker->nextDue = Time::Seconds() + dueSeconds;
        ScheduleTick(ticker);
        // A weak reference, so a Disposable kept after the ticks have ended does not hold the
        // ticker and its observer.
        std::weak_ptr<Ticker> weak = ticker;
        return Disposable([weak] {
            if (auto t = weak.lock()) {
                // The flag covers disposal from inside a tick, when the running entry has already
                // left the queue; disposing `pending` covers an entry still waiting.
                t->stopped = true;
                t->pending.Dispose();
            }
        });
    });
}

Observable<std::int64_t> Interval(double period) {
    return Timer(period, period);
}

Observable<Unit> TimerFrame(std::int64_t frames) {
    return Observable<Unit>([frames](const Observer<Unit>& o) {
        return detail::ScheduleAfterFrames(frames, [o] {
            o->OnNext(Unit{});
            o->OnCompleted();
        });
    });
}

Observable<Unit> NextFrame() {
    return TimerFrame(1);
}

}  // namespace engine::rx
