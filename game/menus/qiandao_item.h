#pragma once
// One day of the sign-in ladder: its day label, its reward (icon and count, days 1–6),
// a check mark once claimed, a veil over past days, and the grey look of days to come.
//
// Content: { "type": "QiandaoItem", "icon": "Icon", "mask": "Mask", "countTxt": "Count",
//   "dayTxt": "Day", "iconCaches": [pieces, energy, tips], "huiMeter": "Grey",
//   "zhengMeter": "Normal", "gouObj": "Check", "colorImages": ["Art", "Icon"],
//   "dayFormat": 509007 }   (dayFormat: a UI label such as "第{0}天"; without it the day
//   shows as a bare number)

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/qiandao_ladder.h"

namespace game {

class QiandaoItem : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::ui::Text> countTxt;
    engine::Ref<engine::ui::Text> dayTxt;
    std::vector<engine::SpritePtr> iconCaches;  // by QiandaoType
    engine::MaterialPtr huiMeter;
    engine::MaterialPtr zhengMeter;
    engine::Ref<engine::GameObject> gouObj;
    std::vector<engine::Ref<engine::ui::Graphic>> colorImages;
    std::int64_t dayFormat = 0;

    void UpdateQiandao(std::int32_t day, std::int32_t currentDay, QiandaoType tp, std::int32_t count,
                       bool isqiandao);

    // What the cell shows (tests and the state report).
    bool Claimed() const;
    bool Past() const;
    bool Future() const { return future_; }

  protected:
    bool WantsUpdate() const override { return false; }

  private:
    bool future_ = false;
};

}  // namespace game
