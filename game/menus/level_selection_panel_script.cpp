/*
 * Shows the strip's current card below it and handles starting or unlocking that level. Scroll
 * messages bring a card to UpdataStarLevel, which stores it in `currentSceneInfo_` and redraws the
 * controls; the button handlers then act on that stored card. Unlocking changes the level itself,
 * after which Unlocked redraws both the panel and the strip. Callbacks that can run later hold a
 * Ref to the panel and check it before use.
 */
#include "game/menus/level_selection_panel_script.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/localization/menu_texts.h"
#include "game/menus/internal/menu_state.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/video_offer.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

constexpr std::int64_t kLevelNumberLabel = 502010;  // "第{0}關"

// Without a message box the notice goes to the log, so a refusal still leaves a trace.
void Notice(const std::string& title, const std::string& message) {
    TextTipPlaneScript* box = TextTipPlaneScript::Instance();
    if (!box) {
        engine::Log::Warning("level selection: " + title + " / " + message + " (no message box)");
        return;
    }
    TextTipPlaneScript::CellInfo info;
    info.tittle = title;
    info.message = message;
    box->show(std::move(info));
}

}  // namespace

void LevelSelectionPanelScript::Initialize() {
    CommonPanelScript::Initialize();
    EnsureMenuStateSection();
    engine::Ref<LevelSelectionPanelScript> self(this);
    // The badge stays off until a card is drawn whose cost the player cannot pay.
    if (adIcon) adIcon->SetActive(false);
    if (moreGameButton) {
        moreGameButton->gameObject().SetActive(true);
        moreGameButton->onClick.AddListener([] { SceneManagementSystem::EnterHomeScene(); });
    }
    engine::rx::MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return SelectionScroll::Is(m); })
        .Subscribe([self](const EventMessage& m) {
            // The subscription is tied to the panel's object, and the Ref is still checked before
            // the panel is used.
            if (auto* p = self.Get()) p->UpdataStarLevel(SelectionScroll::Read<LevelSelectionInfo>(m));
        })
        .AddTo(gameObject());
    // Wires an optional button to a member function. The listener copies the Ref and the method
    // pointer; `button` is a reference used only during this call, so it must not be captured.
    auto bind = [self](engine::Ref<engine::ui::Button>& button,
                       void (LevelSelectionPanelScript::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (auto* p = self.Get()) (p->*handler)();
            });
    };
    bind(startButton, &LevelSelectionPanelScript::startGame);
    bind(watchAdUnlockButton, &LevelSelectionPanelScript::clickWatchAdUnlock);
    bind(usePingtuUnlockButton, &LevelSelectionPanelScript::clickUsePingtuUnlock);
    // The video badge follows the energy (a reward or a purchase on this screen).
    if (PlayerDataMgr* player = PlayerDataMgr::Instance())
        player->OnEnergeCountChange()
            .Subscribe([self](std::int32_t) {
                // Redraws the same card against the new energy count; before the first card
                // arrives there is nothing to redraw.
                if (auto* p = self.Get(); p && p->currentSceneInfo_) p->UpdataStarLevel(p->currentSceneInfo_);
            })
            .AddTo(gameObject());
    // A strip that came up first has announced its card already.
    if (scroller && scroller->scroller && scroller->Count() > 0)
        UpdataStarLevel(scroller->Info(scroller->scroller->SelectedIndex()));
    // The report may ask after the panel is gone, in which case the answer is null.
    SetSelectionStateSource([self]() -> nlohmann::json {
        auto* p = self.Get();
        if (!p) return nullptr;
        nlohmann::json out;
        const auto& current = p->currentSceneInfo_;
        // Three outcomes: the level's name, "end" for a card without a level, and null, set just
        // below, when no card has been announced yet.
        out["current"] = current && current->sceneInfo ? nlohmann::json(current->sceneInfo->Name())
                                                       : nlohmann::json("end");
        if (!current) out["current"] = nullptr;
        if (p->scroller) {
            out["cards"] = p->scroller->Count();
            if (p->scroller->scroller) out["scrollPosition"] = p->scroller->scroller->ScrollPosition();
        }
        out["startShown"] = p->levelUnlock && p->levelUnlock->ActiveInHierarchy();
        out["unlockShown"] = p->levelLock && p->levelLock->ActiveInHierarchy();
        out["videoBadge"] = p->adIcon && p->adIcon->ActiveInHierarchy();
        out["startLooksLocked"] = p->startLockedLook && p->startLockedLook->ActiveInHierarchy();
        return out;
    });
}

// Makes `info` the current card and redraws the controls from it. Null or a card without a level
// hides the number, the cost and both button groups, leaving just the title, which is empty for
// null.
void LevelSelectionPanelScript::UpdataStarLevel(const std::shared_ptr<LevelSelectionInfo>& info) {
    currentSceneInfo_ = info;
    // The number and the cost are switched through their parent objects, so whatever is grouped
    // with the text goes with it.
    engine::GameObject* numberGroup = NowIndex ? NowIndex->gameObject().Parent() : nullptr;
    if (!info || !info->sceneInfo) {
        if (numberGroup) numberGroup->SetActive(false);
        if (tillte) tillte->SetText(info ? info->titleString : std::string());
        if (levelLock) levelLock->SetActive(false);
        if (levelUnlock) levelUnlock->SetActive(false);
        if (Cost) Cost->gameObject().Parent()->SetActive(false);
        return;
    }
    LevelSceneInfo& level = *info->sceneInfo;
    if (numberGroup) numberGroup->SetActive(true);
    // LevelIndex counts from zero: index 4 is shown as 5.
    if (NowIndex) NowIndex->SetText(UiFormat(kLevelNumberLabel, level.LevelIndex + 1));
    if (tillte) tillte->SetText(level.GetLevelStringWithKestType(level.LevelNameID));
    const std::int32_t cost = level.getCostEnerge();
    if (Cost) {
        Cost->gameObject().Parent()->SetActive(true);
        Cost->SetText("-" + std::to_string(cost));
    }
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    // Splits the cards three ways: an open level gets the start button, a locked one normally gets
    // it with the shut look, and a locked one that the player data marks for special unlock gets
    // the unlock buttons instead.
    const bool special = level.IsLock() && player && player->isNeedTeshuUnlock(level.AsPlayerLevel());
    if (levelLock) levelLock->SetActive(special);
    if (levelUnlock) levelUnlock->SetActive(!special);
    // A locked case's start button looks shut (it still answers, with the refusal).
    const bool locked = level.IsLock() && !special;
    if (startLockedLook) startLockedLook->SetActive(locked);
    // With a cost of 20, 15 energy shows the badge and exactly 20 does not. A locked level never
    // shows it, since a video would not open it.
    if (!special && adIcon) adIcon->SetActive(!locked && player && player->EnergeCount() < cost);
}

void LevelSelectionPanelScript::startGame() {
    if (!currentSceneInfo_ || !currentSceneInfo_->sceneInfo) return;
    // Holding the level itself keeps it alive through the video and fixes the choice, even if the
    // strip scrolls to another card meanwhile.
    std::shared_ptr<LevelSceneInfo> level = currentSceneInfo_->sceneInfo;
    if (Cost) Cost->SetText("-" + std::to_string(level->getCostEnerge()));
    const LevelStartResult result = LevelSession::Current().Enter(*level, LevelEntry::StartButton());
    switch (result.kind) {
        case LevelStartResult::Kind::Entered:
        case LevelStartResult::Kind::NoNetwork:  // the alert is on screen
            return;
        case LevelStartResult::Kind::ShortOfEnergy:
            // Too little energy: a rewarded video pays for the entry instead.
            SceneManagementSystem::preEnterScene(level);
            // Enter is called a second time from the reward callback, with an entry kind that does
            // not charge. That attempt can still be refused, and then its reason is shown.
            AdvertismentManager::ShowRV(
                [level] {
                    const LevelStartResult afterVideo =
                        LevelSession::Current().Enter(*level, LevelEntry::AfterSelectionVideo());
                    if (!afterVideo.Entered()) Notice("提示", afterVideo.reason);
                },
                "选关页面体力不足", "看广告进入", video_offer::EnterLevel());
            return;
        // The remaining refusals, such as a locked level, carry their own text in `reason`.
        default:
            Notice("提示", result.reason);
            return;
    }
}

void LevelSelectionPanelScript::clickWatchAdUnlock() {
    if (!currentSceneInfo_ || !currentSceneInfo_->sceneInfo) return;
    std::shared_ptr<LevelSceneInfo> level = currentSceneInfo_->sceneInfo;
    engine::Ref<LevelSelectionPanelScript> self(this);
    // The position label uses the zero-based index, so the level shown as 5 is reported with 4.
    const std::string position = "解锁关卡" + Name(level->kestType) + "_" + std::to_string(level->LevelIndex);
    AdvertismentManager::ShowRV(
        [self, level] {
            // The unlock does not depend on the panel: if it closed during the video the player
            // still gets the level, and just the redraw is skipped.
            level->LevelUnlock();
            if (auto* p = self.Get()) p->Unlocked();
        },
        "选关界面", position, video_offer::UnlockLevel());
}

void LevelSelectionPanelScript::clickUsePingtuUnlock() {
    if (!currentSceneInfo_ || !currentSceneInfo_->sceneInfo) return;
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    // Exactly 4 pieces are enough and leave 0; with 3 the notice appears and nothing is spent.
    if (!player || player->PuzzleCount() < kUnlockPieces) {
        Notice("提示", "拼圖數量不足");
        return;
    }
    // The pieces are taken only after the check above, so this cannot bring the count below zero.
    player->AddPuzzle(-kUnlockPieces);
    currentSceneInfo_->sceneInfo->LevelUnlock();
    Unlocked();
}

// The card data is the same object as before, but its lock state has changed, so it is drawn again
// here. The strip's cards draw their own grey picture and lock mark and need a separate refresh.
void LevelSelectionPanelScript::Unlocked() {
    UpdataStarLevel(currentSceneInfo_);
    if (scroller) scroller->refreshScrollView();
}

}  // namespace game
