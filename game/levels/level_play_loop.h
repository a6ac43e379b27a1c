#pragma once
// LevelPlayLoop: the bare play loop of a level — it opens the taps when the level has
// appeared, reopens them when a found clue point has been marked, raises the level's
// progress when every point of the current stage is found, and completes the level
// after the last stage. The level interface, when it is placed in the level's scene,
// runs this loop itself with its dialogue and animations and takes the place of this
// component (see the level scene's interface templates in tools/level_builder).
//
// Content: { "type": "LevelPlayLoop" } on the root of a template of the level's scene.

#include <vector>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"

namespace game {

class LevelStep;

class LevelPlayLoop : public engine::Component {
  public:
    bool Completed() const { return completed_; }

  protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void OnFound();
    engine::rx::CompositeDisposable subscriptions_;
    bool completed_ = false;
};

}  // namespace game
