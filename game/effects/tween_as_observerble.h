#pragma once
// A tween as a stream: paused at once; each subscription notifies at once, plays the
// tween and notifies again and completes at its end (delay and all loops); leaving early
// or the end of the stream kills the tween. Wait for the completion, not the first notice.

#include "engine/rx/observable.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_observable.h"

namespace game {

struct TweenAsObserverble {
    static engine::rx::Observable<engine::rx::Unit> AsObservable(engine::tween::TweenHandle tweener) {
        return engine::tween::AsObservable(tweener);
    }
};

}  // namespace game
