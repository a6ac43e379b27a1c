/*
 * Paints one ladder day from values its caller supplies; Claimed() and Past() read the state back
 * from the check mark and veil objects.
 */
#include "game/menus/qiandao_item.h"

#include "game/localization/menu_texts.h"

namespace game {

void QiandaoItem::UpdateQiandao(std::int32_t day, std::int32_t currentDay, QiandaoType tp, std::int32_t count,
                                bool isqiandao) {
    if (dayTxt) dayTxt->SetText(dayFormat ? UiFormat(dayFormat, day) : std::to_string(day));
    if (day <= 6) {
        if (countTxt) countTxt->SetText("x" + std::to_string(count));
        // A type beyond the list keeps the current picture.
        const auto index = static_cast<size_t>(tp);
        if (icon && index < iconCaches.size() && iconCaches[index]) icon->SetSprite(iconCaches[index]);
    }
    if (gouObj) gouObj->SetActive(isqiandao);
    // With `currentDay` 3, day 2 is veiled, day 3 looks normal and day 4 gets `huiMeter`.
    if (mask) mask->SetActive(day < currentDay);
    future_ = currentDay < day;
    const engine::MaterialPtr& look = future_ ? huiMeter : zhengMeter;
    for (auto& g : colorImages)
        if (g) g->SetMaterial(look);
    if (dayTxt) dayTxt->SetMaterial(look);
}

bool QiandaoItem::Claimed() const {
    return gouObj && gouObj->ActiveSelf();
}
bool QiandaoItem::Past() const {
    return mask && mask->ActiveSelf();
}

}  // namespace game
