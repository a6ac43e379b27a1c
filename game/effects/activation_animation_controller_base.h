#pragma once
// Base of the open/close animations of panels. SetActive(true) shows the object with its
// opening animation, SetActive(false) plays the closing one and (for the kinds that hide)
// deactivates the object at its end; the returned completion ends with the animation.
//
// An opening that comes while a closing is still running cancels the pending hide: the
// panel stays open, and whoever waits on the interrupted close hears its end at once.

#include <functional>
#include <optional>

#include "engine/rx/observable.h"
#include "game/effects/completion.h"
#include "game/startup/scene_component_init.h"

namespace game {

class ActivationAnimationControllerBase : public SceneComponent_Init {
  public:
    virtual engine::rx::Observable<engine::rx::Unit> SetActive(bool active) = 0;

    void Initialize() override { EnsurePrepared(); }
    // A close is running and will hide the object at its end.
    bool ClosePending() const { return pendingClose_ && !pendingClose_->IsDone(); }

  protected:
    // The kind's set-up; runs once, at Initialize or at the first SetActive if that comes
    // before the deferred Initialize.
    virtual void Prepare() {}
    void EnsurePrepared();

    // Deactivates the object after `seconds` (at once for 0) unless an opening comes first.
    Completion BeginClose(double seconds);
    void CancelPendingClose();

    // A completion whose work starts only when it is subscribed; disposing the
    // subscription early stops it (a close then does not hide).
    engine::rx::Observable<engine::rx::Unit> OnSubscribe(
        std::function<Completion(ActivationAnimationControllerBase&)> start);

    bool WantsUpdate() const override { return false; }

  private:
    std::optional<Completion> pendingClose_;
    bool prepared_ = false;
};

}  // namespace game
