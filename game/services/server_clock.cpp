/*
 * Turns a text report into a pair of whole seconds, server and local, and reads the clock as the
 * server value plus the local seconds since.
 */
#include "game/services/server_clock.h"

#include <charconv>
#include <cmath>

namespace game {

std::optional<std::int64_t> ServerClock::ParseSeconds(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Needed because from_chars would accept a minus sign, so "+-5" would otherwise pass.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow gives an error; a leftover tail, as in "12.5", leaves the end pointer short.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!InRange(value)) return std::nullopt;
    return value;
}

std::int64_t ServerClock::WholeSeconds(double realtime) {
    if (!std::isfinite(realtime) || realtime < 0) return 0;
    // A virtual clock that adds up 1/60 s steps reads 2.9999999999 after three seconds.
    return static_cast<std::int64_t>(std::floor(realtime + 1e-6));
}

bool ServerClock::Report(std::string_view text, double realtime) {
    const auto seconds = ParseSeconds(text);
    if (!seconds) return false;
    secServerTime_ = *seconds;
    secLocalTime_ = WholeSeconds(realtime);
    return true;
}

std::int64_t ServerClock::Current(double realtime) const {
    if (secServerTime_ == 0) return 0;
    // A report of 1000 at 12.4 s stores 12 as local time; at 15.0 s this gives 15 + 1000 - 12 =
    // 1003.
    return WholeSeconds(realtime) + secServerTime_ - secLocalTime_;
}

}  // namespace game
