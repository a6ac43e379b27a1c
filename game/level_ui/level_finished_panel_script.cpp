/*
 * Leads the player from a finished level to the next one or home. preparePanel binds the level and
 * shows the pass panel; its buttons run GetAwardEnterNextLevel, then perhaps the new chapter
 * question, then ChoiceNextPanel, which brings in one of four follow-up panels. GoToNextLevel is
 * the way on and Home the way back, both through an interval ad. The finished panel's buttons act
 * only while `info_` is set and `leaving_` is not. AdNextPanel is a separate offer that enters a
 * level after a video.
 */
#include "game/level_ui/level_finished_panel_script.h"

#include "game/panels/gain_moments.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/localization/menu_texts.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/stats_manager.h"
#include "game/services/advertisment_manager.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/video_offer.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

using Type = LevelFinishedPanelScript::PanelTypeLocal;
constexpr std::int64_t kLevelNumberLabel = 103009;  // "第{0}關"

void Publish(EventMessageType type, const char* text) {
    engine::rx::MessageBroker::Default().Publish(GuideCue::Make(type, text));
}

void PublishLoading() {
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{false, 0.f, std::string()});
}

bool NoNetworkAlert() {
    // True means the alert was shown and the caller must stop. Without the bridge the answer is
    // false and the caller goes on.
    DorvHuTuiSDK* bridge = DorvHuTuiSDK::instance();
    return bridge && bridge->showNoNetworkAlert();
}

// The next level could not be entered (the session says why, in the player's words).
void ShowRefusal(const std::string& reason) {
    TextTipPlaneScript* box = TextTipPlaneScript::Instance();
    if (!box) {
        engine::Log::Warning("finished panel: the next level was refused: " + reason + " (no message box)");
        return;
    }
    TextTipPlaneScript::CellInfo message;
    message.message = reason;
    box->show(std::move(message));
}

void GoHomeScene() {
    SceneManagementSystem::EnterHomeScene();
}

void Show(engine::Ref<engine::ui::Button>& b, bool on) {
    if (b) b->gameObject().SetActive(on);
}

}  // namespace

void LevelFinishedPanelScript::Initialize() {
    CommonPanelScript::Initialize();
    // Bound here and not in preparePanel, which runs at each opening: listeners added there would
    // pile up and run an action several times per tap.
    Bind();
    for (Type t : {Type::体力充足, Type::体力不足, Type::需要拼图, Type::最后一关}) {
        Place(RootOf(t), kOffStageX, 0.f, false);
        if (engine::GameObject* root = RootOf(t)) root->SetActive(false);
    }
}

void LevelFinishedPanelScript::Bind() {
    // Each listener holds a reference and looks the panel up at the tap, so a destroyed panel is
    // skipped. An unbound button gets no listener.
    engine::Ref<LevelFinishedPanelScript> self(this);
    auto on = [self](engine::Ref<engine::ui::Button>& button,
                     std::function<void(LevelFinishedPanelScript&)> act) {
        if (!button) return;
        button->onClick.AddListener([self, act] {
            LevelFinishedPanelScript* p = self.Get();
            // Once the player is on the way out, further taps change nothing.
            if (p && !p->leaving_ && p->info_) act(*p);
        });
    };
    on(passPanel.doubuleButton, [](auto& p) { p.GetAwardEnterNextLevel(true); });
    on(passPanel.singleButton, [](auto& p) { p.GetAwardEnterNextLevel(false); });
    on(enoughtPower.continueButton, [](auto& p) {
        if (NoNetworkAlert()) return;
        auto next = p.info_->nextLevelScene;
        if (!next) return;
        // The session charges the next level its own cost (5 played before, 20 new).
        p.GoToNextLevel(false);
    });
    on(enoughtPower.backButton, [](auto& p) {
        // The action owns its own pointer to the level, so it exits the level just finished even
        // if the panel is gone or bound to another by then.
        p.Home([info = p.info_] {
            info->ExitLevel();
            Publish(EventMessageType::ClosePanel, "LevelFinishPanel_EnoughtPower");
            if (StatsManager::IsInitialized() && !StatsManager::finishTutorial_2().Value())
                StatsManager::finishTutorial_2().SetValue(true, true);
        });
    });
    on(noPower.continueButton, [](auto& p) { p.EnterNextLevelWithVideo(); });
    on(noPower.backButton, [](auto& p) { p.Home([info = p.info_] { info->ExitLevel(); }); });
    on(noPic.usePicButton, [](auto& p) { p.EnterNextLevelWithPic(); });
    on(noPic.continueButton, [self](auto& p) {
        AdvertismentManager::ShowRV(
            [self, next = p.info_->nextLevelScene] {
                engine::Log::Info("广告解锁");
                // The unlock comes before the panel is tested, so a watched video counts even when
                // the panel is gone. ChoiceNextPanel then finds the level open and decides by
                // energy.
                if (next) next->LevelUnlock();
                LevelFinishedPanelScript* panel = self.Get();
                if (!panel) return;
                if (panel->noPic.panelRoot) panel->noPic.panelRoot->SetActive(false);
                panel->ChoiceNextPanel();
            },
            "关卡结束拼图解锁", "广告解锁", video_offer::UnlockLevel());
    });
    on(noPic.backButton, [](auto& p) { p.Home([info = p.info_] { info->ExitLevel(); }); });
    on(noLevel.backButton, [](auto& p) { p.Home([] { GoHomeScene(); }); });
}

void LevelFinishedPanelScript::preparePanel(const PanelRequest&) {
    BindLevel();
    leaving_ = false;
    goingHome_ = false;
    // With nothing marked as shown, a back button timer still running from the last opening finds
    // no match and does nothing.
    shown_.reset();
    // The next-level panels wait off stage and inactive: none of their buttons can be
    // found or pressed before the pass panel's choice brings one in.
    for (Type t : {Type::体力充足, Type::体力不足, Type::需要拼图, Type::最后一关}) {
        Place(RootOf(t), kOffStageX, 0.f, false);
        if (engine::GameObject* root = RootOf(t)) root->SetActive(false);
    }
    Show(passPanel.singleButton, false);
    if (passPanel.panelRoot) {
        passPanel.panelRoot->SetActive(true);
        // Placing without animation also stops the tweens that slid this panel away last time. It
        // starts at alpha 0 and the next line fades it in.
        Place(passPanel.panelRoot.Get(), 0.f, 0.f, false);
        engine::tween::TweenFade(*passPanel.panelRoot.Get(), "CanvasGroup", 1.f, {.duration = kMoveSeconds});
    }
    engine::Ref<LevelFinishedPanelScript> self(this);
    // A timer left from an earlier opening would show the single-reward button too soon.
    singleDelay_.Dispose();
    singleDelay_ = engine::rx::Timer(showBtnDelyTime).Subscribe([self](engine::rx::Unit) {
        if (auto* p = self.Get()) Show(p->passPanel.singleButton, true);
    });
}

void LevelFinishedPanelScript::BindLevel() {
    // The cast gives null when the current scene is not a level, and every button bound through
    // Bind then does nothing.
    info_ = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    if (!info_) {
        engine::Log::Warning("LevelFinishedPanelScript: opened outside a level; it offers nothing");
        return;
    }
    // The level's completion, told when the player sees it.
    SceneManagementSystem::completeLevel();
    if (passPanel.levelImage) passPanel.levelImage->SetSprite(info_->Icon);
    // FillNext reads the next level without testing it, so it may run only when there is one.
    if (info_->nextLevelScene) {
        FillNext(enoughtPower);
        FillNext(noPower);
        FillNext(noPic);
    }
}

void LevelFinishedPanelScript::FillNext(NextLevelPanelEnoughtPower& panel) {
    const auto& next = info_->nextLevelScene;
    // LevelIndex counts from 0 and the label from 1: index 7 is shown as 8.
    if (panel.levelIndex) panel.levelIndex->SetText(UiFormat(kLevelNumberLabel, next->LevelIndex + 1));
    if (panel.levelTitle) panel.levelTitle->SetText(next->GetLevelName());
    if (panel.levelImage) panel.levelImage->SetSprite(next->Icon);
}

// The single choice goes straight on without granting tips, the first doubled one is free, and
// later ones need a video. The cue at the end goes out on all three paths, without waiting for the
// video's callback.
void LevelFinishedPanelScript::GetAwardEnterNextLevel(bool getDouble) {
    if (!getDouble) {
        ShowNewChapterWindow();
    } else if (engine::Preferences::Current().GetInt(kFreeDoubleKey, 0) == 0) {
        // The first doubled reward is free.
        engine::Preferences::Current().SetInt(kFreeDoubleKey, 1);
        engine::Preferences::Current().Save();
        GainMoments::Grant(GainKind::Tip, ClaimButtonObject(), [] {
            if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kDoubleTips);
        });
        ShowNewChapterWindow();
    } else {
        engine::Ref<LevelFinishedPanelScript> self(this);
        AdvertismentManager::ShowRV(
            [self] {
                // The tips do not depend on the panel: if it is gone, they are granted without a
                // button object, and only the next step is dropped.
                GainMoments::Grant(GainKind::Tip, self.Get() ? self.Get()->ClaimButtonObject() : nullptr, [] {
                    if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kDoubleTips);
                });
                if (auto* p = self.Get()) p->ShowNewChapterWindow();
            },
            "游戏结算界面", "获得两倍体力", video_offer::Tips(kDoubleTips));
    }
    Publish(EventMessageType::ShowPanel, "ShowAwardPanel");
}

engine::GameObject* LevelFinishedPanelScript::ClaimButtonObject() {
    auto* b = passPanel.doubuleButton.Get();
    return b ? &b->gameObject() : nullptr;
}

void LevelFinishedPanelScript::ShowNewChapterWindow() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    TextTipPlaneScript* box = TextTipPlaneScript::Instance();
    // The question is asked only after the eighth level (index 7) and while that home progress is
    // still 0. Any other case, a missing message box included, goes on to ChoiceNextPanel, so the
    // player is not left on the pass panel.
    if (info_ && info_->LevelIndex == 7 && player && player->HomeLevelInfo_KT().Progress == 0 && box) {
        engine::Ref<LevelFinishedPanelScript> self(this);
        TextTipPlaneScript::CellInfo message;
        message.message = "新章節已解鎖，前往試玩？";
        message.ac = [self] {
            if (auto* p = self.Get()) {
                // Marks the answer as a yes. If the box also runs its close action after a
                // confirmation, the flag keeps that from opening a next-level panel on the way
                // home.
                p->goingHome_ = true;
                p->leaving_ = true;
            }
            GoHomeScene();
        };
        // Closing the question (not confirming it) goes on to the next level's panel.
        message.closeAction = [self] {
            if (auto* p = self.Get(); p && !p->goingHome_) p->ChoiceNextPanel();
        };
        box->show(std::move(message));
        return;
    }
    ChoiceNextPanel();
}

void LevelFinishedPanelScript::ChoiceNextPanel() {
    if (!info_) return;
    const auto& next = info_->nextLevelScene;
    // The order matters: a missing next level is ruled out before it is read, and the lock goes
    // before the energy, so a locked level shows the picture panel however much energy there is.
    // After an unlock this runs again and reaches the energy test.
    Type type;
    if (!next)
        type = Type::最后一关;
    else if (next->IsLock())
        type = Type::需要拼图;
    else
        type = CheckPowerCount() ? Type::体力充足 : Type::体力不足;
    ShowPanel(type);
}

bool LevelFinishedPanelScript::CheckPowerCount() const {
    if (!info_ || !info_->nextLevelScene) return false;
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    // Just enough is enough: 20 energy covers a cost of 20. Nothing is taken here, as the session
    // charges on entry; missing player data counts as too little.
    return player && player->EnergeCount() >= info_->nextLevelScene->getCostEnerge();
}

engine::GameObject* LevelFinishedPanelScript::RootOf(Type type) {
    switch (type) {
        case Type::体力充足:
            return enoughtPower.panelRoot.Get();
        case Type::体力不足:
            return noPower.panelRoot.Get();
        case Type::需要拼图:
            return noPic.panelRoot.Get();
        case Type::最后一关:
            return noLevel.panelRoot.Get();
    }
    return nullptr;
}

// The other two variants derive from NextLevelPanelEnoughtPower, so one pointer type serves all
// three. The last-level panel is a separate type and gives null, which callers must rule out.
NextLevelPanelEnoughtPower* LevelFinishedPanelScript::PanelOf(Type type) {
    switch (type) {
        case Type::体力充足:
            return &enoughtPower;
        case Type::体力不足:
            return &noPower;
        case Type::需要拼图:
            return &noPic;
        case Type::最后一关:
            return nullptr;
    }
    return nullptr;
}

void LevelFinishedPanelScript::Place(engine::GameObject* root, float x, float alpha, bool animate) {
    if (!root) return;
    auto* group = root->GetComponent<engine::ui::CanvasGroup>();
    if (animate) {
        engine::tween::TweenLocalMoveX(*root, x, {.duration = kMoveSeconds});
        if (group) engine::tween::TweenFade(*root, "CanvasGroup", alpha, {.duration = kMoveSeconds});
        return;
    }
    // A tween still running would go on moving or fading the root after it is placed. Only x is
    // set; y and z stay as they were made.
    engine::tween::KillTweensOf(*root);
    const engine::Vec3 p = root->LocalPosition();
    root->SetLocalPosition({x, p.y, p.z});
    if (group) group->SetAlpha(alpha);
}

void LevelFinishedPanelScript::ShowPanel(Type panelType) {
    // The pass panel leaves to the left while the chosen one comes in from the right, where
    // preparePanel parked it.
    Place(passPanel.panelRoot.Get(), -kOffStageX, 0.f, true);
    shown_ = panelType;
    engine::GameObject* root = RootOf(panelType);
    if (root) root->SetActive(true);
    // This panel has no entry in PanelOf, so it must return before the pointer below is used. Its
    // back button is not delayed.
    if (panelType == Type::最后一关) {
        Place(root, 0.f, 1.f, true);
        return;
    }
    NextLevelPanelEnoughtPower* panel = PanelOf(panelType);
    // After the first level (index 0), with energy enough to go on, the back button is there at
    // once; otherwise it waits for showBtnDelyTime.
    const bool backAtOnce = panelType == Type::体力充足 && info_ && info_->LevelIndex == 0;
    Show(panel->backButton, backAtOnce);
    Place(root, 0.f, 1.f, true);
    engine::Ref<LevelFinishedPanelScript> self(this);
    backDelay_.Dispose();
    backDelay_ = engine::rx::Timer(showBtnDelyTime).Subscribe([self, panelType](engine::rx::Unit) {
        auto* p = self.Get();
        // Another panel may be on show by now, as when an unlock replaces the picture panel; the
        // button is then left alone.
        if (!p || p->shown_ != panelType) return;
        if (auto* shownPanel = p->PanelOf(panelType)) Show(shownPanel->backButton, true);
    });
}

void LevelFinishedPanelScript::Home(std::function<void()> then) {
    // Set before the ad starts, so that taps made while it runs cannot choose a second way out.
    // `info_` must be set, which the listeners in Bind have tested.
    Leave();
    GetAwardByRewardVideo::ShowIntervalADBackHome(info_->AsPlayerLevel(), then);
}

void LevelFinishedPanelScript::Leave() {
    leaving_ = true;
}

void LevelFinishedPanelScript::GoToNextLevel(bool paidByVideo) {
    Leave();
    engine::Ref<LevelFinishedPanelScript> self(this);
    // The callbacks keep this level themselves, so the entry uses the next level of this finish
    // and goes ahead even without the panel.
    auto info = info_;
    GetAwardByRewardVideo::ShowIntervalADAfterLevel(info->AsPlayerLevel(), [self, info, paidByVideo] {
        PublishLoading();
        auto enter =
            engine::rx::Timer(kEnterDelaySeconds).Subscribe([self, info, paidByVideo](engine::rx::Unit) {
                auto next = info->nextLevelScene;
                if (!next) return;
                // The panel is shared by the levels' scenes: it goes now, under the loading
                // panel, or it would stay open over the next level.
                if (auto* p = self.Get()) p->ClosePanel();
                // The way on is the guide's last step, as the selection's start button is; the
                // session charges the level's cost unless a video paid for it, and gives it back
                // when the entry is refused.
                const LevelStartResult result =
                    LevelSession::Current().Enter(*next, LevelEntry::WayOn(paidByVideo));
                if (!result.Entered()) ShowRefusal(result.reason);
            });
        if (auto* p = self.Get()) p->enterDelay_ = enter;
    });
}

void LevelFinishedPanelScript::EnterNextLevelWithVideo() {
    if (NoNetworkAlert()) return;
    engine::Ref<LevelFinishedPanelScript> self(this);
    AdvertismentManager::ShowRV(
        [self] {
            // The video stands in for the energy: `true` travels through GoToNextLevel to
            // LevelEntry::WayOn. If the panel is gone by now, nothing is entered.
            if (auto* p = self.Get()) p->GoToNextLevel(true);
        },
        "结算下一关体力不足", "广告进入", video_offer::NextLevel());
}

void LevelFinishedPanelScript::EnterNextLevelWithPic() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player || !info_) return;
    engine::Ref<LevelFinishedPanelScript> self(this);
    // Takes two outcomes: the first unlocks the next level and chooses a panel again, now by
    // energy; the second tells the player that there are too few pieces and leaves the picture
    // panel open.
    player->UsePuzzle(
        kUnlockPieces,
        [self] {
            auto* p = self.Get();
            // Tested again because the action may run after the panel has gone or been bound to a
            // level without a next one.
            if (!p || !p->info_ || !p->info_->nextLevelScene) return;
            p->info_->nextLevelScene->LevelUnlock();
            if (p->noPic.panelRoot) p->noPic.panelRoot->SetActive(false);
            p->ChoiceNextPanel();
        },
        [] {
            if (TextTipPlaneScript* box = TextTipPlaneScript::Instance()) {
                TextTipPlaneScript::CellInfo message;
                message.message = "碎片不足";
                box->show(std::move(message));
            }
        });
}

void AdNextPanel::Initialize() {
    CommonPanelScript::Initialize();
    engine::Ref<AdNextPanel> self(this);
    if (watchButton)
        watchButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->clickAd();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->ClosePanel();
        });
}

void AdNextPanel::clickAd() {
    // Read before the panel closes; it only selects the place name given with the video, not the
    // level to enter.
    const bool prepared = SceneManagementSystem::isFromHomeEnterNext();
    // The panel closes before the video, whether or not the reward is earned. The reward callback
    // captures nothing, so it does not need the panel.
    ClosePanel();
    AdvertismentManager::ShowRV(
        [] {
            PublishLoading();
            // The session enters the prepared (or the next) level and takes the energy left
            // as the video's price, giving it back if the entry is refused.
            engine::rx::Timer(LevelFinishedPanelScript::kEnterDelaySeconds).Subscribe([](engine::rx::Unit) {
                const LevelStartResult result = LevelSession::Current().EnterAfterEntryVideo();
                if (!result.Entered()) ShowRefusal(result.reason);
            });
        },
        prepared ? "选关界面" : "游戏结算界面", "获得体力进入下一关", video_offer::NextLevel());
}

}  // namespace game
