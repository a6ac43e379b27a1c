/*
 * Moves work from other threads onto the main one: PostTask fills a locked list, and Update
 * empties it and runs the tasks.
 */
#include "game/startup/task_dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

void TaskDispatcher::PostTask(Task task) {
    std::lock_guard lock(postTasksLock);
    postTasks.push_back(std::move(task));
}

size_t TaskDispatcher::PendingCount() {
    std::lock_guard lock(postTasksLock);
    return postTasks.size();
}

TaskDispatcher* TaskDispatcher::Instance() {
    // Created on first use; without a current runtime the result is null.
    if (!instance && engine::Runtime::HasCurrent()) {
        auto& holder = engine::Runtime::Current().GetScene().CreateRoot("TaskDispatcher");
        instance = &holder.AddComponent<TaskDispatcher>();
    }
    return instance;
}

void TaskDispatcher::Update() {
    {
        std::lock_guard lock(postTasksLock);
        for (auto& t : postTasks) executing.push_back(std::move(t));
        postTasks.clear();
    }
    // Runs with the lock released, so a task may call PostTask itself; what it posts waits for the
    // next Update. A task that throws is logged and the following ones still run.
    for (size_t i = 0; i < executing.size(); ++i) {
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
    {
        std::lock_guard lock(postTasksLock);
        postTasks.clear();
    }
    executing.clear();
    if (instance == this) instance = nullptr;
}

}  // namespace game
