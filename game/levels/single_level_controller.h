#pragma once
// SingleLevelController: the clue points of the level on screen, kept sorted by stage
// (points of one stage keep the order in which they came alive). One per runtime,
// made on first use. The scene system clears it at every scene entry.

#include <cstdint>
#include <mutex>
#include <vector>

namespace game {

class LevelStep;

class SingleLevelController {
  public:
    static SingleLevelController& Instance();

    // Adds a point (once) and keeps the list sorted by `step`.
    void addstep(LevelStep* step);
    void removestep(LevelStep* step);
    static int Compare(const LevelStep& x, const LevelStep& y);
    void Clear();

    const std::vector<LevelStep*>& steps() const { return _steps; }
    // The list index of the first point not yet found; -1 when all are.
    std::int32_t tipindex() const;
    // The `point` of the first unfound point of that stage; -1 when there is none.
    std::int32_t getCurrentStepIndex(std::int32_t progress) const;
    // Among the points of that stage in list order, how many come before the first
    // found one (all of them when none is found).
    std::int32_t getStepIndex(std::int32_t step) const;

  private:
    mutable std::mutex lock_;
    std::vector<LevelStep*> _steps;
};

}  // namespace game
