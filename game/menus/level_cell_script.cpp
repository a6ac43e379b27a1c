/*
 * Draws one card of the level strip and reports when it is near the middle. UpdateContent fetches
 * the data for an index and Show draws it and keeps it in `currentInfo_`; UpdatePosition later
 * publishes that same data, so the content must be set before a card can announce itself.
 */
#include "game/menus/level_cell_script.h"

#include <cmath>

#include "engine/rx/message_broker.h"
#include "game/levels/level_scene_info.h"
#include "game/startup/message_faces.h"

namespace game {

void LevelCellScript::Awake() {
    engine::Ref<LevelCellScript> self(this);
    if (btnClick)
        btnClick->onClick.AddListener([self] {
            LevelCellScript* c = self.Get();
            // The card is looked up again at the tap: it may be gone, outside a view, or without
            // an index yet.
            if (!c || !c->View() || c->DataIndex() < 0) return;
            if (c->View()->SelectedIndex() != c->DataIndex())
                c->View()->ScrollTo(c->DataIndex(), c->View()->snapDuration);
        });
}

void LevelCellScript::UpdateContent(int index) {
    auto* strip = View() ? View()->GetComponent<SeletectionScrollView>() : nullptr;
    Show(strip ? strip->Info(index) : nullptr);
}

void LevelCellScript::Show(const std::shared_ptr<LevelSelectionInfo>& info) {
    currentInfo_ = info;
    const bool isLevel = info && info->sceneInfo;
    if (levelGroup) levelGroup->SetActive(isLevel);
    if (endGroup) endGroup->SetActive(!isLevel);
    // Without data the closing group is shown, but its picture and title keep their last values.
    if (!info) return;
    if (!isLevel) {
        if (endImage) endImage->SetSprite(info->centerImage);
        if (endTitleText) endTitleText->SetText(info->titleString);
        return;
    }
    const LevelSceneInfo& level = *info->sceneInfo;
    if (image) {
        image->SetSprite(level.Icon);
        // A card can be given another level later, so the material is cleared explicitly;
        // otherwise the grey would carry over to an unlocked level.
        image->SetMaterial(level.IsLock() ? 灰色材质球 : nullptr);
    }
    if (lockMark) lockMark->SetActive(level.IsLock());
    if (doneMark) doneMark->SetActive(level.IsComplete());
    if (numberText) numberText->SetText(std::to_string(level.LevelIndex + 1));
    if (nameText) nameText->SetText(level.GetLevelName());
}

void LevelCellScript::UpdatePosition(float position) {
    ListCell::UpdatePosition(position);  // the card's place along the strip
    if (m_ani && m_ani->IsActiveAndEnabled()) {
        m_ani->Sample(kScrollClip, position);
    }
    // Position 0.55 announces the card and 0.65 does not; a card without data has nothing to send.
    if (std::fabs(position - 0.5f) <= kCurrentBand && currentInfo_) {
        engine::rx::MessageBroker::Default().Publish(SelectionScroll::Make(currentInfo_));
    }
}

}  // namespace game
