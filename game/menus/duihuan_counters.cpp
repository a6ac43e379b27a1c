/*
 * Keeps the remaining exchanges of two offers and the day they belong to in the preferences store.
 * A caller runs Refresh first, since Left and Take use the stored counts without looking at the
 * date.
 */
#include "game/menus/duihuan_counters.h"

#include <algorithm>

#include "engine/storage/preferences.h"
#include "game/menus/local_calendar.h"

namespace game {

const char* DuihuanCounters::KeyOf(int offer) {
    return offer == 1 ? kCount1Key : kCount2Key;
}

bool DuihuanCounters::Refresh(std::int64_t nowSec) {
    // An unknown clock must not pass for a new day, or it would refill both offers.
    if (nowSec <= 0) return false;
    const std::int64_t today = LocalCalendar::DayNumber(nowSec);
    if (prefs_.HasKey(kDayKey) && prefs_.GetInt(kDayKey, 0) == today) return false;
    prefs_.SetInt(kDayKey, static_cast<std::int32_t>(today));
    prefs_.SetInt(kCount1Key, kDailyLimit);
    prefs_.SetInt(kCount2Key, kDailyLimit);
    prefs_.Save();
    return true;
}

std::int32_t DuihuanCounters::Left(int offer) {
    // A stored count outside 0–2 (a damaged file) never grants more than the daily limit.
    return std::clamp(prefs_.GetInt(KeyOf(offer), kDailyLimit), 0, kDailyLimit);
}

bool DuihuanCounters::Take(int offer) {
    const std::int32_t left = Left(offer);
    if (left <= 0) return false;
    // Left has clamped the count already: a stored 9 reads as 2 and becomes 1 here.
    prefs_.SetInt(KeyOf(offer), left - 1);
    prefs_.Save();
    return true;
}

std::string DuihuanCounters::CountText(std::int32_t left) {
    return "(" + std::to_string(left) + "/2)";
}

}  // namespace game
