/*
 * Ends subscriptions at most once and ties them to owners. Copies of a handle share one state,
 * whose callback runs on the first Dispose. Binding a handle to an object puts it in a bag on a
 * tracker component, created at the first bind, and the tracker empties its bags when the object
 * is disabled or destroyed. Letting go of a handle or a bag ends nothing, so the tracker's
 * destructor disposes explicitly.
 */
#include "engine/rx/disposable.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::rx {

// Ends the subscriptions bound to its object. It lives on the object as a component,
// so it sees the object's disable and destroy; its destructor covers objects that were
// never active (they get no OnDestroy).
class LifetimeTracker : public Component {
  public:
    ~LifetimeTracker() override {
        untilDisable_.Dispose();
        untilDestroy_.Dispose();
    }
    void AddUntilDestroy(Disposable d) {
        if (IsDestroyed()) {
            d.Dispose();
            return;
        }
        untilDestroy_.Add(std::move(d));
    }
    void AddUntilDisable(Disposable d) {
        // An owner that is already inactive counts as disabled, so the subscription ends at once
        // instead of waiting for a later disable.
        if (IsDestroyed() || !Owner() || !Owner()->ActiveInHierarchy()) {
            d.Dispose();
            return;
        }
        untilDisable_.Add(std::move(d));
    }

  protected:
    // Clear rather than Dispose, so the bag takes subscriptions again once the object is
    // re-enabled.
    void OnDisable() override { untilDisable_.Clear(); }
    void OnDestroy() override {
        untilDisable_.Dispose();
        untilDestroy_.Dispose();
    }
    bool WantsUpdate() const override { return false; }

  private:
    CompositeDisposable untilDestroy_;
    CompositeDisposable untilDisable_;
};

namespace {
LifetimeTracker& TrackerOf(GameObject& owner) {
    if (auto* t = owner.GetComponent<LifetimeTracker>()) return *t;
    return owner.AddComponent<LifetimeTracker>();
}
}  // namespace

Disposable::Disposable(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->onDispose = std::move(onDispose);
}

void Disposable::Dispose() const {
    if (!state_ || state_->disposed) return;
    // Set before the callback runs, so a callback that disposes the same subscription stops at the
    // check above. Moving the callback to a local frees its captures when this call ends.
    state_->disposed = true;
    auto fn = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (fn) fn();
}

bool Disposable::IsDisposed() const {
    return !state_ || state_->disposed;
}

const Disposable& Disposable::AddTo(GameObject& owner) const {
    if (owner.IsDestroyed()) {
        Dispose();
        return *this;
    }
    TrackerOf(owner).AddUntilDestroy(*this);
    return *this;
}

const Disposable& Disposable::AddToDisable(GameObject& owner) const {
    if (owner.IsDestroyed()) {
        Dispose();
        return *this;
    }
    TrackerOf(owner).AddUntilDisable(*this);
    return *this;
}

const Disposable& Disposable::AddTo(CompositeDisposable& bag) const {
    bag.Add(*this);
    return *this;
}

SingleAssignmentDisposable::SingleAssignmentDisposable() : state_(std::make_shared<State>()) {}

void SingleAssignmentDisposable::Set(Disposable d) const {
    if (state_->disposed) {
        d.Dispose();
        return;
    }
    state_->inner = std::move(d);
    state_->assigned = true;
}

void SingleAssignmentDisposable::Dispose() const {
    if (state_->disposed) return;
    state_->disposed = true;
    // Before Set this is an empty handle; the flag alone is recorded, and Set acts on it later.
    auto inner = std::move(state_->inner);
    inner.Dispose();
}

bool SingleAssignmentDisposable::IsDisposed() const {
    return state_->disposed;
}

Disposable SingleAssignmentDisposable::AsDisposable() const {
    auto state = state_;
    return Disposable([state] {
        if (state->disposed) return;
        state->disposed = true;
        auto inner = std::move(state->inner);
        inner.Dispose();
    });
}

void CompositeDisposable::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    // Drop ended entries now and then so a long-lived bag does not grow without bound.
    if (items_.size() >= 64 && items_.size() % 64 == 0)
        std::erase_if(items_, [](auto& i) { return i.IsDisposed(); });
    // With 64 entries of which 60 have ended, the sweep leaves 4 and this makes 5; with none
    // ended, the next sweep comes at 128.
    items_.push_back(std::move(d));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Taken out first, because a callback may add to or clear this bag while the loop runs.
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d.Dispose();
}

}  // namespace engine::rx
