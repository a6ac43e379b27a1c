#pragma once
// A tween as a completion stream. AsObservable pauses the tween at once; each
// subscription notifies once at once, plays the tween, and notifies a second time and
// completes when the tween has run its delay and all its loops. A subscriber that leaves
// early kills the tween, and so does the end of the stream. A tween that dies before its
// end (killed elsewhere, owner destroyed) ends the stream without the second notice.
//
//     AsObservable(TweenScale(button, 1.1f, {.duration = 0.15f, .ease = Ease::OutBack}))
//         .Subscribe([](rx::Unit) { /* at once, and again at the end */ });

#include "engine/rx/observable.h"
#include "engine/tween/tween.h"

namespace engine::tween {

rx::Observable<rx::Unit> AsObservable(TweenHandle tween);

}  // namespace engine::tween
