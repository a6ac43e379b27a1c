/*
 * Makes inactive copies of a template cell beside the original, and forces the layout of the two
 * levels above a cell.
 */
#include "game/level_ui/internal/cell_copy.h"

#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace game::cells {

engine::GameObject* CopyNextTo(const engine::resources::TemplateAsset* source,
                               const engine::GameObject& original) {
    engine::GameObject* parent = original.Parent();
    // A cell without a parent ends here too, since there is no row to put the copy in.
    if (!source || !parent) {
        engine::Log::Error("level interface: the cell " + original.Path() + " has no template to copy");
        return nullptr;
    }
    engine::GameObject* copy = source->Instantiate(parent, false);
    if (!copy) return nullptr;
    copy->SetName(original.Name());
    copy->SetActive(false);
    return copy;
}

void RebuildRow(engine::GameObject& cell) {
    engine::GameObject* parent = cell.Parent();
    // The parent goes first, because the grandparent's layout depends on the parent's new size. A
    // level without a RectTransform is passed over, and the loop stops early at the top of the
    // tree.
    for (int i = 0; i < 2 && parent; ++i, parent = parent->Parent())
        if (auto* rt = parent->GetComponent<engine::ui::RectTransform>())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

}  // namespace game::cells
