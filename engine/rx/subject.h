/*
 * Delivers pushed values to a list of observers, and builds remembered values, properties and an
 * observable list on top of that. Subject keeps its observers in shared state that its streams
 * reference only weakly, so a stream does not keep its source alive. BehaviorSubject wraps a
 * Subject with a stored value, and ReactiveProperty adds an equality check in front of it.
 * ReactiveCollection changes its items first and then pushes events through separate subjects.
 * There is no locking.
 */
#pragma once
// Subjects (hot streams the owner pushes into), behaviour subjects that remember their
// last value, reactive properties and reactive collections. Main thread only.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"

namespace engine::rx {

template <class T>
class Subject {
  public:
    Subject() : state_(std::make_shared<State>()) {}

    void OnNext(const T& value) const {
        if (state_->stopped) return;
        // A snapshot: subscribers added during the delivery wait for the next value,
        // removed ones are skipped by their stopped flag.
        auto snapshot = state_->observers;
        // The local pointer keeps this list alive while subscribing or disposing inside a handler
        // installs a new one.
        for (auto& o : *snapshot) o->OnNext(value);
    }
    void OnError(std::exception_ptr error) const {
        if (state_->stopped) return;
        // Set before delivery, so a handler that pushes into this subject again finds it stopped
        // and the call returns at once.
        state_->stopped = true;
        state_->error = error;
        auto snapshot = state_->observers;
        // Dropping the list releases the observers once the snapshot goes, even if the subject
        // itself lives on.
        state_->observers = std::make_shared<List>();
        for (auto& o : *snapshot) o->OnError(error);
    }
    void OnCompleted() const {
        if (state_->stopped) return;
        state_->stopped = true;
        auto snapshot = state_->observers;
        state_->observers = std::make_shared<List>();
        for (auto& o : *snapshot) o->OnCompleted();
    }
    bool HasObservers() const { return !state_->observers->empty(); }
    size_t ObserverCount() const { return state_->observers->size(); }
    bool IsStopped() const { return state_->stopped; }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](const Observer<T>& o) { return SubscribeTo(weak, o); });
    }

  protected:
    using List = std::vector<Observer<T>>;
    struct State {
        std::shared_ptr<List> observers = std::make_shared<List>();
        bool stopped = false;
        std::exception_ptr error;
    };

    static Disposable SubscribeTo(const std::weak_ptr<State>& weak, const Observer<T>& o) {
        auto state = weak.lock();
        if (!state) {
            o->OnCompleted();
            return Disposable::Empty();
        }
        // A late subscriber gets the stored ending at once: the error if there was one, otherwise
        // completion. Earlier values are not replayed.
        if (state->stopped) {
            if (state->error) {
                o->OnError(state->error);
            } else {
                o->OnCompleted();
            }
            return Disposable::Empty();
        }
        // The list is replaced and never edited in place, because OnNext may be iterating the
        // current one. Keep to this in any new code that changes the observers. Each subscription
        // therefore costs a copy of the list.
        auto next = std::make_shared<List>(*state->observers);
        next->push_back(o);
        state->observers = std::move(next);
        std::weak_ptr<ObserverState<T>> weakObserver = o;
        return Disposable([weak, weakObserver] {
            auto s = weak.lock();
            auto target = weakObserver.lock();
            // If the subject or the observer is already gone, there is nothing left to remove.
            if (!s || !target) return;
            auto next = std::make_shared<List>();
            next->reserve(s->observers->size());
            for (auto& x : *s->observers)
                if (x != target) next->push_back(x);
            s->observers = std::move(next);
        });
    }

    // Copies of a Subject share this state, so a value pushed through one copy reaches observers
    // subscribed through another. It is also why the push methods can be const.
    std::shared_ptr<State> state_;
};

// Remembers the latest value and hands it to each new subscriber at once.
template <class T>
class BehaviorSubject {
  public:
    explicit BehaviorSubject(T initial) : state_(std::make_shared<State>(std::move(initial))) {}

    const T& Value() const { return state_->value; }
    void OnNext(const T& value) const {
        if (state_->subject.IsStopped()) return;
        // Stored before delivery, so a handler that reads Value() sees the new value. Once the
        // subject has stopped, the last value stays as it was.
        state_->value = value;
        state_->subject.OnNext(value);
    }
    void OnCompleted() const { state_->subject.OnCompleted(); }
    void OnError(std::exception_ptr e) const { state_->subject.OnError(e); }
    bool HasObservers() const { return state_->subject.HasObservers(); }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](const Observer<T>& o) {
            auto s = weak.lock();
            if (!s) {
                o->OnCompleted();
                return Disposable::Empty();
            }
            // A stopped subject does not hand out its value; the subscription below then delivers
            // the error or completion instead.
            if (!s->subject.IsStopped()) o->OnNext(s->value);
            // The first value may be all the observer wanted, in which case it is not added to the
            // list.
            if (o->IsStopped()) return Disposable::Empty();
            return s->subject.AsObservable().SubscribeObserver(o);
        });
    }

  private:
    struct State {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        Subject<T> subject;
    };
    std::shared_ptr<State> state_;
};

// A value whose changes are a stream: subscribers get the current value at once and
// then each new value that differs from the previous one.
template <class T>
class ReactiveProperty {
  public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : subject_(std::move(initial)) {}

    const T& Value() const { return subject_.Value(); }
    void SetValue(const T& value) {
        // Needs operator== on T. With the value at 5, setting 5 is silent and setting 6 notifies.
        if (subject_.Value() == value) return;
        subject_.OnNext(value);
    }
    // Notifies even when the value is equal, for example to make subscribers refresh. After
    // Dispose it does nothing.
    void SetValueAndForceNotify(const T& value) { subject_.OnNext(value); }
    Observable<T> AsObservable() const { return subject_.AsObservable(); }
    // Changes only, without the current value first.
    Observable<T> SkipLatestValueOnSubscribe() const { return subject_.AsObservable().Skip(1); }
    // Completes the stream, but the last value can still be read.
    void Dispose() { subject_.OnCompleted(); }

  private:
    BehaviorSubject<T> subject_;
};

template <class T>
struct CollectionAddEvent {
    int index;
    T value;
};
template <class T>
struct CollectionRemoveEvent {
    // The position the item had before it was erased.
    int index;
    T value;
};

// An ordered list that reports additions, removals, resets and count changes.
template <class T>
class ReactiveCollection {
  public:
    void Add(T value) {
        items_.push_back(value);
        // The list already holds the item when the event goes out. Adding to a list of two reports
        // index 2, then a count of 3. The count is read after the add handlers have run, so it
        // includes changes they made.
        add_.OnNext({static_cast<int>(items_.size()) - 1, value});
        count_.OnNext(static_cast<int>(items_.size()));
    }
    bool Remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return false;
        const int index = static_cast<int>(it - items_.begin());
        // Copied before the erase because `value` may refer to an element of this very list, and
        // the erase would change or destroy it. Only the first equal item is removed.
        T removed = *it;
        items_.erase(it);
        remove_.OnNext({index, removed});
        count_.OnNext(static_cast<int>(items_.size()));
        return true;
    }
    void Clear() {
        const bool hadItems = !items_.empty();
        items_.clear();
        // Sent even when the list was already empty, whereas the count event needs a real change.
        // No removal events are sent for the items.
        reset_.OnNext(Unit{});
        if (hadItems) count_.OnNext(0);
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // An index out of range throws std::out_of_range. A negative one does too, since the cast
    // turns it into a huge number.
    const T& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return add_.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return remove_.AsObservable(); }
    Observable<Unit> ObserveReset() const { return reset_.AsObservable(); }
    Observable<int> ObserveCountChanged() const { return count_.AsObservable(); }

  private:
    std::vector<T> items_;
    Subject<CollectionAddEvent<T>> add_;
    Subject<CollectionRemoveEvent<T>> remove_;
    Subject<Unit> reset_;
    Subject<int> count_;
};

}  // namespace engine::rx
