#pragma once
// The message broker: publish a value of any type, receive the stream of one type.
//
// Published on the main thread, a message reaches every current subscriber of its type
// before Publish returns. Published from any other thread, it is handed to the main
// thread and delivered in the next update phase, in publishing order (per thread, and
// overall in the order the hand-over queue received them); nothing is lost or doubled.
// Subscribers that ask for ObserveOnMainThread() always get the hand-over.

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"

namespace engine::rx {

class MessageBroker {
  public:
    // The scheduler must exist before any other thread publishes (it is the hand-over).
    MessageBroker() { MainThreadScheduler::Current(); }
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The broker of the current runtime.
    static MessageBroker& Default() { return Runtime::Current().Service<MessageBroker>(); }

    template <class T>
    void Publish(const T& message) {
        Runtime& rt = Runtime::Current();
        if (!rt.IsMainThread()) {
            // Capture the broker weakly by going through the runtime at delivery time.
            MainThreadScheduler::Current().Post([message] { MessageBroker::Default().Publish(message); });
            return;
        }
        if (auto* subject = Find<T>()) subject->OnNext(message);
    }

    template <class T>
    Observable<T> Receive() {
        return SubjectFor<T>().AsObservable();
    }

    template <class T>
    size_t SubscriberCount() {
        auto* s = Find<T>();
        return s ? s->ObserverCount() : 0;
    }

  private:
    template <class T>
    static size_t Slot() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    Subject<T>* Find() {
        const size_t slot = Slot<T>();
        if (slot >= subjects_.size() || !subjects_[slot]) return nullptr;
        return static_cast<Subject<T>*>(subjects_[slot].get());
    }
    template <class T>
    Subject<T>& SubjectFor() {
        const size_t slot = Slot<T>();
        if (slot >= subjects_.size()) subjects_.resize(slot + 1);
        if (!subjects_[slot]) subjects_[slot] = std::make_shared<Subject<T>>();
        return *static_cast<Subject<T>*>(subjects_[slot].get());
    }

    std::vector<std::shared_ptr<void>> subjects_;  // main thread only
};

}  // namespace engine::rx
