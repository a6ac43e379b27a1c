/*
 * Turns each reported event into one line of JSON and appends it to the log that EventFile holds.
 * The desktop services build an ordered object, Dump makes it text, and EventFile::Write splices
 * the time in front, so the services never deal with time themselves. Write works on the bare text
 * and needs a serialised object that begins with a brace.
 */
#include "game/services/analytics_services.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace game {
namespace {

using Line = nlohmann::ordered_json;

std::string Dump(const Line& line) {
    // Invalid UTF-8 is replaced, because the default handler would throw out of an event call. The
    // indent of -1 keeps the object on one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void EventFile::Write(std::string jsonWithoutTime) {
    // The time goes first so that lines read in time order at a glance.
    const double t = engine::Runtime::HasCurrent() ? engine::Time::RealtimeSinceStartup() : 0.0;
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "{\"time\":%.3f", std::isfinite(t) ? t : 0.0);
    std::string line = stamp;
    // Longer than "{}" means there are members: {"event":"x"} loses its brace and becomes
    // {"time":12.500,"event":"x"}. An empty object would leave a dangling comma, so the stamp is
    // just closed.
    if (jsonWithoutTime.size() > 2)
        line += "," + jsonWithoutTime.substr(1);
    else
        line += "}";
    log_.Append(std::move(line));
}

void UsageStatsFile::Start(const std::string& appKey, const std::string& channel) {
    // The key names the maker's account; only whether one is configured goes to the file.
    Write(Dump(Line{{"session", "start"}, {"channel", channel}, {"app_key_configured", !appKey.empty()}}));
}

void UsageStatsFile::Event(const std::string& name) {
    Write(Dump(Line{{"event", name}}));
}

void UsageStatsFile::EventWithLabel(const std::string& name, const std::string& label) {
    Write(Dump(Line{{"event", name}, {"label", label}}));
}

void UsageStatsFile::EventWithParams(const std::string& name, const EventParams& params) {
    Line table = Line::object();
    // A missing value stays in the table as null, distinct from empty text.
    for (const auto& [key, value] : params) table[key] = value ? Line(*value) : Line(nullptr);
    Write(Dump(Line{{"event", name}, {"params", table}}));
}

void AnalyticsFile::Enable(bool collect, int sessionTimeoutMinutes) {
    Write(Dump(Line{
        {"session", "start"}, {"collect", collect}, {"session_timeout_minutes", sessionTimeoutMinutes}}));
}

void AnalyticsFile::Event(const std::string& name) {
    Write(Dump(Line{{"event", name}}));
}

void AnalyticsFile::EventWithParam(const std::string& name, const std::string& param,
                                   const std::string& value) {
    Write(Dump(Line{{"event", name}, {"param", param}, {"value", value}}));
}

void AttributionFile::TrackEvent(const std::string& code) {
    Write(Dump(Line{{"event", code}}));
}

}  // namespace game
