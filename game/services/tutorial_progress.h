#pragma once
// Whether the tutorial is finished, as the network check asks it. The tutorial registers
// itself here when it exists; until then the answer is whether the tutorial's finish
// message has been published in this run.

namespace game {

class TutorialProgress {
  public:
    virtual ~TutorialProgress() = default;
    virtual bool isFinishTutorial() const = 0;
};

void SetTutorialProgress(const TutorialProgress* progress);
bool IsTutorialFinished();
// A tutorial has registered itself in this run.
bool HasTutorialProgress();
// The finish message was seen (the answer while no tutorial is registered).
void NoteTutorialFinishMessage();

}  // namespace game
