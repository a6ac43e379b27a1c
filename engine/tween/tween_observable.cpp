/*
 * Wraps a tween in a stream whose end listener and disposer share one flag, so that disposal knows
 * whether the listener has already run.
 */
#include "engine/tween/tween_observable.h"

#include <memory>

namespace engine::tween {

rx::Observable<rx::Unit> AsObservable(TweenHandle tween) {
    tween.Pause();
    return rx::Observable<rx::Unit>([tween](const rx::Observer<rx::Unit>& o) {
        TweenHandle t = tween;
        o->OnNext(rx::Unit{});
        // The first notice runs subscriber code that may have killed the tween, so its state is
        // read only after that, before a listener is attached.
        if (!t.IsActive()) {
            o->OnCompleted();
            return rx::Disposable::Empty();
        }
        auto ended = std::make_shared<bool>(false);
        const int listener = detail::AddEndListener(t, [o, ended](bool completed) {
            *ended = true;
            if (completed) o->OnNext(rx::Unit{});
            o->OnCompleted();
        });
        if (t.IsComplete()) {
            t.Restart();  // a kept tween that already ran: run it again for this subscriber
        } else {
            t.Play();
        }
        return rx::Disposable([t, listener, ended]() mutable {
            if (!*ended) detail::RemoveEndListener(t, listener);
            t.Kill();
        });
    });
}

}  // namespace engine::tween
