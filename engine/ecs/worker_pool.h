#pragma once
// Worker threads for entity jobs and asset decoding. ParallelFor lets the calling
// thread take part, so it finishes even when every worker is busy with long tasks
// (file reading) and may be called from a worker itself.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ecs {

class WorkerPool {
  public:
    // One thread fewer than the machine has (the main thread is the other), at least one.
    static unsigned DefaultWorkerCount();
    explicit WorkerPool(unsigned workers = DefaultWorkerCount());
    // Tasks not yet started are dropped; running ones finish.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the current runtime, made on first use.
    static WorkerPool& Shared();

    unsigned WorkerCount() const { return static_cast<unsigned>(threads_.size()); }
    bool IsWorkerThread() const;

    // Runs `task` on a worker, some time later. Any thread.
    void Submit(std::function<void()> task);
    // Runs body(0) ... body(count - 1) on the workers and this thread; returns when all
    // have run. The first exception thrown by a body is rethrown here.
    void ParallelFor(size_t count, const std::function<void(size_t)>& body);

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::ecs
