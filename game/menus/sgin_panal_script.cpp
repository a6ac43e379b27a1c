/*
 * Carries a sign-in claim from the tap to the granted items. The static functions build a fresh
 * ladder from the stored record and the host's clock, and Claim stores the new record before it
 * grants. The panel's own methods bind the buttons, offer the video and repaint. Both claim
 * buttons end in qiandaoAction, which claims, plays the sound and repaints in that order. No
 * ladder is kept between calls, so the stored record is what the buttons, the video callback and
 * the static calls share.
 */
#include "game/menus/sgin_panal_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "game/audio/sound_manager.h"
#include "game/menus/internal/menu_state.h"
#include "game/panels/gain_moments.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/video_offer.h"

namespace game {

std::int64_t SginPanalScript::GetTimeStamp() {
    // A missing clock source yields 0, so callers deal with one "no time" value and never with a
    // null clock.
    const HostClockSource* clock = CurrentHostClockSource();
    return clock ? clock->getCurrentTotalSec() : 0;
}

QiandaoLadder SginPanalScript::Ladder() {
    return QiandaoLadder(QiandaoRecord::Load(engine::Preferences::Current()), GetTimeStamp());
}

bool SginPanalScript::Claim(std::int32_t mulCount, engine::GameObject* from) {
    const QiandaoLadder ladder = Ladder();
    // Checked again here because a video's reward can arrive long after the tap that passed the
    // first check.
    if (!ladder.canLingqu()) return false;
    // k counts the claims made before this one: k = 0 is day 1, hence the + 1 in the log text.
    const std::int32_t k = ladder.EffectiveTimes();
    // Stored before the grants, so code that asks for the ladder while a grant runs already sees
    // the new record.
    ladder.AfterClaim().Store(engine::Preferences::Current());
    const QiandaoReward reward = QiandaoLadder::RewardOf(k, mulCount);
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) {
        engine::Log::Error("SginPanalScript: no player data; the claim of day " + std::to_string(k + 1) +
                           " is recorded but grants nothing");
        return true;
    }
    // The seventh day grants pieces, tips and energy in that order.
    // Each gain flies from the day's cell to its counter.
    if (reward.pieces) GainMoments::Grant(GainKind::Puzzle, from, [&] { player->AddPuzzle(reward.pieces); });
    if (reward.tips) GainMoments::Grant(GainKind::Tip, from, [&] { player->AddTip(reward.tips); });
    if (reward.energe) GainMoments::Grant(GainKind::Energe, from, [&] { player->AddEnerge(reward.energe); });
    return true;
}

void SginPanalScript::Initialize() {
    CommonPanelScript::Initialize();
    EnsureMenuStateSection();
    // The handlers hold a Ref instead of `this`; once the panel is gone, Get() gives null and a
    // tap does nothing.
    engine::Ref<SginPanalScript> self(this);
    if (getDoubleButton)
        getDoubleButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->watchAdQiandao();
        });
    if (getSingleButton)
        getSingleButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->noWatchAdQiandao();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->ClosePanel();
        });
}

void SginPanalScript::preparePanel(const PanelRequest&) {
    updateQiandao();
}

void SginPanalScript::watchAdQiandao() {
    if (!canLingqu()) return;
    engine::Ref<SginPanalScript> self(this);
    // These amounts only describe the offer. Claim works out its own from the record as it stands
    // when the reward arrives.
    const QiandaoReward doubled = QiandaoLadder::RewardOf(Ladder().EffectiveTimes(), 2);
    // The claim is made when the reward arrives, even if the panel has gone meanwhile.
    AdvertismentManager::ShowRV(
        [self] {
            if (auto* p = self.Get())
                p->qiandaoAction(2);
            else
                Claim(2);
        },
        "签到页面", "领取双倍奖励",
        video_offer::Of({.pieces = doubled.pieces, .tips = doubled.tips, .energy = doubled.energe}));
}

void SginPanalScript::noWatchAdQiandao() {
    if (canLingqu()) qiandaoAction(1);
}

// The day is read before Claim, because Claim replaces the stored record that the day comes from.
void SginPanalScript::qiandaoAction(std::int32_t mulCount) {
    // The icons start at today's cell (the last cell for the seventh day and after).
    const std::int32_t day = Ladder().EffectiveTimes();
    engine::GameObject* from = nullptr;
    // std::clamp needs its upper bound at or above the lower one, so an empty list must not reach
    // it. With seven cells, day 0 gives index 0, and days 6 and 9 both give index 6.
    if (!qiandaoList.empty()) {
        const auto i = static_cast<std::size_t>(
            std::clamp<std::int32_t>(day, 0, static_cast<std::int32_t>(qiandaoList.size()) - 1));
        if (auto* cell = qiandaoList[i].Get()) from = &cell->gameObject();
    }
    if (!Claim(mulCount, from)) return;
    if (SoundManager* sound = SoundManager::Instance(); sound && claimSound)
        sound->PlaySoundEffect(claimSound, false);
    updateQiandao();
}

void SginPanalScript::updateQiandao() {
    const QiandaoLadder ladder = Ladder();
    const bool can = ladder.canLingqu();
    for (auto& g : lingquImages)
        if (g) g->SetMaterial(can ? zhengMeter : huiMeter);
    // A timer left from an earlier refresh is cancelled first, or it could show the plain button
    // again after a claim has hidden it.
    singleDelay_.Dispose();
    if (can) {
        if (signedButton) signedButton->SetActive(false);
        if (getDoubleButton) getDoubleButton->gameObject().SetActive(true);
        if (getSingleButton) {
            getSingleButton->gameObject().SetActive(false);
            engine::Ref<engine::ui::Button> single = getSingleButton;
            singleDelay_ = engine::rx::Timer(kSingleDelaySeconds).Subscribe([single](engine::rx::Unit) {
                if (auto* b = single.Get()) b->gameObject().SetActive(true);
            });
        }
    } else {
        if (signedButton) signedButton->SetActive(true);
        if (getDoubleButton) getDoubleButton->gameObject().SetActive(false);
        if (getSingleButton) getSingleButton->gameObject().SetActive(false);
    }
    // While the streak holds, claims made so far; a broken streak shows a fresh ladder.
    const std::int32_t times = ladder.EffectiveTimes();
    const std::int32_t d = ladder.currentDay();
    const size_t cells = qiandaoList.size();
    // Cells 0 to 5 show days 1 to 6, and `i + 1 < cells` keeps the last cell for day 7 even in a
    // short list: 4 cells fill 3 here. With times = 2, days 1 and 2 are marked as claimed.
    for (size_t i = 0; i < 6 && i + 1 < cells; ++i) {
        const std::int32_t day = static_cast<std::int32_t>(i) + 1;
        const QiandaoCell cell = QiandaoLadder::CellOf(day);
        if (auto* item = qiandaoList[i].Get())
            item->UpdateQiandao(day, d, cell.type, cell.count, times >= day);
    }
    // The seventh day grants several kinds of item, so its cell gets a fixed type and count
    // instead of CellOf's.
    if (cells > 0)
        if (auto* last = qiandaoList.back().Get())
            last->UpdateQiandao(7, d, QiandaoType::QiandaoTypeTishi, 6, times > 6);
}

}  // namespace game
