/*
 * Converts between UTC seconds and ISO 8601 text. Parse walks the text by fixed positions up to
 * the seconds, then takes an optional fraction and zone, and accepts nothing after them. The JSON
 * functions build on both directions and turn a failed parse into an exception.
 */
#include "game/persistence/date_time.h"

#include <cstdio>
#include <stdexcept>

namespace game {
namespace {

// Reads exactly `count` ASCII digits, with no sign or space. On failure `out` may hold a partial
// number, so it counts only when the result is true.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string DateTime::ToIso8601() const {
    using namespace std::chrono;
    // floor goes to the earlier day even before 1970, which keeps the time of day positive: second
    // -1 becomes 1969-12-31T23:59:59Z.
    const auto day = floor<days>(utc);
    const year_month_day ymd(day);
    const hh_mm_ss time(utc - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    using namespace std::chrono;
    int y, mo, d, h, mi, se;
    // The length test precedes the first single-character access, so none of these indexes can run
    // past the end.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    size_t at = 19;
    if (at < s.size() && s[at] == '.') {
        ++at;
        const size_t start = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        // A dot needs at least one digit after it.
        if (at == start) return std::nullopt;
    }
    int offsetMinutes = 0;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        const int sign = s[at] == '-' ? -1 : 1;
        int oh, om;
        if (!Digits(s, at + 1, 2, oh)) return std::nullopt;
        size_t m = at + 3;
        // The colon is optional: "+08:00" and "+0800" both give 480 minutes.
        if (m < s.size() && s[m] == ':') ++m;
        if (!Digits(s, m, 2, om) || oh > 23 || om > 59) return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
        at = m + 2;
    }
    if (at != s.size()) return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    const auto local = sys_days(ymd) + hours(h) + minutes(mi) + seconds(se);
    // The offset is subtracted to reach UTC: 08:30:00+08:00 becomes 00:30:00Z, and a negative
    // offset moves the time forward.
    return DateTime{local - minutes(offsetMinutes)};
}

void to_json(nlohmann::json& j, const DateTime& value) {
    j = value.ToIso8601();
}

void from_json(const nlohmann::json& j, DateTime& value) {
    if (!j.is_string()) throw std::invalid_argument("a date-time must be ISO 8601 text");
    auto parsed = DateTime::Parse(j.get_ref<const std::string&>());
    if (!parsed) throw std::invalid_argument("not an ISO 8601 date-time: " + j.get<std::string>());
    value = *parsed;
}

}  // namespace game
