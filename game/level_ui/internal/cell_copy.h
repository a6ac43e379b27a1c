#pragma once
// Helpers of the level interface's cells: copies of a template cell are fresh instances
// of the cell's own template, placed next to the cell; a row of cells is laid out again
// when a cell's size may have changed.

#include "engine/core/game_object.h"
#include "engine/resources/template_asset.h"

namespace game::cells {

// A new instance of `source` under the parent of `original`, after the last child, with
// the original's name and inactive (the caller fills and shows it). Null when it cannot
// be made.
engine::GameObject* CopyNextTo(const engine::resources::TemplateAsset* source,
                               const engine::GameObject& original);

// Lays out the parent and the grandparent of `cell` again, now.
void RebuildRow(engine::GameObject& cell);

}  // namespace game::cells
