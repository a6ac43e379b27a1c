#pragma once
// The energy shop: puzzle pieces for energy (1 piece for 6, 3 pieces for 20), each offer
// twice a day, and a rewarded video for 20 energy without limit. The daily counters are
// DuihuanCounters', brought to today whenever the panel opens and before every
// exchange. An exchange is refused — and takes nothing — when energy is full (after the
// clock has brought it up to date), when the pieces are short, or when today's
// exchanges of that offer are used up; the message box says which.
//
// Content: { "type": "TiliShopPanel", "defaultActive": false, "targetType": "InLevelPingtu",
//   "textTili": ..., "textPintu": ..., "textChargeCount1": ..., "textChargeCount2": ...,
//   "duihuan1Button": ..., "duihuan2Button": ..., "duihuan3Button": ..., "closeButton": ...,
//   "rewardSound": 10010 }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"
#include "game/panels/gain_moments.h"

namespace game {

class TiliShopPanel : public CommonPanelScript {
  public:
    static constexpr const char* kFailTitle = "兌換失敗";
    static constexpr const char* kFullText = "體力已滿";
    static constexpr const char* kNoPiecesText = "拼圖數量不足";
    static constexpr const char* kUsedUpText = "今日兌換次數已用完";

    engine::Ref<engine::ui::Text> textTili;
    engine::Ref<engine::ui::Text> textPintu;
    engine::Ref<engine::ui::Text> textChargeCount1;
    engine::Ref<engine::ui::Text> textChargeCount2;
    engine::Ref<engine::ui::Button> duihuan1Button;
    engine::Ref<engine::ui::Button> duihuan2Button;
    engine::Ref<engine::ui::Button> duihuan3Button;
    engine::Ref<engine::ui::Button> closeButton;
    std::int64_t rewardSound = 0;  // sound list id played when energy is bought (0: none)

    void updateDes();
    void refreshCount();
    void clickDuihuan1();
    void clickDuihuan2();
    void clickDuihuan3();

    void Initialize() override;

  protected:
    void preparePanel(const PanelRequest& request) override;

  private:
    // Offer 1 or 2: `price` pieces for `energe` energy. Returns the refusal, or empty.
    std::string Exchange(int offer, std::int32_t price, std::int32_t energe);
    void Fail(const std::string& why);

    // The energy and piece counts as gains show them.
    std::unique_ptr<GainCounter> energeCounter_;
    std::unique_ptr<GainCounter> puzzleCounter_;
};

// The puzzle shop: where pieces come from and what they are for; nothing to buy.
class PintuShopPanel : public CommonPanelScript {
  public:
    engine::Ref<engine::ui::Button> closeButton;
    void Initialize() override;
};

}  // namespace game
