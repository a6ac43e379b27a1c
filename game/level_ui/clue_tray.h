#pragma once
// The clue tray of the level interface: the cells under the scene that show what the
// current stage asks for. A stage of picture points shows one picture cell per point;
// a stage of tag points shows one cell per clue tag with how many of its points are
// left. Cells are copied from the first one as a stage needs more, and kept for the
// stages after it.

#include <cstddef>

namespace game {

class ImageCellScript;
class LevelUiRootScript;
class TagUiCellScript;

class ClueTray {
  public:
    explicit ClueTray(LevelUiRootScript& root) : root_(root) {}

    // Lays out the cells for the root's current points.
    void ShowStage();
    ImageCellScript* ImageCellAt(std::size_t i);
    TagUiCellScript* TagCellAt(std::size_t i);

  private:
    LevelUiRootScript& root_;
};

}  // namespace game
