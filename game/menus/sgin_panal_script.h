#pragma once
// The daily sign-in panel: the seven-day ladder (QiandaoItem cells), a doubled claim
// through a rewarded video, and 2 seconds later a plain claim. Its rules are
// QiandaoLadder's, read at the host's clock; the record lives in the preference store.
// The claim buttons are bound once, when the panel is set up; each refresh only shows
// or hides them (a refresh never adds a handler, so a tap claims once and asks for one
// video at most).
//
// Content: { "type": "SginPanalScript", "defaultActive": false, "targetType": "SignUpPanel",
//   "qiandaoList": [day 1 ... day 7], "huiMeter": "Grey", "zhengMeter": "Normal",
//   "lingquImages": [...], "getDoubleButton": ..., "getSingleButton": ...,
//   "signedButton": ..., "closeButton": ..., "claimSound": 10011 }

#include <cstdint>
#include <vector>

#include "engine/render/material.h"
#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/menus/qiandao_item.h"
#include "game/menus/qiandao_ladder.h"
#include "game/panels/common_panel_script.h"

namespace game {

class SginPanalScript : public CommonPanelScript {
  public:
    static constexpr float kSingleDelaySeconds = 2.f;

    std::vector<engine::Ref<QiandaoItem>> qiandaoList;
    engine::MaterialPtr huiMeter;
    engine::MaterialPtr zhengMeter;
    std::vector<engine::Ref<engine::ui::Graphic>> lingquImages;
    engine::Ref<engine::ui::Button> getDoubleButton;
    engine::Ref<engine::ui::Button> getSingleButton;
    engine::Ref<engine::GameObject> signedButton;
    engine::Ref<engine::ui::Button> closeButton;
    std::int64_t claimSound = 0;  // sound list id played at a claim (0: none)

    // The rules now, from the preference store and the host's clock.
    static QiandaoLadder Ladder();
    static bool canLingqu() { return Ladder().canLingqu(); }
    static std::int32_t currentDay() { return Ladder().currentDay(); }
    static bool isLianxuQiandao() { return Ladder().isLianxuQiandao(); }
    // The host's clock in whole seconds (0: not told yet).
    static std::int64_t GetTimeStamp();
    // Makes today's claim with every amount times `mulCount` and grants it. False when
    // no claim is possible now.
    static bool Claim(std::int32_t mulCount, engine::GameObject* from = nullptr);

    void watchAdQiandao();
    void noWatchAdQiandao();
    void qiandaoAction(std::int32_t mulCount);
    void updateQiandao();

    void Initialize() override;

  protected:
    void preparePanel(const PanelRequest& request) override;

  private:
    engine::rx::Disposable singleDelay_;
};

}  // namespace game
