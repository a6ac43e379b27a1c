#pragma once
// The main-thread task queue: tasks posted from any thread run, in posting order, in the
// dispatcher's next per-frame step. It lives on a persistent object of its own.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/component.h"

namespace game {

class TaskDispatcher : public engine::Component {
  public:
    using Task = std::function<void()>;

    // Any thread. The task waits for the next dispatcher step.
    static void PostTask(Task task);
    // Makes sure the dispatcher exists (while the game runs), then returns it.
    static TaskDispatcher* Instance();
    static size_t PendingCount();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    static inline TaskDispatcher* instance = nullptr;
    static inline std::mutex postTasksLock;
    static inline std::vector<Task> postTasks;  // guarded by postTasksLock
    static inline std::vector<Task> executing;  // main thread only
};

}  // namespace game
