/*
 * Trades puzzle pieces or a watched video for energy and keeps the shop's texts current. The two
 * piece offers run through Exchange, which takes pieces only after its checks have passed and
 * otherwise returns a text that Fail puts in the message box. The video offer leaves the daily
 * counters alone. updateDes paints the balances, and refreshCount paints the exchanges left. The
 * counters are read from the preference store at each use, so the panel holds no copy of them that
 * could go stale.
 */
#include "game/menus/tili_shop_panel.h"

#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "game/audio/sound_manager.h"
#include "game/menus/duihuan_counters.h"
#include "game/menus/internal/menu_state.h"
#include "game/menus/sgin_panal_script.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/video_offer.h"

namespace game {

void TiliShopPanel::Initialize() {
    CommonPanelScript::Initialize();
    EnsureMenuStateSection();
    engine::Ref<TiliShopPanel> self(this);
    // The handler is passed as a member pointer, so one lambda serves all four buttons. A button
    // absent from the content is skipped.
    auto bind = [self](engine::Ref<engine::ui::Button>& button, void (TiliShopPanel::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (auto* p = self.Get()) (p->*handler)();
            });
    };
    bind(duihuan1Button, &TiliShopPanel::clickDuihuan1);
    bind(duihuan2Button, &TiliShopPanel::clickDuihuan2);
    bind(duihuan3Button, &TiliShopPanel::clickDuihuan3);
    bind(closeButton, &TiliShopPanel::ClosePanel);
    // Every second (energy comes back with the clock) and at every change of the counts.
    auto update = [self](auto) {
        if (auto* p = self.Get()) p->updateDes();
    };
    // The `auto` parameter lets one lambda take the timer's ticks and both count streams. The
    // value is ignored, because updateDes reads both balances afresh.
    engine::rx::Interval(1.0).Subscribe(update).AddTo(gameObject());
    // Without player data at set-up these two subscriptions are left out; the timer above still
    // fills the texts once the data exists.
    if (PlayerDataMgr* player = PlayerDataMgr::Instance()) {
        player->OnEnergeCountChange().Subscribe(update).AddTo(gameObject());
        player->OnPuzzleCountChange().Subscribe(update).AddTo(gameObject());
    }
    updateDes();
    refreshCount();
}

void TiliShopPanel::preparePanel(const PanelRequest&) {
    updateDes();
    refreshCount();
}

void TiliShopPanel::updateDes() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return;
    // Each counter is made on the first call that finds both the player data and its text, then
    // kept for later calls.
    if (!energeCounter_ && textTili)
        energeCounter_ = std::make_unique<GainCounter>(GainKind::Energe, textTili.Get(), nullptr, "x");
    if (!puzzleCounter_ && textPintu)
        puzzleCounter_ = std::make_unique<GainCounter>(GainKind::Puzzle, textPintu.Get(), nullptr, "x");
    if (energeCounter_) energeCounter_->Show(player->EnergeCount());
    if (puzzleCounter_) puzzleCounter_->Show(player->PuzzleCount());
}

void TiliShopPanel::refreshCount() {
    DuihuanCounters counters(engine::Preferences::Current());
    // Must come before Left, which would otherwise give the counts of an earlier day.
    counters.Refresh(SginPanalScript::GetTimeStamp());
    if (textChargeCount1) textChargeCount1->SetText(DuihuanCounters::CountText(counters.Left(1)));
    if (textChargeCount2) textChargeCount2->SetText(DuihuanCounters::CountText(counters.Left(2)));
}

std::string TiliShopPanel::Exchange(int offer, std::int32_t price, std::int32_t energe) {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return kFullText;  // nothing can be given without the player's data
    // A refresh can fill energy to the top while it still reports "not full"; either way
    // the exchange would add nothing.
    if (player->isFullEnerge() || player->EnergeCount() >= PlayerDataMgr::MAXEnerge) return kFullText;
    // With 2 pieces and offer 2, 2 < 3 refuses here, before the daily counter has been touched.
    if (player->PuzzleCount() < price) return kNoPiecesText;
    DuihuanCounters counters(engine::Preferences::Current());
    counters.Refresh(SginPanalScript::GetTimeStamp());
    // Take is the last check because it uses up one of the day's exchanges; placed earlier, it
    // would charge an exchange to a player who is short of pieces.
    if (!counters.Take(offer)) return kUsedUpText;
    refreshCount();
    auto* button = (offer == 1 ? duihuan1Button : duihuan2Button).Get();
    GainMoments::Grant(GainKind::Energe, button ? &button->gameObject() : nullptr,
                       [&] { player->AddEnerge(energe); });
    // Payment is a negative gain. The check above guarantees at least `price` pieces, so 3 pieces
    // at price 3 leave 0.
    player->AddPuzzle(-price);
    if (SoundManager* sound = SoundManager::Instance(); sound && rewardSound)
        sound->PlaySoundEffect(rewardSound, false);
    return {};
}

void TiliShopPanel::Fail(const std::string& why) {
    TextTipPlaneScript* box = TextTipPlaneScript::Instance();
    if (!box) {
        engine::Log::Warning("TiliShopPanel: " + why + " (no message box to say so)");
        return;
    }
    TextTipPlaneScript::CellInfo info;
    info.tittle = kFailTitle;
    info.message = why;
    // Queued before the box opens, so the message is there for it to show.
    box->AddToQueue(std::move(info));
    box->OpenPanal();
}

void TiliShopPanel::clickDuihuan1() {
    if (auto why = Exchange(1, 1, 6); !why.empty()) Fail(why);
}

void TiliShopPanel::clickDuihuan2() {
    if (auto why = Exchange(2, 3, 20); !why.empty()) Fail(why);
}

// The reward callback keeps the sound id and a Ref to the button's object, not the panel, so
// energy is granted even if the shop has gone before the video ends. The amount 20 stands both in
// the grant and in the offer; change them together.
void TiliShopPanel::clickDuihuan3() {
    engine::Ref<engine::GameObject> from(duihuan3Button ? &duihuan3Button->gameObject() : nullptr);
    AdvertismentManager::ShowRV(
        [sound = rewardSound, from] {
            GainMoments::Grant(GainKind::Energe, from.Get(), [] {
                if (PlayerDataMgr* player = PlayerDataMgr::Instance()) player->AddEnerge(20);
            });
            if (SoundManager* s = SoundManager::Instance(); s && sound) s->PlaySoundEffect(sound, false);
        },
        "体力商店", "获得体力", video_offer::Energy(20));
}

void PintuShopPanel::Initialize() {
    CommonPanelScript::Initialize();
    EnsureMenuStateSection();
    engine::Ref<PintuShopPanel> self(this);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->ClosePanel();
        });
}

}  // namespace game
