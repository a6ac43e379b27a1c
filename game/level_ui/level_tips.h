#pragma once
// The tips of a level: the tips button (a tip costs one; without one a video gives
// one; levels of the KestT/KestE kinds open the tip panel instead), and the tip
// marker over the clue point the tip shows, which ends with the next find or a
// puzzle piece.

namespace game {

class LevelStep;
class LevelUiRootScript;

class LevelTips {
  public:
    explicit LevelTips(LevelUiRootScript& root) : root_(root) {}

    void OnTipsButton();
    // Shows the clue point the level controller chose for the next tip.
    void ShowCurrent();
    void Show(LevelStep& step);
    void EndMarker();

  private:
    LevelUiRootScript& root_;
};

}  // namespace game
