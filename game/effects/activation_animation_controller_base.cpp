/*
 * Holds what the open and close animations share: a one-time preparation, a delayed hide that can
 * be cancelled, and a stream that starts its work on subscription. A kind hands OnSubscribe a
 * function that returns a Completion; closings get theirs from BeginClose, and openings call
 * CancelPendingClose first so that an old hide cannot strike the reopened panel.
 */
#include "game/effects/activation_animation_controller_base.h"

namespace game {

void ActivationAnimationControllerBase::EnsurePrepared() {
    if (prepared_) return;
    // Set before the call, so a Prepare that leads back here does not run twice.
    prepared_ = true;
    Prepare();
}

Completion ActivationAnimationControllerBase::BeginClose(double seconds) {
    CancelPendingClose();
    engine::Ref<engine::GameObject> object(&gameObject());
    Completion close = Completion::After(seconds, [object] {
        if (auto* o = object.Get()) o->SetActive(false);
    });
    // For 0 seconds the hide has already run inside After, and there is nothing left to cancel.
    if (!close.IsDone()) pendingClose_ = close;
    return close;
}

void ActivationAnimationControllerBase::CancelPendingClose() {
    if (!pendingClose_) return;
    pendingClose_->Cancel();
    pendingClose_.reset();
}

engine::rx::Observable<engine::rx::Unit> ActivationAnimationControllerBase::OnSubscribe(
    std::function<Completion(ActivationAnimationControllerBase&)> start) {
    engine::Ref<ActivationAnimationControllerBase> self(this);
    return engine::rx::Observable<engine::rx::Unit>(
        [self, start](const engine::rx::Observer<engine::rx::Unit>& o) {
            ActivationAnimationControllerBase* me = self.Get();
            if (!me) {
                o->OnCompleted();
                return engine::rx::Disposable::Empty();
            }
            me->EnsurePrepared();
            // Runs once per subscription: subscribing twice to the same stream starts the
            // animation twice.
            Completion running = start(*me);
            engine::rx::Disposable heard = running.AsObservable().SubscribeObserver(o);
            // Weakly: the completion holds this subscriber until it ends.
            engine::rx::Disposable cancel = running.CancelHandle();
            return engine::rx::Disposable([heard, cancel] {
                // The subscriber is detached first, because cancelling ends the completion and
                // would otherwise still send it a notice.
                heard.Dispose();
                cancel.Dispose();
            });
        });
}

}  // namespace game
