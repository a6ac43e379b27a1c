/*
 * Implements a one-shot timed signal whose copies share one State. The timer and a cancel both end
 * in Finish, which takes effect once; they differ in whether atEnd runs. Listeners hear the end
 * through the subject, and one that subscribes later gets it replayed at once.
 */
#include "game/effects/completion.h"

#include "engine/rx/scheduler.h"

namespace game {

void Completion::State::Finish() {
    if (done) return;
    // Set before the notices, so a listener that checks IsDone or subscribes again from its
    // callback already finds the end.
    done = true;
    timer.Dispose();
    atEnd = nullptr;
    subject.OnNext(engine::rx::Unit{});
    subject.OnCompleted();
}

Completion Completion::After(double seconds, std::function<void()> atEnd) {
    auto state = std::make_shared<State>();
    state->atEnd = std::move(atEnd);
    if (seconds <= 0.0) {
        if (auto fn = std::move(state->atEnd)) fn();
        state->Finish();
        return Completion(state);
    }
    // The timer holds the state until it fires; an unheard completion still runs its end.
    state->timer = engine::rx::MainThreadScheduler::Current().AfterSeconds(seconds, [state] {
        if (state->done) return;
        // Runs before Finish, so the effect is in place when listeners hear the end: a closed
        // panel is already inactive.
        if (auto fn = std::move(state->atEnd)) fn();
        state->Finish();
    });
    return Completion(state);
}

Completion Completion::Done() {
    return After(0.0);
}

engine::rx::Observable<engine::rx::Unit> Completion::AsObservable() const {
    // The stream holds the state itself, so it stays usable after the Completion object is gone.
    auto state = state_;
    return engine::rx::Observable<engine::rx::Unit>([state](const engine::rx::Observer<engine::rx::Unit>& o) {
        if (state->done) {
            o->OnNext(engine::rx::Unit{});
            o->OnCompleted();
            return engine::rx::Disposable::Empty();
        }
        return state->subject.AsObservable().SubscribeObserver(o);
    });
}

bool Completion::IsDone() const {
    return state_->done;
}

void Completion::Cancel() const {
    // Finish never runs atEnd, and on a completion that has already ended this changes nothing.
    state_->atEnd = nullptr;
    state_->Finish();
}

engine::rx::Disposable Completion::CancelHandle() const {
    std::weak_ptr<State> weak = state_;
    return engine::rx::Disposable([weak] {
        if (auto s = weak.lock()) {
            s->atEnd = nullptr;
            s->Finish();
        }
    });
}

}  // namespace game
