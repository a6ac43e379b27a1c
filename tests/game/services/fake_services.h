/*
 * Lets a test play the advertising network and listen in on analytics. Each Create call of
 * FakeAdService hands out a shared ad object and keeps a second reference, so the test reaches the
 * very object the game holds, sets loaded and fires the handlers stored in events. Load and show
 * requests only change counters and flags, so no notification comes by itself. The recording
 * services turn calls into text lines in a Recorded that several of them can share, which keeps
 * the order of calls across services.
 */
#pragma once
// Stand-ins for tests: an advertising service whose objects the test drives by hand
// (each notification fired when the test says), and analytics services that record.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_service.h"
#include "game/services/analytics_services.h"

namespace test_support {

// State kept in a base of its own, apart from the engine interfaces, so that a test reads it the
// same way on each format. LoadAd raises loads but leaves loaded alone, because asking for an
// advertisement does not mean that one arrived. Destroy only sets a mark, so the object can still
// be examined afterwards.
template <class Events>
struct FakeAd {
    Events events;
    bool loaded = false;
    int loads = 0;
    int shows = 0;
    bool destroyed = false;
};

// Shows of a banner are counted in showCalls; the inherited shows stays 0 here. Two Show calls and
// one Hide leave showCalls at 2 and visible false.
struct FakeBanner : engine::ads::BannerView, FakeAd<engine::ads::BannerEvents> {
    bool visible = false;
    int showCalls = 0;
    void SetEvents(engine::ads::BannerEvents e) override { events = std::move(e); }
    void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
    void Show() override {
        visible = true;
        ++showCalls;
    }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
};

struct FakeInterstitial : engine::ads::InterstitialAd, FakeAd<engine::ads::InterstitialEvents> {
    void SetEvents(engine::ads::InterstitialEvents e) override { events = std::move(e); }
    void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    // Showing uses the advertisement up, so IsLoaded answers false until the test sets loaded
    // again. It does not look at loaded first: a show without a loaded advertisement is counted
    // too.
    void Show() override {
        ++shows;
        loaded = false;
    }
    void Destroy() override { destroyed = true; }
};

struct FakeRewarded : engine::ads::RewardedAd, FakeAd<engine::ads::RewardedEvents> {
    void SetEvents(engine::ads::RewardedEvents e) override { events = std::move(e); }
    void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    // No reward comes from showing; the test has to fire the handler for it through events.
    void Show() override {
        ++shows;
        loaded = false;
    }
    void Destroy() override { destroyed = true; }
};

struct FakeAdService : engine::ads::AdService {
    // Oldest first and never trimmed, so a replaced advertisement can still be compared with its
    // successor after the game has dropped it.
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
    // Held, not called, so initialization stays pending until the test calls it with the adapter
    // statuses it wants. It is empty before Initialize, and calling an empty std::function throws.
    std::function<void(const std::vector<engine::ads::AdapterStatus>&)> initDone;
    engine::ads::RequestConfiguration configuration;
    bool pause = false;

    void SetAppPauseOnFullScreenAd(bool p) override { pause = p; }
    void SetRequestConfiguration(const engine::ads::RequestConfiguration& c) override { configuration = c; }
    void Initialize(std::function<void(const std::vector<engine::ads::AdapterStatus>&)> done) override {
        initDone = std::move(done);
    }
    std::shared_ptr<engine::ads::BannerView> CreateBannerView(const std::string&, engine::ads::BannerSize,
                                                              engine::ads::BannerPosition) override {
        banners.push_back(std::make_shared<FakeBanner>());
        return banners.back();
    }
    std::shared_ptr<engine::ads::InterstitialAd> CreateInterstitialAd(const std::string&) override {
        interstitials.push_back(std::make_shared<FakeInterstitial>());
        return interstitials.back();
    }
    std::shared_ptr<engine::ads::RewardedAd> CreateRewardedAd(const std::string&) override {
        rewardeds.push_back(std::make_shared<FakeRewarded>());
        return rewardeds.back();
    }
    // These three give the newest object of their format. One must have been created before, since
    // back() on an empty vector is undefined.
    FakeBanner& Banner() { return *banners.back(); }
    FakeInterstitial& Interstitial() { return *interstitials.back(); }
    FakeRewarded& Rewarded() { return *rewardeds.back(); }
};

// One line per call: "usage event X", "usage label X L", "usage params X k=v,k=v",
// "analytics X", "analytics X k=v", "attribution X".
struct Recorded {
    std::vector<std::string> lines;
    // Compares whole lines: "usage event A" does not count "usage event AB". The comparison adds 0
    // or 1.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

struct RecordingUsage : game::UsageStatsService {
    std::shared_ptr<Recorded> r;
    explicit RecordingUsage(std::shared_ptr<Recorded> rec) : r(std::move(rec)) {}
    void Start(const std::string&, const std::string& channel) override {
        r->lines.push_back("usage start " + channel);
    }
    void Event(const std::string& n) override { r->lines.push_back("usage event " + n); }
    void EventWithLabel(const std::string& n, const std::string& l) override {
        r->lines.push_back("usage label " + n + " " + l);
    }
    void EventWithParams(const std::string& n, const game::EventParams& p) override {
        std::string text;
        for (auto& [k, v] : p) text += (text.empty() ? "" : ",") + k + "=" + v.value_or("<none>");
        r->lines.push_back("usage params " + n + " " + text);
    }
};

struct RecordingAnalytics : game::AnalyticsService {
    std::shared_ptr<Recorded> r;
    explicit RecordingAnalytics(std::shared_ptr<Recorded> rec) : r(std::move(rec)) {}
    // The flag is left out of the line, so a match proves the call and its minutes but not whether
    // it switched analytics on or off.
    void Enable(bool, int minutes) override {
        r->lines.push_back("analytics enable " + std::to_string(minutes));
    }
    void Event(const std::string& n) override { r->lines.push_back("analytics " + n); }
    void EventWithParam(const std::string& n, const std::string& k, const std::string& v) override {
        r->lines.push_back("analytics " + n + " " + k + "=" + v);
    }
};

struct RecordingAttribution : game::AttributionService {
    std::shared_ptr<Recorded> r;
    explicit RecordingAttribution(std::shared_ptr<Recorded> rec) : r(std::move(rec)) {}
    void TrackEvent(const std::string& code) override { r->lines.push_back("attribution " + code); }
};

}  // namespace test_support
