/*
 * Keeps the clue points in one list ordered by stage and answers questions about which are found.
 * The list holds plain pointers it does not own: LevelStep adds itself when enabled and removes
 * itself when destroyed. The methods that change or search the list take the same lock, so they
 * must not call one another.
 */
#include "game/levels/single_level_controller.h"

#include <algorithm>

#include "game/levels/internal/levels_state.h"
#include "game/levels/level_step.h"

namespace game {

SingleLevelController& SingleLevelController::Instance() {
    auto& state = LevelsState::Current();
    if (!state.steps) state.steps = std::make_unique<SingleLevelController>();
    return *state.steps;
}

int SingleLevelController::Compare(const LevelStep& x, const LevelStep& y) {
    return x.step < y.step ? -1 : (x.step > y.step ? 1 : 0);
}

void SingleLevelController::addstep(LevelStep* step) {
    std::lock_guard guard(lock_);
    // A point that is enabled again is not listed twice.
    if (std::find(_steps.begin(), _steps.end(), step) != _steps.end()) return;
    _steps.push_back(step);
    // Stages arriving as 1, 0, 1 become 0, 1, 1, with the two points of stage 1 in arrival order.
    if (_steps.size() > 1)
        std::stable_sort(_steps.begin(), _steps.end(),
                         [](const LevelStep* a, const LevelStep* b) { return Compare(*a, *b) < 0; });
}

void SingleLevelController::removestep(LevelStep* step) {
    std::lock_guard guard(lock_);
    _steps.erase(std::remove(_steps.begin(), _steps.end(), step), _steps.end());
}

void SingleLevelController::Clear() {
    std::lock_guard guard(lock_);
    _steps.clear();
}

std::int32_t SingleLevelController::tipindex() const {
    std::lock_guard guard(lock_);
    // The index runs over all stages and holds only until the list next changes.
    for (size_t i = 0; i < _steps.size(); ++i)
        if (!_steps[i]->Passed()) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t SingleLevelController::getCurrentStepIndex(std::int32_t progress) const {
    std::lock_guard guard(lock_);
    for (auto* s : _steps)
        if (s->step == progress && !s->Passed()) return s->point;
    return -1;
}

std::int32_t SingleLevelController::getStepIndex(std::int32_t step) const {
    std::lock_guard guard(lock_);
    std::int32_t before = 0;
    for (auto* s : _steps) {
        if (s->step != step) continue;
        // Stops at the first found point: not found, not found, found gives 2, while found, not
        // found gives 0.
        if (s->Passed()) return before;
        ++before;
    }
    return before;
}

}  // namespace game
