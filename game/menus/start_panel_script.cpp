/*
 * Fills the home screen's chapter cards from the player's data and turns taps into likes or
 * chapter entry. Initialize gives each card a record and two actions; a like marks the card first
 * and then runs the action that stores it. An enter tap hides the panel, loads the chapter's level
 * list and opens the level selection, except that EnterKestE goes straight into a level on a first
 * start. If the scene or level cannot be entered, the panel is shown again.
 */
#include "game/menus/start_panel_script.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/menus/internal/menu_state.h"
#include "game/persistence/stats_manager.h"
#include "game/services/tongji.h"
#include "game/startup/message_faces.h"

namespace game {

// Call it once per card: a second call would repaint correctly but add a second pair of handlers,
// so that one tap would enter twice.
void StartPanelScript::LevelSelectionItem::InitItem(const HomeLevelInfo& info,
                                                    std::function<void()> likeButtonAct,
                                                    std::function<void()> enterButtonAct) {
    if (levelProgress) levelProgress->SetText(std::to_string(info.Progress) + "%");
    if (lockObj) lockObj->SetActive(!info.isUnLock);
    liked = info.isLike;
    if (info.isUnLock) {
        if (likeImage) likeImage->SetActive(info.isLike);
        if (grayImage) grayImage->SetActive(!info.isLike);
        if (likeButton) likeButton->SetInteractable(!info.isLike);
        for (auto& g : colorImages)
            if (g) g->SetMaterial(zhengMaterial);
        if (mainImage) mainImage->SetMaterial(zhengMaterial);
    } else {
        // A locked card shows the grey heart whatever the record says about a like, and both its
        // buttons are turned off.
        if (likeImage) likeImage->SetActive(false);
        if (grayImage) grayImage->SetActive(true);
        for (auto& g : colorImages)
            if (g) g->SetMaterial(grayMaterial);
        if (mainImage) mainImage->SetMaterial(grayMaterial);
        if (likeButton) likeButton->SetInteractable(false);
        if (enterSelectionButton) enterSelectionButton->SetInteractable(false);
    }
    // Bound on a locked card too. Neither this handler nor EnterChapter checks the lock, so a
    // locked card relies on the button having been disabled above.
    if (enterSelectionButton) enterSelectionButton->onClick.AddListener(std::move(enterButtonAct));
    // The handler captures the address of this card, so the item must not be moved or copied
    // elsewhere and then dropped after this call.
    if (likeButton)
        likeButton->onClick.AddListener([this, act = std::move(likeButtonAct)] {
            // Once liked, a tap does nothing (the record and the card say so).
            if (liked) return;
            // Set before act() runs, so another tap during the action is already refused.
            liked = true;
            if (likeImage) likeImage->SetActive(true);
            if (grayImage) grayImage->SetActive(false);
            if (likeEffect) likeEffect->SetActive(true);
            if (likeButton) likeButton->SetInteractable(false);
            act();
        });
}

void StartPanelScript::Initialize() {
    CommonPanelScript::Initialize();
    EnsureMenuStateSection();
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    // Returning here also leaves the buttons unbound, since InitItem does the binding.
    if (!player) {
        engine::Log::Error("StartPanelScript: no player data; the chapter cards stay as they are");
        return;
    }
    engine::Ref<StartPanelScript> self(this);
    using K = GameEnum::KestType;
    // The like actions look the player data up at the tap instead of keeping `player`, and the
    // enter actions reach the panel through a Ref, so neither depends on a pointer taken now.
    EkKest.InitItem(
        player->HomeLevelInfo_KE(),
        [] {
            if (auto* p = PlayerDataMgr::Instance()) p->LikeChapter(K::KestE);
            Tongji::startTongjiEvent("love_ek");
        },
        [self] {
            if (auto* s = self.Get()) s->EnterKestE();
        });
    UbKest.InitItem(
        player->HomeLevelInfo_KU(),
        [] {
            Tongji::startTongjiEvent("love_ub");
            if (auto* p = PlayerDataMgr::Instance()) p->LikeChapter(K::KestU);
        },
        [self] {
            if (auto* s = self.Get()) s->EnterChapter(K::KestU, "level_ub", LoadingPanelType::KestUb);
        });
    TarnKest.InitItem(
        player->HomeLevelInfo_KT(),
        [] {
            Tongji::startTongjiEvent("love_tarn");
            if (auto* p = PlayerDataMgr::Instance()) p->LikeChapter(K::KestT);
        },
        [self] {
            if (auto* s = self.Get()) s->EnterChapter(K::KestT, "level_tarn", LoadingPanelType::KestTarn);
        });
}

void StartPanelScript::EnterChapter(GameEnum::KestType kest, const char* analyticsEvent,
                                    LoadingPanelType look) {
    LevelSceneManager* catalogue = LevelSceneManager::Instance();
    // Tested before the panel is hidden, so a failure here leaves the home screen as it was.
    if (!catalogue || LevelSceneManager::LevelSelectionSceneName().empty()) {
        engine::Log::Error(
            "StartPanelScript: the catalogue or the level selection's name is missing; the chapter cannot "
            "open");
        return;
    }
    gameObject().SetActive(false);
    Tongji::startTongjiEvent(analyticsEvent);
    // Loaded before the scene is entered, because the level strip is built from the catalogue's
    // current chapter. The event above is sent earlier still, so it counts attempts, including
    // those where EnterScene fails.
    catalogue->LoadLevelSceneInfoList(kest);
    if (!SceneManagementSystem::EnterScene(LevelSceneManager::LevelSelectionSceneName(), look))
        gameObject().SetActive(true);
}

void StartPanelScript::EnterKestE() {
    // The flag is only read here; this method does not change it.
    if (!StatsManager::firstEnterGame().Value()) {
        EnterChapter(GameEnum::KestType::KestE, "level_ek", LoadingPanelType::KestEk);
        return;
    }
    LevelSceneManager* catalogue = LevelSceneManager::Instance();
    if (!catalogue) return;
    gameObject().SetActive(false);
    catalogue->LoadLevelSceneInfoList(GameEnum::KestType::KestE);
    const auto first = catalogue->FirstLevel(GameEnum::KestType::KestE);
    // An absent first level and a refused entry end alike: the panel comes back and no tutorial
    // message is sent.
    if (!first || !first->EnterLevel()) {
        gameObject().SetActive(true);
        return;
    }
    // Sent last, so the tutorial is cued only once the level has accepted the entry.
    engine::rx::MessageBroker::Default().Publish(GuideCue::Base("FirstEnterGame"));
}

}  // namespace game
