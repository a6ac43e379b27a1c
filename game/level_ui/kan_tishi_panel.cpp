/*
 * Spends tips on the text or the answer, or plays a video when there are none. Both click methods
 * test `canChangeTishi(-1)`, take one tip and refresh the count; failing that, they put their own
 * mark in `resultState` and call watchAdStarting, whose reward callback grants the tips and runs
 * the same click again. `closing_` guards the way out: BeginClose sets it, and OnEnable and
 * preparePanel clear it.
 */
#include "game/level_ui/kan_tishi_panel.h"

#include "game/panels/gain_moments.h"

#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/level_scene_info.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/video_offer.h"
#include "game/startup/message_faces.h"

namespace game {

namespace {

std::shared_ptr<LevelSceneInfo> CurrentLevel() {
    return std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
}

void Listen(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->onClick.AddListener(std::move(action));
}

}  // namespace

void KanTishiPanel::Awake() {
    Listen(puzzleTipButton, [this] { ClickPuzzle(); });
    Listen(kanTishiButton, [this] { clickKanTishi(); });
    Listen(kanDaanButton, [this] { clickKanDaan(); });
    Listen(watchAdButton, [this] { clickWatchAd(); });
    Listen(closeButton, [this] { BeginClose(); });
}

void KanTishiPanel::OnEnable() {
    // Becoming active resets the panel: the text is hidden and its button is back, so reading the
    // text again costs another tip.
    closing_ = false;
    if (auto* b = kanDaanButton.Get()) b->SetInteractable(true);
    if (auto* o = tishiBtnObj.Get()) o->SetActive(true);
    if (auto* t = text.Get()) t->gameObject().SetActive(false);
    updateTips();
}

void KanTishiPanel::preparePanel(const PanelRequest&) {
    // Opened again while it was closing: it is open now.
    closing_ = false;
    // Unlike OnEnable, this leaves the text and its button alone, so a text already paid for stays
    // readable.
    if (auto* b = kanDaanButton.Get()) b->SetInteractable(true);
    updateTips();
}

void KanTishiPanel::updateTips() {
    auto* player = PlayerDataMgr::Instance();
    // The counter is made on the first call that finds `textTips` bound, then reused. Without
    // player data it shows a count of 0.
    if (!tipCounter_ && textTips)
        tipCounter_ = std::make_unique<GainCounter>(GainKind::Tip, textTips.Get(), nullptr, "x");
    if (tipCounter_) tipCounter_->Show(player ? player->TipCount() : 0);
    engine::Runtime::Current().RequestRedraw();
}

void KanTishiPanel::ClickPuzzle() {
    auto* root = LevelRootController::Instance();
    if (root && root->HasPuzzle()) {
        gameObject().SetActive(false);
        root->TipLevelPuzzle();
        return;
    }
    if (auto* box = TextTipPlaneScript::Instance()) {
        TextTipPlaneScript::CellInfo info;
        info.tittle = "";
        info.message = kNoPiecesLeft;
        box->show(info);
    }
}

void KanTishiPanel::clickKanTishi() {
    auto* player = PlayerDataMgr::Instance();
    if (player && player->canChangeTishi(-1)) {
        player->AddTip(-1);
        updateTips();
        // The text takes the button's place, so a second tap cannot spend another tip on the same
        // text.
        if (auto* o = tishiBtnObj.Get()) o->SetActive(false);
        if (auto* t = text.Get()) {
            auto level = CurrentLevel();
            t->SetText(level ? level->getTipsContent() : std::string());
            t->gameObject().SetActive(true);
        }
        return;
    }
    resultState = WatchADResult::WatchADResultKanTishi;
    watchAdStarting();
}

void KanTishiPanel::clickKanDaan() {
    // This also stops the repeated click after a video if the panel began to close meanwhile: the
    // tips earned are then kept unspent.
    if (closing_) return;
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->canChangeTishi(-1)) {
        resultState = WatchADResult::WatchADResultKanDaan;
        watchAdStarting();
        return;
    }
    player->AddTip(-1);
    updateTips();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(ShowTipsRequest::Make());
    broker.Publish(TipUsed::Make());
    BeginClose();
}

void KanTishiPanel::BeginClose() {
    if (closing_) return;
    closing_ = true;
    // The answer is spent once: no second marker from a tap during the close.
    if (auto* b = kanDaanButton.Get()) b->SetInteractable(false);
    ClosePanel();
}

void KanTishiPanel::clickWatchAd() {
    // No click is waiting for a tip here, so the video just adds its tips and nothing is repeated.
    resultState = WatchADResult::WatchADResultNone;
    watchAdStarting();
}

void KanTishiPanel::watchAdStarting() {
    // Copied for the callback: another button may change `resultState` before the video ends, and
    // the reward must repeat the click that started this video.
    const WatchADResult result = resultState;
    engine::Ref<KanTishiPanel> self(this);
    AdvertismentManager::ShowRV(
        [self, result] {
            auto* watch = self.Get() ? self.Get()->watchAdButton.Get() : nullptr;
            // The tips are granted before the panel is tested, so a watched video pays even when
            // the panel is gone; only the button passed along is then null.
            GainMoments::Grant(GainKind::Tip, watch ? &watch->gameObject() : nullptr, [] {
                if (auto* player = PlayerDataMgr::Instance()) player->AddTip(kVideoTips);
            });
            auto* panel = self.Get();
            if (!panel) return;
            panel->updateTips();
            // Repeats the click that lacked a tip. From 0 tips, the video's 2 less the 1 spent
            // here leave 1.
            if (result == WatchADResult::WatchADResultKanTishi) panel->clickKanTishi();
            if (result == WatchADResult::WatchADResultKanDaan) panel->clickKanDaan();
        },
        "看提示面板", result == WatchADResult::WatchADResultKanDaan ? "看答案" : "看提示",
        video_offer::Tips(kVideoTips));
}

}  // namespace game
