#pragma once
// One card of the level strip. It shows its level's picture (grey while the level is
// locked), number and name, or the closing card. Its scroll animation "SeletectionAni"
// is held at the card's place along the strip (0 one end, 0.5 the middle, 1 the other
// end); while the card is within 0.1 of the middle it announces itself as the current
// card (an UpdateSelectionScroll message carrying its LevelSelectionInfo), at every
// scroll step. A tap on a card that is not current scrolls it to the middle.
//
// Content: { "type": "LevelCellScript", "btnClick": ".", "m_ani": ".", "image": ...,
//   "灰色材质球": "Grey", "levelGroup": ..., "numberText": ..., "nameText": ...,
//   "endGroup": ..., "endImage": ..., "endTitleText": ..., "lockMark": ..., "doneMark": ... }
// The two optional marks tell a level's state on its card: `lockMark` shows on a locked
// level, `doneMark` on a solved one.

#include <memory>

#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/text.h"
#include "game/menus/seletection_scroll_view.h"

namespace game {

class LevelCellScript : public engine::ui::ListCell {
  public:
    static constexpr const char* kScrollClip = "SeletectionAni";
    static constexpr float kCurrentBand = 0.1f;

    engine::Ref<engine::ui::Button> btnClick;
    engine::Ref<engine::anim::Animation> m_ani;
    engine::Ref<engine::ui::Image> image;
    engine::MaterialPtr 灰色材质球;
    engine::Ref<engine::GameObject> levelGroup;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::GameObject> endGroup;
    engine::Ref<engine::ui::Image> endImage;
    engine::Ref<engine::ui::Text> endTitleText;
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::GameObject> doneMark;

    const std::shared_ptr<LevelSelectionInfo>& currentInfo() const { return currentInfo_; }

    void UpdateContent(int index) override;
    void UpdatePosition(float position) override;
    // Shows a card's data (the closing card when it has no level).
    void Show(const std::shared_ptr<LevelSelectionInfo>& info);

  protected:
    void Awake() override;

  private:
    std::shared_ptr<LevelSelectionInfo> currentInfo_;
};

}  // namespace game
