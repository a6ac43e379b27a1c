#pragma once
// Subscriptions. A Disposable is a shared handle: copies end the same subscription,
// and letting the last copy go does NOT end it (a subscription made for the rest of
// the process needs no owner). Bind one to an object with AddTo.

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::rx {

class CompositeDisposable;

class Disposable {
  public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);
    static Disposable Empty() { return Disposable(); }

    void Dispose() const;
    bool IsDisposed() const;

    // Ends the subscription when the object is destroyed.
    const Disposable& AddTo(GameObject& owner) const;
    // Ends it when the object is disabled (deactivated) or destroyed, whichever is first.
    const Disposable& AddToDisable(GameObject& owner) const;
    const Disposable& AddTo(CompositeDisposable& bag) const;

  private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

// Holds a disposable that may be assigned after a dispose was already requested (a
// source that completes while it is being subscribed); it then disposes at once.
class SingleAssignmentDisposable {
  public:
    SingleAssignmentDisposable();
    void Set(Disposable d) const;
    void Dispose() const;
    bool IsDisposed() const;
    Disposable AsDisposable() const;

  private:
    struct State {
        Disposable inner;
        bool disposed = false;
        bool assigned = false;
    };
    std::shared_ptr<State> state_;
};

// A bag of subscriptions ended together.
class CompositeDisposable {
  public:
    CompositeDisposable() = default;
    ~CompositeDisposable() = default;
    void Add(Disposable d);
    void Dispose();  // ends all, and ends any added later at once
    void Clear();    // ends all, the bag stays usable
    bool IsDisposed() const { return disposed_; }
    size_t Count() const { return items_.size(); }

  private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

}  // namespace engine::rx
