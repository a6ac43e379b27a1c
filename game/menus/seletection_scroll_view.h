#pragma once
// The level strip of the level selection: one card per level of the chosen chapter, in
// catalogue order, then one closing card ("more to come"). It stands on the engine's
// recycling list (a fixed pool of cards whatever the chapter's length), which reports
// each card's place along the strip; the cards animate by their place and the one in
// the middle becomes the current level (LevelCellScript).
//
// Content: { "type": "SeletectionScrollView", "scroller": ".", "cell": "LevelCell",
//   "endTitle": 502006, "endImage": <sprite> }   (cell: the card template's address;
//   endTitle: a UI label for the closing card)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/recycling_list_view.h"

namespace game {

class LevelSceneInfo;

// One card's data: a level, or the closing card (no level; its own picture and title).
struct LevelSelectionInfo {
    engine::SpritePtr centerImage;
    std::string titleString;
    std::shared_ptr<LevelSceneInfo> sceneInfo;
};

class SeletectionScrollView : public engine::Component {
  public:
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::resources::AssetRef<engine::resources::TemplateAsset> cell;
    std::int64_t endTitle = 0;
    engine::SpritePtr endImage;

    // One card per level of `levels`, then the closing card.
    void UpdateData(const std::vector<std::shared_ptr<LevelSceneInfo>>& levels);
    // Builds again from the catalogue's current chapter (after an unlock).
    void refreshScrollView();

    int Count() const { return static_cast<int>(items_.size()); }
    std::shared_ptr<LevelSelectionInfo> Info(int index) const;
    // The card index a level has on the strip (-1: not on it).
    int IndexOf(const LevelSceneInfo& level) const;
    // The remembered level of the chapter (the level last entered or unlocked in it).
    int RememberedIndex() const;
    // Tells the panel that card `index` is current (an UpdateSelectionScroll message).
    void AnnounceCurrent(int index) const;

  protected:
    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

  private:
    void MakeCells();
    std::vector<std::shared_ptr<LevelSelectionInfo>> items_;
    bool started_ = false;
};

}  // namespace game
