#pragma once
// The host's clock as the companion reports it: the server's time in whole seconds, and
// the moment (seconds since start-up) the report arrived. Between reports the clock runs
// on with the time since start-up.
//
// Reports are text from outside the program and are read defensively: anything but a
// whole number of seconds between 1 and the end of year 9999 is refused, and the last
// good report stays in force.

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class ServerClock {
  public:
    static constexpr std::int64_t kLatestSecond = 253402300799;  // 9999-12-31T23:59:59Z

    // Whether a clock reading can be reported, and the words for what can.
    static bool InRange(std::int64_t seconds) { return seconds >= 1 && seconds <= kLatestSecond; }
    static const char* AllowedRange() {
        return "whole seconds since 1970 from 1 to 253402300799 (the end of year 9999)";
    }

    // Takes a report made `realtime` seconds after start-up. False: refused, nothing changed.
    bool Report(std::string_view text, double realtime);
    // The clock `realtime` seconds after start-up; 0 before the first good report.
    std::int64_t Current(double realtime) const;
    bool Known() const { return secServerTime_ != 0; }

    std::int64_t secServerTime() const { return secServerTime_; }
    std::int64_t secLocalTime() const { return secLocalTime_; }

    // Whole seconds in a report: optional surrounding blanks, an optional '+', digits.
    static std::optional<std::int64_t> ParseSeconds(std::string_view text);
    static std::int64_t WholeSeconds(double realtime);

  private:
    std::int64_t secServerTime_ = 0;
    std::int64_t secLocalTime_ = 0;
};

}  // namespace game
