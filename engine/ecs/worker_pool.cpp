/*
 * Runs queued tasks on a fixed set of threads and spreads indexed loops over them. Submit puts a
 * task in a queue guarded by one mutex, and each thread loops in Work, taking the oldest task.
 * ParallelFor queues helpers that share one ParallelRun with the calling thread; they all claim
 * indices from the same counter, and the caller then sleeps until the finished count reaches the
 * total.
 */
#include "engine/ecs/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

#include "engine/core/runtime.h"

namespace engine::ecs {
namespace {

thread_local const WorkerPool* tCurrentPool = nullptr;

struct ParallelRun {
    size_t count = 0;
    const std::function<void(size_t)>* body = nullptr;
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::mutex mutex;
    std::condition_variable allDone;
    std::exception_ptr error;

    // Takes indices until none is left. Only a taken index touches `body`, so a helper
    // that starts after the caller has returned does nothing.
    void Drain() {
        // fetch_add gives each index to one thread only. With count 3 and two threads, claims 0, 1
        // and 2 run, and claims 3 and 4 end the two loops.
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                (*body)(i);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!error) error = std::current_exception();
            }
            // An index whose body threw is counted too, or the caller would wait forever.
            // Notifying under the mutex keeps the wake-up from falling between the caller's check
            // and its sleep.
            if (finished.fetch_add(1) + 1 == count) {
                std::lock_guard lock(mutex);
                allDone.notify_all();
            }
        }
    }
};

}  // namespace

unsigned WorkerPool::DefaultWorkerCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown, which also gives one worker.
    return hardware > 1 ? hardware - 1 : 1;
}

WorkerPool::WorkerPool(unsigned workers) {
    workers = std::max(1u, workers);
    threads_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
    return Runtime::Current().Service<WorkerPool>();
}

bool WorkerPool::IsWorkerThread() const {
    return tCurrentPool == this;
}

void WorkerPool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    tCurrentPool = this;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            task();
        } catch (...) {
            // A task reports its own failures; one that throws must not end the worker.
        }
    }
}

void WorkerPool::ParallelFor(size_t count, const std::function<void(size_t)>& body) {
    if (count == 0) return;
    if (count == 1) {
        body(0);
        return;
    }
    // Ownership is shared because a queued helper may start after this call has returned.
    auto run = std::make_shared<ParallelRun>();
    run->count = count;
    run->body = &body;
    // The caller takes a share itself, so count 3 on 8 workers queues 2 helpers.
    const size_t helpers = std::min<size_t>(WorkerCount(), count - 1);
    for (size_t i = 0; i < helpers; ++i) Submit([run] { run->Drain(); });
    run->Drain();
    {
        std::unique_lock lock(run->mutex);
        run->allDone.wait(lock, [&] { return run->finished.load() == count; });
    }
    if (run->error) std::rethrow_exception(run->error);
}

}  // namespace engine::ecs
