/*
 * Plays the phone-side companion on the desktop: it answers the native calls registered under the
 * bridge's class path and sends the host's time back to the game. The constructor registers one
 * handler per method, and each counts its calls for Calls and StateJson. The first initAD starts
 * the clock reports, one at once and then one per period. Every reading goes through HostNow,
 * which adds the offset that AdvanceClock accumulates, so a moved clock shows in reports and state
 * alike.
 */
#include "game/services/desktop_companion.h"

#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/server_clock.h"

namespace game {
namespace {

std::int64_t SystemSeconds() {
    // The host's own clock: on the desktop that is the system clock (the game itself never
    // reads it; it gets it from the host, as on a phone).
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing argument is raised as a NativeError rather than read past the end of the list.
bool ArgBool(const engine::NativeArgs& args, size_t i) {
    if (i >= args.size()) throw engine::NativeError("missing argument");
    return engine::NativeBridge::As<bool>(args[i]);
}

}  // namespace

DesktopCompanion::Options DesktopCompanion::OptionsFromSettings(const engine::Settings& settings,
                                                                std::optional<std::int64_t> hostClock,
                                                                bool headless) {
    Options o;
    o.bridgeObject = settings.GetString("companion.bridge_object", o.bridgeObject);
    // A given host clock wins over the system clock. A headless run without one has no clock at
    // all, so HostNow gives 0 and nothing is reported.
    o.useSystemClock = !headless && !hostClock;
    o.virtualClockStart = hostClock;
    const double limit = settings.GetNumber("companion.network_check_sec", o.networkCheckSec);
    // The finite test comes first because converting NaN to an integer is undefined. The clamp
    // keeps the value inside 32 bits: 3e9 becomes 2000000000, while infinity falls back to the
    // default.
    o.networkCheckSec = std::isfinite(limit) ? static_cast<std::int32_t>(std::clamp(limit, -2.0e9, 2.0e9))
                                             : o.networkCheckSec;
    o.showInter = settings.GetBool("companion.show_inter", o.showInter);
    const double period = settings.GetNumber("companion.clock_report_seconds", o.clockReportSeconds);
    // Periods under one second are replaced by the default rather than raised to 1, so 0.5 gives
    // the default.
    o.clockReportSeconds = std::isfinite(period) && period >= 1 ? period : o.clockReportSeconds;
    return o;
}

DesktopCompanion::DesktopCompanion(Options options) : options_(std::move(options)) {
    On("initAD", [this](const engine::NativeArgs& args) -> engine::NativeValue {
        Count("initAD");
        appId_ = args.empty() ? std::string() : engine::NativeBridge::As<std::string>(args[0]);
        // A repeated initAD updates the app id and the count but must not start a second timer.
        if (!started_) {
            started_ = true;
            ReportClock();
            reports_ = engine::rx::Interval(options_.clockReportSeconds).Subscribe([this](std::int64_t) {
                ReportClock();
            });
        }
        return {};
    });
    On("showInter", [this](const engine::NativeArgs& args) -> engine::NativeValue {
        Count("showInter");
        // With the setting off the argument is not looked at, so a call without arguments answers
        // false; with it on, the same call throws.
        return options_.showInter && ArgBool(args, 0);
    });
    On("showBanner", [this](const engine::NativeArgs&) -> engine::NativeValue {
        Count("showBanner");
        return true;
    });
    On("hiddenBanner", [this](const engine::NativeArgs&) -> engine::NativeValue {
        Count("hiddenBanner");
        return {};
    });
    On("networkCheckSec", [this](const engine::NativeArgs&) -> engine::NativeValue {
        Count("networkCheckSec");
        return options_.networkCheckSec;
    });
    On("gotoWifiSetting", [this](const engine::NativeArgs&) -> engine::NativeValue {
        Count("gotoWifiSetting");
        engine::Log::Info("companion: the network settings would open here");
        return {};
    });
}

// The timer's callback captures this, so it must be stopped before the object goes away.
DesktopCompanion::~DesktopCompanion() {
    reports_.Dispose();
}

std::shared_ptr<DesktopCompanion> DesktopCompanion::Install(Options options) {
    auto companion = std::make_shared<DesktopCompanion>(std::move(options));
    engine::NativeBridge::Current().RegisterClass(DorvHuTuiSDK::class_name_path, companion);
    return companion;
}

// For example, a virtual start of 1000, an offset of 60 and 12 whole seconds since start-up read
// 1072. Without a runtime the elapsed part counts as 0, and with no clock the offset is ignored
// and the result is 0.
std::int64_t DesktopCompanion::HostNow() const {
    if (options_.useSystemClock) return SystemSeconds() + offset_;
    if (!options_.virtualClockStart) return 0;
    const double realtime = engine::Runtime::HasCurrent() ? engine::Time::RealtimeSinceStartup() : 0.0;
    return *options_.virtualClockStart + offset_ + ServerClock::WholeSeconds(realtime);
}

// Moves the clock relative to its present reading, and moves add up: 100 and then -30 leave an
// offset of 70. A refused move changes nothing and explains itself through why, which may be null.
bool DesktopCompanion::AdvanceClock(std::int64_t seconds, std::string* why) {
    // Both are bounded by the reportable range, so neither sum can overflow.
    constexpr std::int64_t kLatest = ServerClock::kLatestSecond;
    const bool bounded =
        seconds >= -kLatest && seconds <= kLatest && offset_ >= -2 * kLatest && offset_ <= 2 * kLatest;
    const std::int64_t now = HostNow();
    const bool hasClock = options_.useSystemClock || options_.virtualClockStart;
    // The bounds test stands first so that the sums after it are evaluated for small enough
    // operands. With a clock the new reading must be in range; without one there is no reading to
    // check, so the offset itself is limited.
    if (!bounded || (hasClock && !ServerClock::InRange(now + seconds)) ||
        (!hasClock && (offset_ + seconds < -kLatest || offset_ + seconds > kLatest))) {
        if (why) {
            *why = "the host clock reads " + std::to_string(now) + " and cannot move by " +
                   std::to_string(seconds) + " s: it must stay within " + ServerClock::AllowedRange();
        }
        return false;
    }
    offset_ += seconds;
    // Before initAD nothing is sent, and the first report will include the offset anyway.
    if (started_) ReportClock();
    return true;
}

void DesktopCompanion::ReportClock() {
    const std::int64_t now = HostNow();
    // Zero is what HostNow gives for a missing clock, so this is a normal case and is passed over
    // without a log entry.
    if (now <= 0) return;
    if (!ServerClock::InRange(now)) {
        engine::Log::Error("the host clock reads " + std::to_string(now) + ", past " +
                           ServerClock::AllowedRange() + "; not reported");
        return;
    }
    engine::NativeBridge::Current().SendMessage(options_.bridgeObject, "secFromApk", std::to_string(now));
}

// Looks the name up without inserting it, so asking about a method that was never called gives 0
// and leaves the state output unchanged.
int DesktopCompanion::Calls(const std::string& method) const {
    auto it = calls_.find(method);
    return it == calls_.end() ? 0 : it->second;
}

// The clock label tests the sources in the same order as HostNow, so it names the one behind
// host_now; with "none" that value is 0.
nlohmann::json DesktopCompanion::StateJson() const {
    return {{"started", started_},
            {"clock", options_.useSystemClock ? "system" : (options_.virtualClockStart ? "virtual" : "none")},
            {"host_now", HostNow()},
            {"network_check_sec", options_.networkCheckSec},
            {"show_inter", options_.showInter},
            {"calls", calls_}};
}

}  // namespace game
