/*
 * Answers from the registered tutorial when there is one, otherwise from a flag that, once set,
 * stays set.
 */
#include "game/services/tutorial_progress.h"

#include "engine/core/runtime.h"

namespace game {
namespace {

struct TutorialSlot {
    // Not owned: register null before the object is destroyed, because IsTutorialFinished calls
    // through this pointer.
    const TutorialProgress* progress = nullptr;
    bool finishMessageSeen = false;
};

TutorialSlot& Slot() {
    return engine::Runtime::Current().Service<TutorialSlot>();
}

}  // namespace

void SetTutorialProgress(const TutorialProgress* progress) {
    Slot().progress = progress;
}

bool IsTutorialFinished() {
    const auto& slot = Slot();
    return slot.progress ? slot.progress->isFinishTutorial() : slot.finishMessageSeen;
}

bool HasTutorialProgress() {
    return Slot().progress != nullptr;
}

void NoteTutorialFinishMessage() {
    Slot().finishMessageSeen = true;
}

}  // namespace game
