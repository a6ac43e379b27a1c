/*
 * Decides which day of the sign-in ladder the player is on, whether it can be claimed and what it
 * pays. A QiandaoRecord is loaded from preferences and given to a QiandaoLadder with the current
 * time; AfterClaim returns the next record, which has to be stored to take effect.
 */
#include "game/menus/qiandao_ladder.h"

#include "engine/storage/preferences.h"
#include "game/menus/local_calendar.h"

namespace game {
namespace {

constexpr const char* kHighSuffix = "_High";
// Day numbers of real claims are in the tens of thousands; 1–31 is an old day of the month.
constexpr std::int64_t kOldestDayNumber = 32;

// Joins two 32-bit halves; a value without the high key is read as a signed 32-bit number. The
// unsigned casts stop a low half with its top bit set from overwriting the high half.
std::int64_t ReadSeconds(engine::Preferences& prefs, const std::string& key) {
    const auto low = static_cast<std::uint32_t>(prefs.GetInt(key, 0));
    if (!prefs.HasKey(key + kHighSuffix)) return static_cast<std::int32_t>(low);
    const auto high = static_cast<std::uint32_t>(prefs.GetInt(key + kHighSuffix, 0));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// For example, 5000000000 is stored as low 705032704 and high 1.
void WriteSeconds(engine::Preferences& prefs, const std::string& key, std::int64_t seconds) {
    const auto bits = static_cast<std::uint64_t>(seconds);
    prefs.SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)));
    prefs.SetInt(key + kHighSuffix, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

// Day 1 to day 7 of the ladder, by claim number.
constexpr std::array<QiandaoReward, QiandaoLadder::kDays> kLadder = {{
    {0, 0, 15},
    {0, 4, 0},
    {0, 0, 16},
    {3, 0, 0},
    {0, 0, 18},
    {0, 6, 0},
    {4, 8, 20},
}};

}  // namespace

QiandaoRecord QiandaoRecord::Load(engine::Preferences& prefs) {
    QiandaoRecord r;
    r.times = prefs.GetInt(kTimesKey, 0);
    r.lastSec = ReadSeconds(prefs, kSecKey);
    r.lastDay = prefs.GetInt(kDayKey, 0);
    // An old day of the month is replaced by the full day number of the last claim's time.
    if (r.lastDay < kOldestDayNumber && r.lastSec > 0) r.lastDay = LocalCalendar::DayNumber(r.lastSec);
    if (r.times < 0) r.times = 0;  // a damaged count starts the ladder over rather than blocking it
    return r;
}

void QiandaoRecord::Store(engine::Preferences& prefs) const {
    prefs.SetInt(kTimesKey, times);
    WriteSeconds(prefs, kSecKey, lastSec);
    prefs.SetInt(kDayKey, static_cast<std::int32_t>(lastDay));
    prefs.Save();
}

QiandaoLadder::QiandaoLadder(const QiandaoRecord& record, std::int64_t nowSec)
    : record_(record), now_(nowSec), today_(nowSec > 0 ? LocalCalendar::DayNumber(nowSec) : 0) {}

bool QiandaoLadder::isLianxuQiandao() const {
    if (!ClockKnown() || record_.times <= 0 || ClockBehind()) return false;
    const std::int64_t days = today_ - record_.lastDay;
    return days == 0 || days == 1;
}

// Claims that still count: a missed day drops them to 0.
std::int32_t QiandaoLadder::EffectiveTimes() const {
    if (ClockBehind()) return record_.times;  // nothing is decided while the clock is behind
    return isLianxuQiandao() ? record_.times : 0;
}

// With 3 claims, the last on day 20000, this gives 3 on day 20000 (already claimed), 4 on day
// 20001 and 1 on day 20002, where the run is broken.
std::int32_t QiandaoLadder::currentDay() const {
    if (!ClockKnown() || ClockBehind()) return record_.times;
    if (!isLianxuQiandao()) return 1;
    return record_.times + (today_ != record_.lastDay ? 1 : 0);
}

bool QiandaoLadder::canLingqu() const {
    if (!ClockKnown() || ClockBehind()) return false;
    return EffectiveTimes() < currentDay();
}

QiandaoRecord QiandaoLadder::AfterClaim() const {
    QiandaoRecord next;
    next.times = EffectiveTimes() + 1;
    next.lastSec = now_;
    next.lastDay = today_;
    return next;
}

// k counts from 0, so k = 3 with mulCount 2 pays 6 pieces; a k outside the table pays nothing.
QiandaoReward QiandaoLadder::RewardOf(std::int32_t k, std::int32_t mulCount) {
    if (k < 0 || k >= kDays) return {};
    const QiandaoReward& r = kLadder[static_cast<size_t>(k)];
    return {r.pieces * mulCount, r.tips * mulCount, r.energe * mulCount};
}

// A cell shows one reward, pieces before tips before energy, so day 7 yields its 4 pieces.
QiandaoCell QiandaoLadder::CellOf(std::int32_t day) {
    const QiandaoReward r = RewardOf(day - 1, 1);
    if (r.pieces > 0) return {QiandaoType::QiandaoTypePingtu, r.pieces};
    if (r.tips > 0) return {QiandaoType::QiandaoTypeTishi, r.tips};
    return {QiandaoType::QiandaoTypeTili, r.energe};
}

}  // namespace game
