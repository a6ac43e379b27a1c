#pragma once
// The main-thread task queue: tasks posted from any thread run, in posting order, in the
// dispatcher's next per-frame step. It lives on a persistent object of its own; the
// queue itself belongs to the current runtime (a new runtime starts with none pending).

#include <functional>
#include "engine/core/component.h"

namespace game {

class TaskDispatcher : public engine::Component {
  public:
    using Task = std::function<void()>;

    // Any thread. The task waits for the next dispatcher step (without a runtime there
    // is no step to wait for: the task is dropped, with an error in the log).
    static void PostTask(Task task);
    // Makes sure the dispatcher exists (while the game runs), then returns it.
    static TaskDispatcher* Instance();
    static size_t PendingCount();

  protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
