#pragma once
// Base of scene components that need one set-up call after they are made. Making one
// posts its set-up to the task dispatcher; the set-up runs Initialize() in the next
// dispatcher step, and only for objects that really live in the game scene (a scene
// with at least two root objects: loaded templates belong to none).

#include <memory>

#include "engine/core/component.h"

namespace game {

class SceneComponent_Init : public engine::Component {
  public:
    SceneComponent_Init();
    ~SceneComponent_Init() override;

    virtual void Initialize() = 0;
    bool HasInitialized() const { return initialized_; }

  private:
    void initialize();

    std::shared_ptr<bool> alive_;
    bool initialized_ = false;
};

}  // namespace game
