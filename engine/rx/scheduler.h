#pragma once
// The main-thread scheduler of the runtime: the queue that other threads hand work to,
// timers in frames and in seconds of game time, and the every-frame streams. It hooks
// itself into the frame's update and late-update phases when first used.

#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine::rx {

class MainThreadScheduler {
  public:
    MainThreadScheduler();
    ~MainThreadScheduler();
    MainThreadScheduler(const MainThreadScheduler&) = delete;
    MainThreadScheduler& operator=(const MainThreadScheduler&) = delete;

    static MainThreadScheduler& Current();

    // Any thread. Runs in this or the next frame's update phase, in posting order.
    void Post(std::function<void()> action);
    // Main thread. Runs in the update phase of the first frame whose game time has
    // reached now + seconds (never in the frame it was scheduled from).
    Disposable AfterSeconds(double seconds, std::function<void()> action);
    // Main thread. Runs once game time has reached `dueSeconds` (absolute).
    Disposable AtTime(double dueSeconds, std::function<void()> action);
    // Main thread. Runs in the update phase `frames` frames from now (at least 1).
    Disposable AfterFrames(std::int64_t frames, std::function<void()> action);
    // Main thread. Runs at the start of this frame's late-update phase (or the next
    // frame's if that has passed).
    Disposable AtEndOfFrame(std::function<void()> action);

    Observable<std::int64_t> EveryUpdate() const { return everyUpdate_.AsObservable(); }
    Observable<std::int64_t> EveryLateUpdate() const { return everyLateUpdate_.AsObservable(); }

    // Whether anything is due soon (the idle loop may sleep until NextDueSeconds).
    bool HasFrameWork() const;
    double NextDueSeconds() const;  // +inf when nothing is scheduled in seconds
    size_t PendingTimerCount() const { return timers_.size() + frameTimers_.size(); }

    void DrainPosted();
    void RunTimers();

  private:
    struct Timer {
        double due;
        std::uint64_t seq;
        std::shared_ptr<bool> cancelled;
        std::function<void()> action;
    };
    struct FrameTimer {
        std::int64_t dueFrame;
        std::uint64_t seq;
        std::shared_ptr<bool> cancelled;
        std::function<void()> action;
    };
    struct Later {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
        bool operator()(const FrameTimer& a, const FrameTimer& b) const {
            return a.dueFrame != b.dueFrame ? a.dueFrame > b.dueFrame : a.seq > b.seq;
        }
    };
    void RunEndOfFrame();

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::priority_queue<Timer, std::vector<Timer>, Later> timers_;
    std::priority_queue<FrameTimer, std::vector<FrameTimer>, Later> frameTimers_;
    std::vector<std::pair<std::shared_ptr<bool>, std::function<void()>>> endOfFrame_;
    std::uint64_t seq_ = 0;
    std::int64_t timersRanFrame_ = -1;
    Subject<std::int64_t> everyUpdate_;
    Subject<std::int64_t> everyLateUpdate_;
    std::vector<int> hooks_;
};

// ---- streams on the main-thread scheduler ----

Observable<std::int64_t> EveryUpdate();
Observable<std::int64_t> EveryLateUpdate();
// One value (Unit) after `seconds` of game time, then completes.
Observable<Unit> Timer(double seconds);
// A value every `period` seconds, the first after `period` (or `dueSeconds`).
Observable<std::int64_t> Interval(double period);
Observable<std::int64_t> Timer(double dueSeconds, double period);
// One value after `frames` frames, then completes.
Observable<Unit> TimerFrame(std::int64_t frames);
Observable<Unit> NextFrame();

// The value of `getter` now and whenever it differs from the previous frame's.
template <class F, class T = std::decay_t<std::invoke_result_t<F>>>
Observable<T> ObserveEveryValueChanged(F getter) {
    return Observable<T>([getter](const Observer<T>& o) {
        auto last = std::make_shared<T>(getter());
        o->OnNext(*last);
        return EveryUpdate().Subscribe([o, getter, last](std::int64_t) {
            T now = getter();
            if (now == *last) return;
            *last = now;
            o->OnNext(now);
        });
    });
}

}  // namespace engine::rx
