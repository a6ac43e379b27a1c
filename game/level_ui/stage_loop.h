#pragma once
// The stages of a level as the interface plays them: the clue points of a stage
// announce themselves in one frame; the loop lays out the tray for them and counts
// their finds. When every point is found the markers are cleared and the level's
// progress goes up (possibly after an interstitial, as the pacing decides), which
// starts the next stage; after the last one the closing talk runs, or the level
// completes at once when there is nothing to say.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"

namespace game {

class LevelStep;
class LevelUiRootScript;

class StageLoop {
  public:
    explicit StageLoop(LevelUiRootScript& root) : root_(root) {}

    // Starts a stage with every frame's announced points while `owner` lives.
    void Listen(engine::GameObject& owner);
    void Dispose();

    int StagesStarted() const { return stagesStarted_; }
    std::int32_t CorrectCount() const { return correct_ ? correct_->Value() : 0; }

  private:
    void OnStepBatch(const std::vector<engine::Ref<LevelStep>>& batch);
    void OnPointFound();
    void CountFinds(std::size_t pointCount);
    void OnStageFinished();
    void AfterStageMarkersGone();

    LevelUiRootScript& root_;
    std::shared_ptr<engine::rx::ReactiveProperty<std::int32_t>> correct_;
    engine::rx::CompositeDisposable stage_;  // the current stage's subscriptions
    engine::rx::Disposable counter_;
    engine::rx::Disposable markersGone_;
    engine::rx::Disposable finishTalkDelay_;
    int stagesStarted_ = 0;
};

}  // namespace game
