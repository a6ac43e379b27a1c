#pragma once
// A saved date-time: whole seconds in UTC, written as ISO 8601 text
// ("2024-03-01T08:30:00Z"). Reading also takes a fraction of a second (dropped) and a
// zone offset ("+08:00"); a text without a zone is read as UTC.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

struct DateTime {
    std::chrono::sys_seconds utc{};

    static DateTime FromUnixSeconds(std::int64_t seconds) {
        return {std::chrono::sys_seconds(std::chrono::seconds(seconds))};
    }
    std::int64_t UnixSeconds() const { return utc.time_since_epoch().count(); }

    std::string ToIso8601() const;
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

// JSON text of a date-time is its quoted ISO 8601 text.
void to_json(nlohmann::json& j, const DateTime& value);
void from_json(const nlohmann::json& j, DateTime& value);

}  // namespace game
