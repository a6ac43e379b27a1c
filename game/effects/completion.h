#pragma once
// A completion started now: a one-shot stream without payload that delivers one Unit
// and completes when its time has run out. It runs whether or not anyone listens, and a
// subscriber that comes after the end hears it at once, so callers may wait on it late.
//
//     Completion done = Completion::After(2.0, [cell] { cell->RePooled(); });
//     return done.AsObservable();   // the cell is back in its pool when this completes

#include <functional>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace game {

class Completion {
  public:
    // After `seconds` of game time runs `atEnd`, then completes; zero or less
    // completes at once.
    static Completion After(double seconds, std::function<void()> atEnd = {});
    // Already complete (nothing was shown, nothing to wait for).
    static Completion Done();

    engine::rx::Observable<engine::rx::Unit> AsObservable() const;
    bool IsDone() const;
    // Ends it now without running `atEnd` (a close interrupted by an opening); waiting
    // subscribers hear the end.
    void Cancel() const;
    // A handle that cancels it when disposed and does not keep it alive (a subscriber's
    // own disposer may hold it without making a cycle with the completion).
    engine::rx::Disposable CancelHandle() const;

  private:
    struct State {
        bool done = false;
        std::function<void()> atEnd;
        engine::rx::Subject<engine::rx::Unit> subject;
        engine::rx::Disposable timer;
        void Finish();
    };
    explicit Completion(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace game
