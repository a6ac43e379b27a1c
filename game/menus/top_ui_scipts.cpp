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
#include "game/startup/event_message.h"

namespace game {
namespace {

void OpenPanel(PanelType type) {
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(type));
}

}  // namespace

std::string TopUIScipts::RemainText(std::int64_t s) {
    char text[64];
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
    ShowCounts();
    if (PlayerDataMgr* player = PlayerDataMgr::Instance()) {
        player->OnEnergeCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->EnergeCount) t->EnergeCount->SetText(std::to_string(n));
            })
            .AddTo(gameObject());
        player->OnTipCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->tipsCount) t->tipsCount->SetText(std::to_string(n));
            })
            .AddTo(gameObject());
        player->OnPuzzleCountChange()
            .Subscribe([self](std::int32_t n) {
                if (auto* t = self.Get(); t && t->PuzzleCount) t->PuzzleCount->SetText(std::to_string(n));
            })
            .AddTo(gameObject());
    }
    engine::rx::Interval(1.0)
        .Subscribe([self](std::int64_t) {
            if (auto* t = self.Get()) t->Tick();
        })
        .AddTo(gameObject());
    Tick();
    bind(setting, &TopUIScipts::clickSetting);
    bind(sginup, &TopUIScipts::clickSignShop);
    bind(adTishiButton, &TopUIScipts::clickAdGetTishi);
    bind(adPingtuButton, &TopUIScipts::clickAdGetPingtu);
    bind(adTiliButton, &TopUIScipts::clickAdGetTili);
    bind(tiliShopButton, &TopUIScipts::clickTiliShop);
    initialized_ = true;
    // The bar may have become active before its set-up ran.
    if (IsActiveAndEnabled()) OnEnable();
}

void TopUIScipts::ShowCounts() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return;
    if (tipsCount) tipsCount->SetText(std::to_string(player->TipCount()));
    if (PuzzleCount) PuzzleCount->SetText(std::to_string(player->PuzzleCount()));
    if (EnergeCount) EnergeCount->SetText(std::to_string(player->EnergeCount()));
}

void TopUIScipts::Tick() {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    if (!player) return;
    const bool full = player->isFullEnerge();
    if (tiliTintObj) tiliTintObj->SetActive(player->EnergeCount() < kLowEnerge);
    if (ReFullText) {
        if (full) {
            ReFullText->SetText(kFullText);
        } else if (player->getCurrentTotalSec() <= 0) {
            ReFullText->SetText(kNoClockText);
        } else if (const std::int64_t s = player->getRemainSec(); s >= 0) {
            ReFullText->SetText(RemainText(s));
        }
    }
    if (EnergeCount) EnergeCount->SetText(std::to_string(player->EnergeCount()));
}

void TopUIScipts::CheckQiandao() {
    if (qiandaoTintObj) qiandaoTintObj->SetActive(SginPanalScript::canLingqu());
}

void TopUIScipts::ShowNetwork(bool online) {
    if (!noNetworkObj) return;
    auto* pulse = noNetworkObj->GetComponent<engine::tween::TweenAnimation>();
    if (!online) {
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
    network_.Dispose();
    if (DorvHuTuiSDK* bridge = DorvHuTuiSDK::instance()) {
        ShowNetwork(bridge->hasNetwork());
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

void TopUIScipts::OnDisable() {
    network_.Dispose();
    qiandaoTimer_.Dispose();
}

void TopUIScipts::clickAdGetTishi() {
    AdvertismentManager::ShowRV(
        [] {
            if (auto* p = PlayerDataMgr::Instance()) p->AddTip(2);
        },
        "选关界面", "获得2个提示", video_offer::Tips(2));
}

void TopUIScipts::clickAdGetPingtu() {
    AdvertismentManager::ShowRV(
        [] {
            if (auto* p = PlayerDataMgr::Instance()) p->AddPuzzle(3);
        },
        "选关界面", "获得3个碎片", video_offer::Pieces(3));
}

void TopUIScipts::clickAdGetTili() {
    AdvertismentManager::ShowRV(
        [] {
            if (auto* p = PlayerDataMgr::Instance()) p->AddEnerge(20);
        },
        "选关界面", "获得20体力", video_offer::Energy(20));
}

void TopUIScipts::clickTiliShop() {
    OpenPanel(PanelType::InLevelPingtu);
}
void TopUIScipts::clickSignShop() {
    OpenPanel(PanelType::SignUpPanel);
}
void TopUIScipts::clickSetting() {
    OpenPanel(PanelType::SettingPanel);
}

}  // namespace game
