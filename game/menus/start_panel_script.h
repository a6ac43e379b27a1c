#pragma once
// The home screen's three chapter cards: how much of each chapter is open, whether it is
// locked, and a "like" heart. A card enters its chapter's level selection; on the very
// first start the first chapter's card starts its first level at once (the tutorial
// follows on the "FirstEnterGame" message).
//
// Content: { "type": "StartPanelScript", "defaultActive": true, "targetType": "StartPanel",
//   "EkKest": {card}, "UbKest": {card}, "TarnKest": {card} } with each card
//   { "grayMaterial": "Grey", "zhengMaterial": "Default", "mainImage": ..., "colorImages": [...],
//     "likeImage": ..., "grayImage": ..., "likeEffect": ..., "levelProgress": ...,
//     "likeButton": ..., "enterSelectionButton": ..., "lockObj": ... }

#include <functional>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/startup/loading_panel_type.h"

namespace game {

class StartPanelScript : public CommonPanelScript {
  public:
    using HomeLevelInfo = game::HomeLevelInfo;

    struct LevelSelectionItem {
        engine::MaterialPtr grayMaterial;
        engine::MaterialPtr zhengMaterial;
        engine::Ref<engine::ui::Image> mainImage;
        std::vector<engine::Ref<engine::ui::Graphic>> colorImages;
        engine::Ref<engine::GameObject> likeImage;
        engine::Ref<engine::GameObject> grayImage;
        engine::Ref<engine::GameObject> likeEffect;
        engine::Ref<engine::ui::Text> levelProgress;
        engine::Ref<engine::ui::Button> likeButton;
        engine::Ref<engine::ui::Button> enterSelectionButton;
        engine::Ref<engine::GameObject> lockObj;

        // Shows the record and binds the two buttons (once per card).
        void InitItem(const HomeLevelInfo& info, std::function<void()> likeButtonAct,
                      std::function<void()> enterButtonAct);
        bool liked = false;  // what the card shows
    };

    LevelSelectionItem EkKest;
    LevelSelectionItem UbKest;
    LevelSelectionItem TarnKest;

    void Initialize() override;

    // The enter actions of the three cards.
    void EnterKestE();
    void EnterChapter(GameEnum::KestType kest, const char* analyticsEvent, LoadingPanelType look);
};

}  // namespace game
