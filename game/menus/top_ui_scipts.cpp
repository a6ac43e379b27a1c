/*
 * Keeps the top bar's counts, countdown and hints in step with the player's data, the clock and
 * the network, and turns taps into panel requests or video rewards. Initialize builds the counters
 * and makes subscriptions tied to the game object, while OnEnable starts the network watch and the
 * sign-in check that OnDisable stops. Count changes arrive through the player's streams, and a
 * one-second Tick repaints energy and the refill text. The bar may be enabled before its set-up,
 * so OnEnable does nothing until initialized_ is set, and Initialize then calls it itself.
 */
#include "game/menus/top_ui_scipts.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween_animation.h"
#include "game/menus/sgin_panal_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/video_offer.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

// The bar names a panel by its type alone and needs no reference to it; the request travels over
// the default broker.
void OpenPanel(PanelType type) {
    engine::rx::MessageBroker::Default().Publish(PanelRequest::Open(type));
}

}  // namespace

// For s = 3725 the parts are 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, giving " 01: 02: 05"
// before the suffix. Hours do not wrap at 24: 90000 seconds show 25.
std::string TopUIScipts::RemainText(std::int64_t s) {
    char text[64];
    // The casts make the arguments match %lld, since std::int64_t need not be long long on every
    // platform.
    std::snprintf(text, sizeof text, " %02lld: %02lld: %02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
    return std::string(text) + kRemainSuffix;
}

void TopUIScipts::Initialize() {
    engine::Ref<TopUIScipts> self(this);
    auto bind = [self](engine::Ref<engine::ui::Button>& button, void (TopUIScipts::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (auto* t = self.Get()) (t->*handler)();
            });
    };
    // A counter exists only where the content supplies its text, so each later use tests the
    // pointer first.
    if (EnergeCount)
        energeCounter_ = std::make_unique<GainCounter>(GainKind::Energe, EnergeCount.Get(), nullptr);
    if (tipsCount) tipCounter_ = std::make_unique<GainCounter>(GainKind::Tip, tipsCount.Get(), nullptr);
    if (PuzzleCount)
        puzzleCounter_ = std::make_unique<GainCounter>(GainKind::Puzzle, PuzzleCount.Get(), nullptr);
    ShowCounts();
    if (PlayerDataMgr* player = PlayerDataMgr::Instance()) {
        player->OnEnergeCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->energeCounter_) t->energeCounter_->Show(n);
            })
            .AddTo(gameObject());
        player->OnTipCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->tipCounter_) t->tipCounter_->Show(n);
            })
            .AddTo(gameObject());
        player->OnPuzzleCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->puzzleCounter_) t->puzzleCounter_->Show(n);
            })
            .AddTo(gameObject());
    }
    engine::rx::Interval(1.0)
        .Subscribe([self](std::int64_t) {
            if (auto* t = self.Get()) t->Tick();
        })
        .AddTo(gameObject());
    // The interval's first value comes a second later, so the first paint is made by hand.
    Tick();
    bind(setting, &TopUIScipts::clickSetting);
    bind(sginup, &TopUIScipts::clickSignShop);
    bind(adTishiButton, &TopUIScipts::clickAdGetTishi);
    bind(adPingtuButton, &TopUIScipts::clickAdGetPingtu);
    bind(adTiliButton, &TopUIScipts::clickAdGetTili);
    bind(tiliShopButton, &TopUIScipts::clickTiliShop);
    // Must be set before the call below, because OnEnable returns at once while it is false.
    initialized_ = true;
    // The bar may have become active before its set-up ran.
    if (IsActiveAndEnabled()) OnEnable();
}

void TopUIScipts::ShowCounts() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return;
    if (tipCounter_) tipCounter_->Show(player->TipCount());
    if (puzzleCounter_) puzzleCounter_->Show(player->PuzzleCount());
    if (energeCounter_) energeCounter_->Show(player->EnergeCount());
}

void TopUIScipts::Tick() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return;
    // Asked first, because this call can bring energy up to date with the clock; the counts below
    // should be read after that.
    const bool full = player->isFullEnerge();
    // The hint is for energy strictly below kLowEnerge; at exactly that value it is hidden.
    if (tiliTintObj) tiliTintObj->SetActive(player->EnergeCount() < kLowEnerge);
    // Full energy wins over a missing clock, and a clock at 0 or less wins over the countdown. A
    // negative remainder matches no case and leaves the previous text standing.
    if (ReFullText) {
        if (full) {
            ReFullText->SetText(kFullText);
        } else if (player->getCurrentTotalSec() <= 0) {
            ReFullText->SetText(kNoClockText);
        } else if (const std::int64_t s = player->getRemainSec(); s >= 0) {
            ReFullText->SetText(RemainText(s));
        }
    }
    if (energeCounter_) energeCounter_->Show(player->EnergeCount());
}

// Polled every second while the bar is enabled, since a claim can become possible through the
// passing of time alone.
void TopUIScipts::CheckQiandao() {
    if (qiandaoTintObj) qiandaoTintObj->SetActive(SginPanalScript::canLingqu());
}

void TopUIScipts::ShowNetwork(bool online) {
    if (!noNetworkObj) return;
    auto* pulse = noNetworkObj->GetComponent<engine::tween::TweenAnimation>();
    if (!online) {
        // The object is switched on before Play and, in the other branch, off after Stop, so the
        // tween is always started and stopped on an active object.
        noNetworkObj->SetActive(true);
        if (pulse) pulse->Play();
    } else {
        if (pulse) pulse->Stop();
        noNetworkObj->SetActive(false);
    }
}

void TopUIScipts::OnEnable() {
    if (!initialized_) return;
    engine::Ref<TopUIScipts> self(this);
    // The old subscription goes first because Initialize also calls OnEnable; without this, a
    // repeated call could leave two watchers running.
    network_.Dispose();
    if (DorvHuTuiSDK* bridge = DorvHuTuiSDK::instance()) {
        // The present state is painted directly, because the stream below is about changes.
        ShowNetwork(bridge->hasNetwork());
        // Do stands before DistinctUntilChanged, so repeats are logged but do not restart the
        // pulse: online, online, offline gives three log lines and two ShowNetwork calls.
        network_ = bridge->OnNetworkChange.AsObservable()
                       .Do([](bool) { engine::Log::Info("TopUIScipts.OnEnable.OnNetworkChange"); })
                       .DistinctUntilChanged()
                       .Subscribe([self](bool online) {
                           if (auto* t = self.Get()) t->ShowNetwork(online);
                       });
    }
    qiandaoTimer_.Dispose();
    CheckQiandao();
    qiandaoTimer_ = engine::rx::Interval(1.0).Subscribe([self](std::int64_t) {
        if (auto* t = self.Get()) t->CheckQiandao();
    });
}

// Only these two stop with the bar; the subscriptions made in Initialize are tied to the game
// object instead.
void TopUIScipts::OnDisable() {
    network_.Dispose();
    qiandaoTimer_.Dispose();
}

// The callback holds the button's object and not the bar, so the reward is granted even if the bar
// has gone; a vanished button just means no starting point. The 2 in the grant, the offer and the
// text must agree.
void TopUIScipts::clickAdGetTishi() {
    engine::Ref<engine::GameObject> from(adTishiButton ? &adTishiButton->gameObject() : nullptr);
    AdvertismentManager::ShowRV(
        [from] {
            GainMoments::Grant(GainKind::Tip, from.Get(), [] {
                if (auto* p = PlayerDataMgr::Instance()) p->AddTip(2);
            });
        },
        "选关界面", "获得2个提示", video_offer::Tips(2));
}

// Built like the hint video above; here the 3 pieces must agree in the grant, the offer and the
// text.
void TopUIScipts::clickAdGetPingtu() {
    engine::Ref<engine::GameObject> from(adPingtuButton ? &adPingtuButton->gameObject() : nullptr);
    AdvertismentManager::ShowRV(
        [from] {
            GainMoments::Grant(GainKind::Puzzle, from.Get(), [] {
                if (auto* p = PlayerDataMgr::Instance()) p->AddPuzzle(3);
            });
        },
        "选关界面", "获得3个碎片", video_offer::Pieces(3));
}

// Grants the same 20 energy as the energy shop's video, but the number is written separately in
// each place.
void TopUIScipts::clickAdGetTili() {
    engine::Ref<engine::GameObject> from(adTiliButton ? &adTiliButton->gameObject() : nullptr);
    AdvertismentManager::ShowRV(
        [from] {
            GainMoments::Grant(GainKind::Energe, from.Get(), [] {
                if (auto* p = PlayerDataMgr::Instance()) p->AddEnerge(20);
            });
        },
        "选关界面", "获得20体力", video_offer::Energy(20));
}

// InLevelPingtu is the type the energy shop is registered under in its content, despite the name.
void TopUIScipts::clickTiliShop() {
    OpenPanel(PanelType::InLevelPingtu);
}
// SignUpPanel is the sign-in panel's target type, the same panel whose claim state drives the hint
// in CheckQiandao.
void TopUIScipts::clickSignShop() {
    OpenPanel(PanelType::SignUpPanel);
}
void TopUIScipts::clickSetting() {
    OpenPanel(PanelType::SettingPanel);
}

}  // namespace game
