#pragma once
// The energy shop's daily exchange counters: each of the two piece offers may be used
// twice a day. The counters belong to one local date (a full date in days since
// 1970-01-01, so the same day of the month a month later is a new day), and are
// brought to today before anything reads them: a day that is not today's, forward or
// back, gives both offers their two exchanges again. While the host's clock is not
// known no day is known either, and the stored counters stand as they are.

#include <cstdint>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

class DuihuanCounters {
  public:
    static constexpr std::int32_t kDailyLimit = 2;
    static constexpr const char* kCount1Key = "textChargeCount1Key";
    static constexpr const char* kCount2Key = "textChargeCount2Key";
    // Days since 1970-01-01 (older saves kept a day of the month, 1–31: never today).
    static constexpr const char* kDayKey = "textChargeCountDayKey";

    explicit DuihuanCounters(engine::Preferences& prefs) : prefs_(prefs) {}

    // Brings the counters to the local date of `nowSec` (host clock; 0: unknown).
    // Returns true when they were reset.
    bool Refresh(std::int64_t nowSec);
    // Exchanges left today for offer 1 or 2 (as stored: call Refresh first).
    std::int32_t Left(int offer);
    // Takes one exchange of the offer and saves the store at once. False when none is left.
    bool Take(int offer);
    // "(n/2)".
    static std::string CountText(std::int32_t left);

  private:
    static const char* KeyOf(int offer);
    engine::Preferences& prefs_;
};

}  // namespace game
