/*
 * Builds streams by wrapping subscribe functions. An operator such as Where captures a copy of its
 * source; subscribing to the result makes an inner observer that forwards to the downstream one
 * and subscribes it to the source, so setup runs from the last operator up while values run down.
 * ObserverState holds the end flag, and stopping it disposes its Upstream handle, which carries
 * the end back toward the source. Counters, queues and bags are made inside the subscribe
 * function, so subscribers do not share them; ConnectableObservable is the exception and shares
 * one state. The flags are plain fields without locks.
 */
#pragma once
// Push streams: an Observable<T> delivers values, then at most one completion or error,
// to each subscriber. Operators build new observables; nothing runs until a subscribe.
// Time-based operators run on the main thread on the runtime's clock (scheduler.h).
//
// Guarantees every operator keeps: no value after the end (completion, error or
// dispose), at most one end, and disposing a subscription stops its deliveries at once,
// also from inside a delivery.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine::rx {

// Carries no data; it stands for "something happened" where a stream needs a value type. Two Units
// compare equal, so Distinct on a Unit stream passes just the first.
struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace detail {
// Implemented in scheduler.cpp; the main-thread scheduler of the current runtime.
Disposable ScheduleAfterSeconds(double seconds, std::function<void()> action);
Disposable ScheduleAfterFrames(std::int64_t frames, std::function<void()> action);
Disposable ScheduleEndOfFrame(std::function<void()> action);
// Returns no handle, so a posted action cannot be withdrawn by its caller; ObserveOnMainThread
// relies on the observer's end flag to drop late deliveries.
void PostToMainThread(std::function<void()> action);
// Takes errors that reach an observer made without an error callback.
void ReportUnhandledError(std::exception_ptr error);
}  // namespace detail

// One subscriber's callbacks plus its end flag. Shared by the operator chain.
template <class T>
class ObserverState {
  public:
    using NextFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(std::exception_ptr)>;
    using DoneFn = std::function<void()>;

    // Each callback may be null: without next_ values are dropped, without error_ the error goes
    // to ReportUnhandledError, and without done_ a completion just stops the observer.
    ObserverState(NextFn n, ErrorFn e, DoneFn d)
        : next_(std::move(n)), error_(std::move(e)), done_(std::move(d)) {}

    void OnNext(const T& value) {
        if (stopped_ || !next_) return;
        // Counts nested deliveries, since a callback may make the source deliver again. If a
        // callback at depth 1 triggers a second value whose callback disposes, the inner return
        // lowers 2 to 1 and releases nothing; the outer return reaches 0 and releases.
        ++depth_;
        next_(value);
        if (--depth_ == 0 && stopped_) Release();
    }
    void OnError(std::exception_ptr error) {
        if (stopped_) return;
        // Taken out before Stop, which may release the callbacks. The observer has therefore
        // stopped and its upstream is disposed before the callback runs, so anything delivered to
        // it from inside the callback is ignored.
        ErrorFn fn = std::move(error_);
        Stop();
        if (fn) {
            fn(error);
        } else {
            detail::ReportUnhandledError(error);
        }
    }
    void OnCompleted() {
        if (stopped_) return;
        // Same order as in OnError, for the same reason.
        DoneFn fn = std::move(done_);
        Stop();
        if (fn) fn();
    }
    bool IsStopped() const { return stopped_; }
    // Ends the subscription without a notice and releases the callbacks (and what they
    // hold). Called from inside its own delivery, the release waits until it returns.
    void Stop() {
        if (stopped_) return;
        // Set before the upstream is disposed, since that can run code which calls Stop on this
        // observer again.
        stopped_ = true;
        // If the source is still being subscribed, no handle is assigned yet; the request is
        // remembered and the handle is disposed when it arrives.
        upstream_.Dispose();
        if (depth_ == 0) Release();
    }
    // The subscription this subscriber sits on; ended when it stops.
    SingleAssignmentDisposable& Upstream() { return upstream_; }

  private:
    // These often capture the downstream observer, so holding them after the end would keep the
    // chain below alive.
    NextFn next_;
    ErrorFn error_;
    DoneFn done_;
    // Moves the callbacks to locals so the members are already empty when the captured objects are
    // destroyed, as that may lead back to this observer. The null assignments are needed because a
    // moved-from std::function has an unspecified value.
    void Release() {
        NextFn n = std::move(next_);
        ErrorFn e = std::move(error_);
        DoneFn d = std::move(done_);
        next_ = nullptr;
        error_ = nullptr;
        done_ = nullptr;
    }

    bool stopped_ = false;
    // OnNext calls in progress. End callbacks are not counted, because they run from locals that
    // Release does not touch.
    int depth_ = 0;
    SingleAssignmentDisposable upstream_;
};

template <class T>
using Observer = std::shared_ptr<ObserverState<T>>;

template <class T>
Observer<T> MakeObserver(typename ObserverState<T>::NextFn n, typename ObserverState<T>::ErrorFn e = nullptr,
                         typename ObserverState<T>::DoneFn d = nullptr) {
    return std::make_shared<ObserverState<T>>(std::move(n), std::move(e), std::move(d));
}

template <class T>
class ConnectableObservable;

template <class T>
class Observable {
  public:
    using ValueType = T;
    // The subscribe function wires `observer` to the source and returns what ends it.
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    // Has no subscribe function: subscribing to it returns an empty handle and delivers nothing,
    // not even an end.
    Observable() = default;
    // Copies share this function, so operators can capture an observable by value at little cost.
    // It runs anew for each subscribe; state meant for one subscriber must be created inside it.
    explicit Observable(SubscribeFn fn) : fn_(std::make_shared<SubscribeFn>(std::move(fn))) {}
    bool IsValid() const { return fn_ != nullptr; }

    // The source keeps the subscriber alive while it can still deliver; the returned
    // handle refers to it weakly, so a chain never holds itself in a cycle.
    Disposable SubscribeObserver(const Observer<T>& observer) const {
        if (!fn_) return Disposable::Empty();
        // The source may end the observer inside this call. Set then finds the upstream already
        // disposed and disposes the new handle at once.
        observer->Upstream().Set((*fn_)(observer));
        std::weak_ptr<ObserverState<T>> weak = observer;
        return Disposable([weak] {
            if (auto o = weak.lock()) o->Stop();
        });
    }
    Disposable Subscribe(typename ObserverState<T>::NextFn onNext = nullptr,
                         typename ObserverState<T>::ErrorFn onError = nullptr,
                         typename ObserverState<T>::DoneFn onCompleted = nullptr) const {
        // A null onNext gets an empty function, but a null onError stays null, so errors nobody
        // handles are still reported.
        if (!onNext) onNext = [](const T&) {};
        return SubscribeObserver(
            MakeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }
    // Subscribe for the end only (completion streams).
    Disposable SubscribeCompleted(std::function<void()> onCompleted) const {
        // With no error callback given, a failure of the stream goes to ReportUnhandledError and
        // onCompleted does not run.
        return Subscribe(nullptr, nullptr, std::move(onCompleted));
    }

    // ---- operators ----

    template <class Pred>
    Observable<T> Where(Pred pred) const {
        // Copied, because the new observable may outlive this one. The other operators do the
        // same.
        auto src = *this;
        return Observable<T>([src, pred](const Observer<T>& down) {
            return src.SubscribeObserver(MakeObserver<T>(
                [down, pred](const T& v) {
                    // A rejected value is dropped and the stream goes on, unlike in TakeWhile.
                    if (pred(v)) down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    // U is the decayed result of f, so a function returning a const reference to a string gives a
    // stream of string values.
    template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> Select(F f) const {
        auto src = *this;
        return Observable<U>([src, f](const Observer<U>& down) {
            // f runs once per value for each subscriber, so its side effects repeat unless the
            // result is shared.
            return src.SubscribeObserver(MakeObserver<T>([down, f](const T& v) { down->OnNext(f(v)); },
                                                         [down](std::exception_ptr e) { down->OnError(e); },
                                                         [down] { down->OnCompleted(); }));
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Every value not delivered before to this subscriber (a set of seen values).
    Observable<T> Distinct() const {
        auto src = *this;
        return Observable<T>([src](const Observer<T>& down) {
            // Grows by one entry per new value for as long as the subscription holds it, so it
            // suits streams with few different values.
            auto seen = std::make_shared<std::vector<T>>();
            return src.SubscribeObserver(MakeObserver<T>(
                [down, seen](const T& v) {
                    // A linear search that needs only ==, no hash or ordering. The values 1, 2, 1,
                    // 3 come out as 1, 2, 3.
                    for (const T& s : *seen)
                        if (s == v) return;
                    // Stored before delivery, so an equal value arriving from inside OnNext is
                    // already known.
                    seen->push_back(v);
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    // Every value that differs from the one delivered just before.
    Observable<T> DistinctUntilChanged() const {
        auto src = *this;
        return Observable<T>([src](const Observer<T>& down) {
            // Empty until the first value, which therefore passes even if it equals a default T.
            // The values 1, 1, 2, 1 come out as 1, 2, 1.
            auto last = std::make_shared<std::optional<T>>();
            return src.SubscribeObserver(MakeObserver<T>(
                [down, last](const T& v) {
                    if (*last && **last == v) return;
                    *last = v;
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    Observable<T> Take(int count) const {
        auto src = *this;
        return Observable<T>([src, count](const Observer<T>& down) {
            // Nothing would trigger the completion below, so this case ends without subscribing to
            // the source.
            if (count <= 0) {
                down->OnCompleted();
                return Disposable::Empty();
            }
            auto left = std::make_shared<int>(count);
            // Weak, because inner's own callback holds this pointer; a strong one would make inner
            // keep itself alive.
            auto self = std::make_shared<std::weak_ptr<ObserverState<T>>>();
            auto inner = MakeObserver<T>(
                [down, left, self](const T& v) {
                    if (*left <= 0) return;
                    // Lowered before delivery, so values raised from inside OnNext draw on the
                    // same quota. With a count of 2, if the first value's callback triggers two
                    // more, one is delivered and the other dropped.
                    --*left;
                    down->OnNext(v);
                    if (*left > 0) return;
                    down->OnCompleted();
                    // The end of down reaches the source through its Upstream handle, which is not
                    // assigned yet if the source delivers while being subscribed. Stopping inner
                    // directly covers that case.
                    if (auto me = self->lock()) me->Stop();  // leave the source now
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); });
            *self = inner;
            return src.SubscribeObserver(inner);
        });
    }

    // A source that completes without a value gives a completion without a value, not an error.
    Observable<T> First() const { return Take(1); }

    Observable<T> Skip(int count) const {
        auto src = *this;
        return Observable<T>([src, count](const Observer<T>& down) {
            // With a count of 2, the values 5, 6, 7 leave only 7; zero or a negative count skips
            // nothing.
            auto left = std::make_shared<int>(count);
            return src.SubscribeObserver(MakeObserver<T>(
                [down, left](const T& v) {
                    if (*left > 0) {
                        --*left;
                        return;
                    }
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    template <class Pred>
    Observable<T> TakeWhile(Pred pred) const {
        auto src = *this;
        return Observable<T>([src, pred](const Observer<T>& down) {
            return src.SubscribeObserver(MakeObserver<T>(
                [down, pred](const T& v) {
                    if (pred(v)) {
                        down->OnNext(v);
                    } else {
                        // The value that fails the test is not delivered. With the test v < 3, the
                        // values 1, 2, 3, 1 give 1, 2 and then the completion; the last 1 no
                        // longer counts.
                        down->OnCompleted();
                    }
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    // Values until `other` delivers its first value (then completes).
    template <class U>
    Observable<T> TakeUntil(const Observable<U>& other) const {
        auto src = *this;
        return Observable<T>([src, other](const Observer<T>& down) {
            // Subscribed before the source, so a trigger that fires at once keeps the source from
            // being subscribed at all. There is no completion callback: if `other` completes
            // without a value, the stream runs on, while an error from it is passed down.
            auto stopper = other.Subscribe([down](const U&) { down->OnCompleted(); },
                                           [down](std::exception_ptr e) { down->OnError(e); });
            if (down->IsStopped()) {
                stopper.Dispose();
                return Disposable::Empty();
            }
            auto main = src.SubscribeObserver(MakeObserver<T>(
                [down](const T& v) { down->OnNext(v); }, [down](std::exception_ptr e) { down->OnError(e); },
                [down] { down->OnCompleted(); }));
            // Also disposed when the source ends first, which releases the subscription to
            // `other`.
            return Disposable([stopper, main] {
                stopper.Dispose();
                main.Dispose();
            });
        });
    }

    template <class F>
    Observable<T> Do(F onNext) const {
        auto src = *this;
        return Observable<T>([src, onNext](const Observer<T>& down) {
            return src.SubscribeObserver(MakeObserver<T>(
                [down, onNext](const T& v) {
                    // Runs before the value goes down, and once per subscriber rather than once
                    // per value of the source.
                    onNext(v);
                    down->OnNext(v);
                },
                [down](std::exception_ptr e) { down->OnError(e); }, [down] { down->OnCompleted(); }));
        });
    }

    Observable<T> DoOnCompleted(std::function<void()> action) const {
        auto src = *this;
        return Observable<T>([src, action](const Observer<T>& down) {
            return src.SubscribeObserver(MakeObserver<T>([down](const T& v) { down->OnNext(v); },
                                                         [down](std::exception_ptr e) { down->OnError(e); },
                                                         [down, action] {
                                                             // Runs before the completion is passed down. An
                                                             // error or a dispose does not run it; Finally covers
                                                             // those.
                                                             action();
                                                             down->OnCompleted();
                                                         }));
        });
    }

    // Runs `action` once when the subscription ends, however it ends.
    Observable<T> Finally(std::function<void()> action) const {
        auto src = *this;
        return Observable<T>([src, action](const Observer<T>& down) {
            // An end can reach `once` twice: from the callbacks below and from the returned
            // handle, which down disposes when it stops. This flag lets the first one through
            // only.
            auto ran = std::make_shared<bool>(false);
            auto once = [ran, action] {
                if (*ran) return;
                *ran = true;
                action();
            };
            auto inner = src.SubscribeObserver(MakeObserver<T>([down](const T& v) { down->OnNext(v); },
                                                               [down, once](std::exception_ptr e) {
                                                                   down->OnError(e);
                                                                   once();
                                                               },
                                                               [down, once] {
                                                                   // With the handle already assigned, stopping down
                                                                   // disposes it, so `action` runs before down's own
                                                                   // completion callback. If the source completes while
                                                                   // being subscribed, the callback comes first and
                                                                   // `action` after it. Errors follow the same order.
                                                                   down->OnCompleted();
                                                                   once();
                                                               }));
            return Disposable([inner, once] {
                inner.Dispose();
                once();
            });
        });
    }

    Observable<T> Merge(const Observable<T>& other) const { return MergeAll({*this, other}); }

    static Observable<T> MergeAll(std::vector<Observable<T>> sources) {
        return Observable<T>([sources](const Observer<T>& down) {
            auto remaining = std::make_shared<size_t>(sources.size());
            // With no sources nothing would ever lower the count to zero, so the completion is
            // sent here.
            if (sources.empty()) {
                down->OnCompleted();
                return Disposable::Empty();
            }
            auto bag = std::make_shared<CompositeDisposable>();
            for (auto& s : sources) {
                // An error, or an operator below such as Take, may stop down during the loop; the
                // remaining sources are then left alone.
                if (down->IsStopped()) break;
                bag->Add(
                    s.SubscribeObserver(MakeObserver<T>([down](const T& v) { down->OnNext(v); },
                                                        [down](std::exception_ptr e) { down->OnError(e); },
                                                        [down, remaining] {
                                                            // Three sources need three completions. One error is
                                                            // enough to end down, whatever the count.
                                                            if (--*remaining == 0) down->OnCompleted();
                                                        })));
            }
            return Disposable([bag] { bag->Dispose(); });
        });
    }

    // Each value delivered `seconds` later on the main thread; the completion too.
    Observable<T> Delay(double seconds) const {
        auto src = *this;
        return Observable<T>([src, seconds](const Observer<T>& down) {
            auto pending = std::make_shared<CompositeDisposable>();
            // Errors are not delayed. With a delay of 2 seconds, a value followed by an error 1
            // second later is lost, because the error stops down first.
            auto inner = src.SubscribeObserver(MakeObserver<T>(
                [down, seconds, pending](const T& v) {
                    // The lambda copies v, since the reference need not stay valid after this
                    // call.
                    pending->Add(detail::ScheduleAfterSeconds(seconds, [down, v] { down->OnNext(v); }));
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down, seconds, pending] {
                    // Delayed by the same time as the values, because an immediate completion
                    // would stop down and cut off those still waiting.
                    pending->Add(detail::ScheduleAfterSeconds(seconds, [down] { down->OnCompleted(); }));
                }));
            return Disposable([inner, pending] {
                inner.Dispose();
                pending->Dispose();
            });
        });
    }

    // Works like Delay but counts frames: values and the completion wait, while an error passes at
    // once and discards what is pending.
    Observable<T> DelayFrame(int frames) const {
        auto src = *this;
        return Observable<T>([src, frames](const Observer<T>& down) {
            auto pending = std::make_shared<CompositeDisposable>();
            auto inner = src.SubscribeObserver(MakeObserver<T>(
                [down, frames, pending](const T& v) {
                    pending->Add(detail::ScheduleAfterFrames(frames, [down, v] { down->OnNext(v); }));
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down, frames, pending] {
                    pending->Add(detail::ScheduleAfterFrames(frames, [down] { down->OnCompleted(); }));
                }));
            return Disposable([inner, pending] {
                inner.Dispose();
                pending->Dispose();
            });
        });
    }

    // Deliveries handed over to the main thread's next dispatch.
    Observable<T> ObserveOnMainThread() const {
        auto src = *this;
        return Observable<T>([src](const Observer<T>& down) {
            // All three kinds of notice are posted, since an end passed on directly would overtake
            // values still waiting. If down stops before a posted action runs, its end flag drops
            // the delivery.
            return src.SubscribeObserver(MakeObserver<T>(
                [down](const T& v) { detail::PostToMainThread([down, v] { down->OnNext(v); }); },
                [down](std::exception_ptr e) { detail::PostToMainThread([down, e] { down->OnError(e); }); },
                [down] { detail::PostToMainThread([down] { down->OnCompleted(); }); }));
        });
    }

    // The values that arrived during one frame, as one list, at the end of that frame
    // (nothing for a frame in which none arrived).
    Observable<std::vector<T>> BatchFrame() const {
        auto src = *this;
        return Observable<std::vector<T>>([src](const Observer<std::vector<T>>& down) {
            auto batch = std::make_shared<std::vector<T>>();
            // Holds the handle of the flush that is scheduled for the current batch, so a
            // completion or a dispose can reach it.
            auto flush = std::make_shared<Disposable>();
            auto inner = src.SubscribeObserver(MakeObserver<T>(
                [down, batch, flush](const T& v) {
                    // Only the value that finds the batch empty schedules a flush; three values in
                    // one frame give one flush with a list of three.
                    const bool first = batch->empty();
                    batch->push_back(v);
                    if (!first) return;
                    *flush = detail::ScheduleEndOfFrame([down, batch] {
                        std::vector<T> out;
                        // Swapped out before delivery, so a value arriving from inside OnNext
                        // starts a new batch with its own flush.
                        out.swap(*batch);
                        down->OnNext(out);
                    });
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down, batch, flush] {
                    // The completion does not wait for the end of the frame. The scheduled flush
                    // is dropped and the rest is delivered now, because down takes nothing after
                    // OnCompleted. An error, in contrast, discards the batch.
                    flush->Dispose();
                    if (!batch->empty()) {
                        std::vector<T> out;
                        out.swap(*batch);
                        down->OnNext(out);
                    }
                    down->OnCompleted();
                }));
            return Disposable([inner, flush] {
                inner.Dispose();
                flush->Dispose();
            });
        });
    }

    // Each value mapped to a stream whose values are merged; completes when the source
    // and every inner stream have completed.
    template <class F, class Inner = std::decay_t<std::invoke_result_t<F, const T&>>,
              class U = typename Inner::ValueType>
    Observable<U> SelectMany(F f) const {
        auto src = *this;
        return Observable<U>([src, f](const Observer<U>& down) {
            auto bag = std::make_shared<CompositeDisposable>();
            // Starts at 1 for the source itself, so inner streams that finish early cannot
            // complete the result. Two values raise it to 3, and the ends of the source and both
            // inner streams bring it to 0.
            auto active = std::make_shared<int>(1);
            auto finishOne = [down, active] {
                if (--*active == 0) down->OnCompleted();
            };
            bag->Add(src.SubscribeObserver(MakeObserver<T>(
                [down, f, bag, active, finishOne](const T& v) {
                    // Raised before subscribing, because a stream such as Return completes inside
                    // the call and lowers it right away.
                    ++*active;
                    // Inner streams run side by side, so their values may interleave. If the bag
                    // has been disposed meanwhile, Add ends the new subscription at once.
                    bag->Add(f(v).SubscribeObserver(
                        MakeObserver<U>([down](const U& u) { down->OnNext(u); },
                                        [down](std::exception_ptr e) { down->OnError(e); }, finishOne)));
                },
                [down](std::exception_ptr e) { down->OnError(e); }, finishOne)));
            return Disposable([bag] { bag->Dispose(); });
        });
    }

    // When this stream completes, continue with the stream made from its last value.
    template <class F, class Inner = std::decay_t<std::invoke_result_t<F, const T&>>,
              class U = typename Inner::ValueType>
    Observable<U> ContinueWith(F f) const {
        auto src = *this;
        return Observable<U>([src, f](const Observer<U>& down) {
            auto last = std::make_shared<std::optional<T>>();
            // Created up front so the returned handle covers the second stream, which does not
            // exist yet. If the subscription ends while f runs, Set disposes the new handle at
            // once.
            auto next = std::make_shared<SingleAssignmentDisposable>();
            auto first = src.SubscribeObserver(MakeObserver<T>(
                [last](const T& v) { *last = v; }, [down](std::exception_ptr e) { down->OnError(e); },
                [down, f, last, next] {
                    // There is no value to give to f, so the result completes empty and f is not
                    // called.
                    if (!*last) {
                        down->OnCompleted();
                        return;
                    }
                    // For a source of 1, 2, 3 this calls f once, with 3.
                    next->Set(f(**last).SubscribeObserver(
                        MakeObserver<U>([down](const U& u) { down->OnNext(u); },
                                        [down](std::exception_ptr e) { down->OnError(e); },
                                        [down] { down->OnCompleted(); })));
                }));
            return Disposable([first, next] {
                first.Dispose();
                next->Dispose();
            });
        });
    }

    // Pairs the n-th values of both streams.
    template <class U>
    Observable<std::pair<T, U>> Zip(const Observable<U>& other) const {
        auto src = *this;
        return Observable<std::pair<T, U>>([src, other](const Observer<std::pair<T, U>>& down) {
            // Values waiting for a partner. They pile up without limit if one stream is much
            // faster than the other.
            auto left = std::make_shared<std::deque<T>>();
            auto right = std::make_shared<std::deque<U>>();
            auto doneL = std::make_shared<bool>(false), doneR = std::make_shared<bool>(false);
            auto emit = [down, left, right, doneL, doneR] {
                while (!left->empty() && !right->empty()) {
                    // Copied and popped before delivery, so a value pushed from inside OnNext
                    // meets the right partner.
                    auto pair = std::make_pair(left->front(), right->front());
                    left->pop_front();
                    right->pop_front();
                    down->OnNext(pair);
                }
                // An ended side with an empty queue can form no more pairs. If the left sends 1, 2
                // and ends while the right has sent one value, 2 is still waiting, so the result
                // stays open for one more right value.
                if ((*doneL && left->empty()) || (*doneR && right->empty())) down->OnCompleted();
            };
            auto a = src.SubscribeObserver(MakeObserver<T>(
                [left, emit](const T& v) {
                    left->push_back(v);
                    emit();
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [doneL, emit] {
                    *doneL = true;
                    emit();
                }));
            auto b = other.SubscribeObserver(MakeObserver<U>(
                [right, emit](const U& v) {
                    right->push_back(v);
                    emit();
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [doneR, emit] {
                    *doneR = true;
                    emit();
                }));
            return Disposable([a, b] {
                a.Dispose();
                b.Dispose();
            });
        });
    }

    // Shares one subscription to this stream among all subscribers of the result.
    ConnectableObservable<T> Publish() const;
    // Publish().RefCount(): connected while it has subscribers.
    Observable<T> Share() const;

  private:
    std::shared_ptr<SubscribeFn> fn_;
};

// ---- creation ----

template <class T>
Observable<T> Return(T value) {
    return Observable<T>([value](const Observer<T>& o) {
        // Delivered inside the subscribe call. A subscriber that stops itself on this value gets
        // no completion, as OnCompleted checks the end flag.
        o->OnNext(value);
        o->OnCompleted();
        return Disposable::Empty();
    });
}

inline Observable<Unit> ReturnUnit() {
    return Return(Unit{});
}

template <class T>
Observable<T> Empty() {
    return Observable<T>([](const Observer<T>& o) {
        o->OnCompleted();
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Never() {
    // Does not keep the observer, as there is nothing to deliver to it.
    return Observable<T>([](const Observer<T>&) { return Disposable::Empty(); });
}

template <class T>
Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error](const Observer<T>& o) {
        // Each subscriber gets the same exception pointer, during its subscribe call.
        o->OnError(error);
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Create(std::function<Disposable(const Observer<T>&)> fn) {
    // `fn` must return the handle that ends its source; an empty handle means there is nothing to
    // end.
    return Observable<T>(std::move(fn));
}

template <class F, class Obs = std::decay_t<std::invoke_result_t<F>>>
Obs Defer(F factory) {
    using T = typename Obs::ValueType;
    // The factory runs at each subscribe, so the stream can depend on the state at that moment.
    return Obs([factory](const Observer<T>& o) { return factory().SubscribeObserver(o); });
}

// Completes when every source has completed; delivers one Unit then.
inline Observable<Unit> WhenAll(std::vector<Observable<Unit>> sources) {
    return Observable<Unit>([sources](const Observer<Unit>& down) {
        if (sources.empty()) {
            // Waiting for nothing counts as done, so unlike MergeAll an empty list still delivers
            // a value before the completion.
            down->OnNext(Unit{});
            down->OnCompleted();
            return Disposable::Empty();
        }
        auto remaining = std::make_shared<size_t>(sources.size());
        auto bag = std::make_shared<CompositeDisposable>();
        for (auto& s : sources) {
            // The null callback ignores the sources' values, as only their ends count. The first
            // error ends the result without waiting for the others.
            bag->Add(s.SubscribeObserver(MakeObserver<Unit>(
                nullptr, [down](std::exception_ptr e) { down->OnError(e); },
                [down, remaining] {
                    // With three sources the count goes 2, 1, 0, and only the last completion
                    // passes this line.
                    if (--*remaining > 0) return;
                    down->OnNext(Unit{});
                    down->OnCompleted();
                })));
        }
        return Disposable([bag] { bag->Dispose(); });
    });
}

// ---- multicasting ----

template <class T>
class ConnectableObservable {
  public:
    // Separates joining from running: AsObservable puts a subscriber on the list, and Connect
    // makes the one subscription to the source that feeds the list. Values sent before a
    // subscriber joins are not repeated for it.
    explicit ConnectableObservable(Observable<T> source) : state_(std::make_shared<State>()) {
        state_->source = std::move(source);
    }
    Observable<T> AsObservable() const {
        auto state = state_;
        return Observable<T>([state](const Observer<T>& o) {
            // A strong reference, so a waiting subscriber stays alive even if its caller keeps no
            // handle.
            state->observers.push_back(o);
            std::weak_ptr<ObserverState<T>> weak = o;
            return Disposable([state, weak] {
                auto& list = state->observers;
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i] == weak.lock()) {
                        list.erase(list.begin() + static_cast<long>(i));
                        break;
                    }
            });
        });
    }
    Disposable Connect() const {
        // While a connection is live, a further call returns the same handle, so the source is not
        // subscribed twice.
        if (state_->connection && !state_->connection->IsDisposed()) return *state_->connection;
        auto state = state_;
        // Weak, because the state owns the source; a strong capture would let the source's
        // observer keep that state alive.
        std::weak_ptr<State> weak = state_;
        auto conn = state->source.Subscribe(
            [weak](const T& v) {
                if (auto s = weak.lock()) {
                    // A copy, because a callback may join or leave and so change the list. It also
                    // keeps each observer alive through its call. One that stopped meanwhile
                    // ignores the value, and one that joined waits for the next.
                    auto snapshot = s->observers;
                    for (auto& o : snapshot) o->OnNext(v);
                }
            },
            [weak](std::exception_ptr e) {
                if (auto s = weak.lock()) {
                    // The copy matters here too, since ending an observer disposes its upstream,
                    // which may erase it from the list during the loop.
                    auto snapshot = s->observers;
                    for (auto& o : snapshot) o->OnError(e);
                }
            },
            [weak] {
                if (auto s = weak.lock()) {
                    auto snapshot = s->observers;
                    for (auto& o : snapshot) o->OnCompleted();
                }
            });
        state_->connection = std::make_shared<Disposable>(conn);
        return conn;
    }
    // Connects with the first subscriber and disconnects when the last one leaves.
    Observable<T> RefCount() const {
        auto self = *this;
        return Observable<T>([self](const Observer<T>& o) {
            // Joined before connecting, so values the source delivers inside Connect reach the
            // first subscriber.
            auto inner = self.AsObservable().SubscribeObserver(o);
            auto& st = *self.state_;
            ++st.refCount;
            // The first subscriber connects and a second only raises the count to 2. When one
            // leaves it drops to 1 and the connection stays; at 0 it is disposed.
            if (st.refCount == 1) self.Connect();
            auto counted = std::make_shared<bool>(true);
            auto state = self.state_;
            return Disposable([inner, state, counted] {
                inner.Dispose();
                if (!*counted) return;
                *counted = false;
                if (--state->refCount == 0 && state->connection) {
                    // Moved out before the dispose, so a subscriber arriving during it finds no
                    // connection and makes a new one.
                    auto c = std::move(state->connection);
                    c->Dispose();
                }
            });
        });
    }
    // Counts subscribers that came through RefCount; those that joined through AsObservable are
    // not included.
    int RefCountValue() const { return state_->refCount; }
    bool IsConnected() const { return state_->connection && !state_->connection->IsDisposed(); }

  private:
    struct State {
        Observable<T> source;
        std::vector<Observer<T>> observers;
        // Null until the first Connect, and again after RefCount drops to zero.
        std::shared_ptr<Disposable> connection;
        int refCount = 0;
    };
    std::shared_ptr<State> state_;
};

template <class T>
ConnectableObservable<T> Observable<T>::Publish() const {
    // Each call makes its own state, so two Publish calls on one stream can lead to two
    // subscriptions to it. To share, pass the result around.
    return ConnectableObservable<T>(*this);
}

template <class T>
Observable<T> Observable<T>::Share() const {
    // After the last subscriber has left, the next one connects again, which subscribes to the
    // source anew.
    return Publish().RefCount();
}

}  // namespace engine::rx
