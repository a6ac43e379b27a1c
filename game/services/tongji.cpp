/*
 * Passes named events to whichever of three services are present, keeping them in the current
 * runtime's state. initTongji has to come first: it fills in file-backed services if none were
 * given, starts them and hooks up the scene system, and until then the event calls return without
 * effect. The functions in tongji_events only build names and parameter tables and touch no state.
 */
#include "game/services/tongji.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "game/assets/scene_management_system.h"

namespace game {
namespace {

struct TongjiState {
    std::shared_ptr<UsageStatsService> usage;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AttributionService> attribution;
    // Not owned: these logs are reached through the file services held above, so SetServices
    // empties the list when it replaces them.
    std::vector<JsonLinesLog*> files;  // the desktop files among them
    bool started = false;
};

TongjiState& S() {
    return engine::Runtime::Current().Service<TongjiState>();
}

JsonLinesLogOptions FileOptions(const char* name) {
    const auto& platform = engine::Platform::Current();
    JsonLinesLogOptions o;
    o.path = platform.DataDir().empty() ? std::string() : platform.DataPath(name);
    const double rotate = platform.GetSettings().GetNumber("analytics.rotate_bytes", 4.0 * 1024 * 1024);
    // The comparison comes before the cast, so a negative setting never reaches the unsigned type.
    // A setting of 1000 or -1 gives 4096; an absent one gives 4194304.
    o.rotateBytes = rotate >= 4096 ? static_cast<std::size_t>(rotate) : 4096;
    return o;
}

}  // namespace

// A null argument leaves that service out. Services given after initTongji would receive events
// without having been started or enabled, since only initTongji does that.
void Tongji::SetServices(std::shared_ptr<UsageStatsService> usage,
                         std::shared_ptr<AnalyticsService> analytics,
                         std::shared_ptr<AttributionService> attribution) {
    auto& s = S();
    s.usage = std::move(usage);
    s.analytics = std::move(analytics);
    s.attribution = std::move(attribution);
    s.files.clear();
}

void Tongji::initTongji() {
    auto& s = S();
    if (s.started) {
        engine::Log::Warning("Tongji.initTongji called again; ignored");
        return;
    }
    // One given service is enough to keep all three files from being created. With only analytics
    // given, usage and attribution stay null and their events are dropped.
    if (!s.usage && !s.analytics && !s.attribution) {
        auto usage = std::make_shared<UsageStatsFile>(FileOptions(AnalyticsFiles::kUsage));
        auto analytics = std::make_shared<AnalyticsFile>(FileOptions(AnalyticsFiles::kAnalytics));
        auto attribution = std::make_shared<AttributionFile>(FileOptions(AnalyticsFiles::kAttribution));
        // The logs are collected here, while the concrete types are known; the state keeps only
        // the interfaces, and Flush needs the logs themselves.
        s.files = {&usage->Log(), &analytics->Log(), &attribution->Log()};
        s.usage = usage;
        s.analytics = analytics;
        s.attribution = attribution;
    }
    s.started = true;
    const auto& settings = engine::Platform::Current().GetSettings();
    if (s.usage)
        s.usage->Start(settings.GetString("analytics.usage_app_key"),
                       settings.GetString("analytics.channel", "apk"));
    if (s.analytics)
        s.analytics->Enable(true,
                            static_cast<int>(settings.GetNumber("analytics.session_timeout_minutes", 30)));
    // The scene system reports levels started, left and completed; it cannot reach the
    // services itself, so it is handed where its events go.
    SceneManagementSystem::SetAnalyticsSink([](const std::string& eventName, const std::string& label) {
        startTongjiEventLabel(eventName, label);
    });
}

bool Tongji::IsStarted() {
    return S().started;
}

void Tongji::startTongjiEvent(const std::string& eventname) {
    auto& s = S();
    if (!s.started) return;
    if (s.usage) s.usage->Event(eventname);
    if (s.analytics) s.analytics->Event(eventname);
}

void Tongji::startTongjiEventLabel(const std::string& eventname, const std::string& label) {
    auto& s = S();
    if (!s.started) return;
    if (s.usage) s.usage->EventWithLabel(eventname, label);
    if (s.analytics) s.analytics->Event(eventname);
}

// Analytics receives one event per entry, all under the same name, so an empty table sends it
// nothing while usage still gets its single event. An entry without a value goes to analytics as
// an empty string.
void Tongji::startTongjiWithParams(const std::string& eventname, const EventParams& dic) {
    auto& s = S();
    if (!s.started) return;
    if (s.usage) s.usage->EventWithParams(eventname, dic);
    if (s.analytics)
        for (const auto& [name, value] : dic)
            s.analytics->EventWithParam(eventname, name, value.value_or(""));
}

void Tongji::startTongjiAttribution(const std::string& eventname) {
    auto& s = S();
    if (s.started && s.attribution) s.attribution->TrackEvent(eventname);
}

void Tongji::startTongji(const std::string& eventname) {
    startTongjiAttribution(eventname);
}

// Waits for the default files only. With services from SetServices, or before initTongji, the list
// is empty and this returns at once.
void Tongji::Flush() {
    for (auto* file : S().files) file->Flush();
}

namespace tongji_events {

std::string ChapterSuffix(GameEnum::KestType kestType) {
    switch (kestType) {
        case GameEnum::KestType::KestT:
            return "_tarn";
        case GameEnum::KestType::KestU:
            return "_ub";
        case GameEnum::KestType::KestE:
            return "_ek";
    }
    // Carries no leading underscore, unlike the chapter suffixes, so ChapterPicked gives
    // "levelnone" for such a value.
    return "none";
}

std::string ChapterPicked(GameEnum::KestType kestType) {
    return "level" + ChapterSuffix(kestType);
}

std::string ChapterLiked(GameEnum::KestType kestType) {
    const std::string suffix = ChapterSuffix(kestType);
    return suffix == "none" ? "lovenone" : "love" + suffix;
}

std::string LevelEvent(GameEnum::KestType kestType, const std::string& endWord) {
    return "level" + ChapterSuffix(kestType) + "_" + endWord;
}

// The index is neither shifted nor padded: 0 gives "level0" and 12 gives "level12".
std::string LevelLabel(std::int32_t levelIndex) {
    return "level" + std::to_string(levelIndex);
}

std::string TutorialStep(std::int32_t guideIndex) {
    return "start_" + std::to_string(guideIndex);
}

// Three entries, so through startTongjiWithParams one call becomes one usage event and three
// analytics events.
EventParams RewardVideoParams(const std::string& adPositionType, const std::string& adPosition) {
    return {{"ad_type", kRewardVideoType}, {"ad_position_type", adPositionType}, {"ad_position", adPosition}};
}

}  // namespace tongji_events

}  // namespace game
