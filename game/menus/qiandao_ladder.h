#pragma once
// The rules of the daily sign-in: a ladder of seven days, one claim per calendar day,
// the streak kept while each claim comes on the calendar day after the one before.
//
// The record lives in the preference store (three keys, below). QiandaoLadder answers
// every question about it at one moment of the host's clock, so the panel, the top
// bar's reminder and the tests read the same rules:
//   - a clock that reads 0 (the host has not told the time yet) allows no claim;
//   - a clock earlier than the last claim (set back) allows no claim until it has
//     caught up again: a negative gap is never a streak;
//   - days are full local dates (not days of the month); the same date allows no second
//     claim, the next date walks on up the ladder, whatever the hour (a player who comes
//     at 20:00 one day and at 21:00 the next keeps the streak);
//   - a missed date breaks the streak, and the next claim starts the ladder again at
//     day 1 (the claim count restarts with it).

#include <array>
#include <cstdint>

namespace engine {
class Preferences;
}

namespace game {

enum class QiandaoType : std::int32_t { QiandaoTypePingtu = 0, QiandaoTypeTili = 1, QiandaoTypeTishi = 2 };

// What one claim grants (a doubled claim twice each amount).
struct QiandaoReward {
    std::int32_t pieces = 0;
    std::int32_t tips = 0;
    std::int32_t energe = 0;
    bool operator==(const QiandaoReward&) const = default;
};

// What a day's cell shows (days 1–6; day 7 has its own artwork).
struct QiandaoCell {
    QiandaoType type = QiandaoType::QiandaoTypeTili;
    std::int32_t count = 0;
};

struct QiandaoRecord {
    static constexpr const char* kTimesKey = "qiandao_times_key";
    // The host-clock second of the last claim; 64 bits in two 32-bit entries (the key
    // and the key + "_High"), a lone key is a 32-bit value from an older save.
    static constexpr const char* kSecKey = "qiandao_sec_key";
    // The local date of the last claim in days since 1970-01-01. Older saves kept the
    // day of the month (1–31) here; such a value is worked out again from the second.
    static constexpr const char* kDayKey = "qiandao_day_key";

    std::int32_t times = 0;
    std::int64_t lastSec = 0;
    std::int64_t lastDay = 0;

    static QiandaoRecord Load(engine::Preferences& prefs);
    // Writes the three keys and saves the store at once.
    void Store(engine::Preferences& prefs) const;
    bool operator==(const QiandaoRecord&) const = default;
};

class QiandaoLadder {
  public:
    static constexpr std::int32_t kDays = 7;

    QiandaoLadder(const QiandaoRecord& record, std::int64_t nowSec);

    bool ClockKnown() const { return now_ > 0; }
    // The clock reads earlier than the last claim.
    bool ClockBehind() const { return ClockKnown() && now_ < record_.lastSec; }
    // The last claim was today or yesterday (local dates), and the clock is not behind it.
    bool isLianxuQiandao() const;
    // The claims that count: the stored count while the streak holds, 0 once broken.
    std::int32_t EffectiveTimes() const;
    // The ladder day shown as today (1 for a new or broken streak).
    std::int32_t currentDay() const;
    bool canLingqu() const;

    // The record after a claim made now (the ladder position of that claim is
    // EffectiveTimes()). Only meaningful when canLingqu().
    QiandaoRecord AfterClaim() const;

    // The reward of claim number k (0 for the first day), times `mulCount`.
    static QiandaoReward RewardOf(std::int32_t k, std::int32_t mulCount);
    // The cell of ladder day 1–6.
    static QiandaoCell CellOf(std::int32_t day);

  private:
    QiandaoRecord record_;
    std::int64_t now_;
    std::int64_t today_;
};

}  // namespace game
