#pragma once
// Host-clock seconds for local wall times, in a fixed zone for the whole test program
// (the calendar reads the C library's zone; an explicit POSIX zone needs no zone files).

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace menus_test {

// Taipei time, no summer time: local = UTC + 8 h.
inline constexpr std::int64_t kZoneSeconds = 8 * 3600;

inline void UseTestZone() {
    setenv("TZ", "CST-8", 1);
    tzset();
}

// "2024-03-05 23:00" local → host-clock seconds.
inline std::int64_t At(const std::string& local) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(local.c_str(), "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5) return -1;
    using namespace std::chrono;
    const sys_days day = year{y} / month{static_cast<unsigned>(mo)} / static_cast<unsigned>(d);
    return day.time_since_epoch().count() * 86400LL + h * 3600 + mi * 60 - kZoneSeconds;
}

}  // namespace menus_test
