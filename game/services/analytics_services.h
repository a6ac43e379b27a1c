#pragma once
// The three outside services the game reports usage to, as platform interfaces: a
// usage-statistics service (events, events with a label, events with a parameter
// table), an analytics service (events with at most one parameter) and an attribution
// service (events named by short codes).
//
// On the desktop each is a file of JSON lines in the data folder, one event a line:
//   {"time":12.5,"event":"level_ek_start","label":"level0"}
// "time" is the time since start-up in seconds.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/json_lines_log.h"

namespace game {

// Parameter name → value, in order; a missing value is sent as empty text where a
// service needs text.
using EventParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

class UsageStatsService {
  public:
    virtual ~UsageStatsService() = default;
    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void EventWithLabel(const std::string& name, const std::string& label) = 0;
    virtual void EventWithParams(const std::string& name, const EventParams& params) = 0;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void Enable(bool collect, int sessionTimeoutMinutes) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void EventWithParam(const std::string& name, const std::string& param,
                                const std::string& value) = 0;
};

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const std::string& code) = 0;
};

// File names of the desktop services in the data folder.
struct AnalyticsFiles {
    static constexpr const char* kUsage = "tongji_usage.jsonl";
    static constexpr const char* kAnalytics = "tongji_analytics.jsonl";
    static constexpr const char* kAttribution = "tongji_attribution.jsonl";
};

// Base of the desktop services: one JSON line per call, stamped with the time.
class EventFile {
  public:
    explicit EventFile(JsonLinesLogOptions options) : log_(std::move(options)) {}
    JsonLinesLog& Log() { return log_; }

  protected:
    void Write(std::string jsonWithoutTime);

  private:
    JsonLinesLog log_;
};

class UsageStatsFile : public UsageStatsService, public EventFile {
  public:
    using EventFile::EventFile;
    void Start(const std::string& appKey, const std::string& channel) override;
    void Event(const std::string& name) override;
    void EventWithLabel(const std::string& name, const std::string& label) override;
    void EventWithParams(const std::string& name, const EventParams& params) override;
};

class AnalyticsFile : public AnalyticsService, public EventFile {
  public:
    using EventFile::EventFile;
    void Enable(bool collect, int sessionTimeoutMinutes) override;
    void Event(const std::string& name) override;
    void EventWithParam(const std::string& name, const std::string& param, const std::string& value) override;
};

class AttributionFile : public AttributionService, public EventFile {
  public:
    using EventFile::EventFile;
    void TrackEvent(const std::string& code) override;
};

}  // namespace game
