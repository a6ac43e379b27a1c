/*
 * Work handed over from other threads is run here in batches, one per Update. PostTask fills the
 * posted list under a mutex; Update moves that batch to a second list and runs it with the mutex
 * free. Posting does not make the dispatcher, so tasks wait until Instance() has made one and it
 * updates.
 */
#include "game/startup/task_dispatcher.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

namespace {

// The runtime's queue and its dispatcher.
struct TaskQueue {
    engine::Ref<TaskDispatcher> dispatcher;
    std::mutex lock;
    std::vector<TaskDispatcher::Task> posted;     // guarded by lock
    std::vector<TaskDispatcher::Task> executing;  // main thread only
};

TaskQueue* CurrentQueue() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Service<TaskQueue>() : nullptr;
}

}  // namespace

void TaskDispatcher::PostTask(Task task) {
    TaskQueue* queue = CurrentQueue();
    if (!queue) {
        engine::Log::Error("TaskDispatcher: a task was posted with no game running; it is dropped");
        return;
    }
    std::lock_guard lock(queue->lock);
    queue->posted.push_back(std::move(task));
}

// Tasks of the batch being run are not counted, since Update has already emptied posted.
size_t TaskDispatcher::PendingCount() {
    TaskQueue* queue = CurrentQueue();
    if (!queue) return 0;
    std::lock_guard lock(queue->lock);
    return queue->posted.size();
}

// The dispatcher reference is read and set without the lock, so unlike PostTask this belongs on
// the main thread.
TaskDispatcher* TaskDispatcher::Instance() {
    TaskQueue* queue = CurrentQueue();
    if (!queue) return nullptr;
    if (!queue->dispatcher) {
        auto& holder = engine::Runtime::Current().GetScene().CreateRoot("TaskDispatcher");
        queue->dispatcher = &holder.AddComponent<TaskDispatcher>();
    }
    return queue->dispatcher.Get();
}

void TaskDispatcher::Update() {
    TaskQueue& queue = *CurrentQueue();
    {
        // Held just for the hand-over: a task may call PostTask itself, which would deadlock on a
        // mutex still held here. Its new task lands in posted and waits for the next step.
        std::lock_guard lock(queue.lock);
        for (auto& t : queue.posted) queue.executing.push_back(std::move(t));
        queue.posted.clear();
    }
    auto& executing = queue.executing;
    for (size_t i = 0; i < executing.size(); ++i) {
        // Caught task by task, so one that throws does not stop those behind it.
        try {
            if (executing[i]) executing[i]();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("TaskDispatcher: ") + e.what());
        } catch (...) {
            engine::Log::Error("TaskDispatcher: unknown error");
        }
    }
    executing.clear();
}

void TaskDispatcher::OnDestroy() {
    TaskQueue* queue = CurrentQueue();
    if (!queue) return;
    {
        std::lock_guard lock(queue->lock);
        queue->posted.clear();
    }
    queue->executing.clear();
    if (queue->dispatcher.Get() == this) queue->dispatcher.Reset();
}

}  // namespace game
