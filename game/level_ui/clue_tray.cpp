/*
 * Turns the root's current points into cells. ShowStage decides whether the stage is all pictures
 * or all tags, fills the cells of that kind from index 0 on, and hides or clears the rest.
 * ImageCellAt and TagCellAt lengthen the root's own `_imgList` and `_tagList` on demand and never
 * shorten them, so a cell keeps its index from stage to stage.
 */
#include "game/level_ui/clue_tray.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_step.h"

namespace game {

namespace {

template <class C>
void Hide(const engine::Ref<C>& c) {
    if (auto* p = c.Get()) p->gameObject().SetActive(false);
}

}  // namespace

void ClueTray::ShowStage() {
    std::vector<LevelStep*> points;
    for (auto& r : root_.currentLevelStepList)
        if (auto* p = r.Get()) points.push_back(p);
    // Must come before the two tests below: on an empty list all_of and none_of are both true.
    // With no live point the tray stays as it was.
    if (points.empty()) return;
    const bool allImages =
        std::all_of(points.begin(), points.end(), [](LevelStep* p) { return p->isImagePoint; });
    const bool allTags =
        std::none_of(points.begin(), points.end(), [](LevelStep* p) { return p->isImagePoint; });
    auto& images = root_._imgList;
    auto& tagCells = root_._tagList;
    if (allImages) {
        for (auto& c : tagCells) Hide(c);
        std::size_t i = 0;
        for (LevelStep* p : points)
            if (auto* cell = ImageCellAt(i)) {
                // The index moves on only when a cell was filled, so `i` ends as the number of
                // cells in use and the loop below hides the others.
                cell->SetCell(*p);
                ++i;
            }
        for (; i < images.size(); ++i) Hide(images[i]);
        return;
    }
    if (!allTags) {
        engine::Log::Warning(
            "LevelUiRootScript: a stage mixes picture and tag points; its cells stay as they are");
        return;
    }
    for (auto& c : images) Hide(c);
    if (root_.currentLevelSceneInfo && root_.currentLevelSceneInfo->HideTag)
        if (auto* group = root_.tagCell ? root_.tagCell->GetComponent<engine::ui::CanvasGroup>() : nullptr)
            group->SetAlpha(0.f);
    // The distinct tags in order of first appearance: points tagged A, B, A give two cells, A then
    // B.
    std::vector<ObjectTag> tags;
    for (LevelStep* p : points)
        if (std::find(tags.begin(), tags.end(), p->objectTag) == tags.end()) tags.push_back(p->objectTag);
    std::size_t used = 0;
    for (ObjectTag tag : tags) {
        TagUiCellScript* cell = TagCellAt(used);
        if (!cell) break;
        cell->SetTargetTag(tag);
        cell->Clear();
        // Each tag shows with how many of its points are left: the player must see
        // what to look for.
        for (LevelStep* p : points) cell->TryAddStep(*p);
        cell->UpdateUI();
        ++used;
    }
    for (std::size_t i = used; i < tagCells.size(); ++i)
        if (auto* c = tagCells[i].Get()) c->Clear();
}

ImageCellScript* ClueTray::ImageCellAt(std::size_t i) {
    auto& images = root_._imgList;
    // The cell placed in the scene becomes entry 0. It gets its template first, since a cell
    // without one cannot be copied.
    if (images.empty() && root_.imgCell) {
        if (root_.imgCellPrefab) root_.imgCell->SetSource(root_.imgCellPrefab.Shared());
        images.emplace_back(root_.imgCell.Get());
    }
    // Fills the list up to index `i`: with one cell and i = 3, three copies are made. Each picture
    // cell is copied from the one before it, which hands the template on. A failed copy gives
    // null, and the cells made so far stay in the list.
    while (images.size() <= i) {
        ImageCellScript* last = images.empty() ? nullptr : images.back().Get();
        ImageCellScript* copy = last ? last->Create() : nullptr;
        if (!copy) return nullptr;
        images.emplace_back(copy);
    }
    return images[i].Get();
}

TagUiCellScript* ClueTray::TagCellAt(std::size_t i) {
    auto& tagCells = root_._tagList;
    if (tagCells.empty() && root_.tagCell) {
        if (root_.tagCellPrefab) root_.tagCell->SetSource(root_.tagCellPrefab.Shared());
        tagCells.emplace_back(root_.tagCell.Get());
    }
    while (tagCells.size() <= i) {
        // Unlike picture cells, tag cells are all copied from the root's own `tagCell`, so without
        // it the list cannot grow.
        TagUiCellScript* copy = root_.tagCell ? root_.tagCell->Create() : nullptr;
        if (!copy) return nullptr;
        tagCells.emplace_back(copy);
    }
    return tagCells[i].Get();
}

}  // namespace game
