#pragma once
// Calendar days for the daily rewards. The host's clock gives whole seconds since the
// epoch (UTC); a player's "day" is the date on their wall, so days are counted in the
// local time zone of that instant (summer time included). A day is a full date — the
// number of days since 1970-01-01 — never the day of the month alone, so the same
// day-of-month a month later is another day.

#include <cstdint>

namespace game {

struct LocalDate {
    std::int64_t day = 0;  // days since 1970-01-01, local
    int year = 1970;
    unsigned month = 1;       // 1–12
    unsigned dayOfMonth = 1;  // 1–31
    std::int32_t secondOfDay = 0;
};

class LocalCalendar {
  public:
    // Seconds the local zone is ahead of UTC at that instant.
    static std::int64_t ZoneOffset(std::int64_t utcSeconds);
    static LocalDate DateOf(std::int64_t utcSeconds);
    static std::int64_t DayNumber(std::int64_t utcSeconds) { return DateOf(utcSeconds).day; }
};

}  // namespace game
