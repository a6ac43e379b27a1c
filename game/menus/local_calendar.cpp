/*
 * Turns a UTC instant into the player's local date by shifting the seconds by the zone offset and
 * then splitting them with plain UTC calendar arithmetic.
 */
#include "game/menus/local_calendar.h"

#include <chrono>
#include <ctime>

namespace game {

std::int64_t LocalCalendar::ZoneOffset(std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;  // outside the C library's range: read as UTC
    return local.tm_gmtoff;
}

LocalDate LocalCalendar::DateOf(std::int64_t utcSeconds) {
    using namespace std::chrono;
    // With an offset of 28800, 1970-01-01 20:00 UTC (72000) becomes 100800, which gives day 1 and
    // secondOfDay 14400.
    const std::int64_t local = utcSeconds + ZoneOffset(utcSeconds);
    const sys_seconds at{seconds(local)};
    // floor rounds towards the past, so instants before 1970 still get a secondOfDay from 0 to
    // 86399.
    const auto day = floor<days>(at);
    const year_month_day ymd(day);
    LocalDate d;
    d.day = day.time_since_epoch().count();
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<unsigned>(ymd.month());
    d.dayOfMonth = static_cast<unsigned>(ymd.day());
    d.secondOfDay = static_cast<std::int32_t>((at - day).count());
    return d;
}

}  // namespace game
