/*
 * Pins how the simulated ad network answers load and show requests, mostly as seen through
 * AdvertismentManager. Apart from the settings table, a test builds a ServicesWorld, fills in
 * Options, installs the network and then moves virtual time on by frames. Where the manager takes
 * part, it is initialised after Install so that its first requests meet the simulation. Waits are
 * chosen against the load and video times in Options, so changing one means checking the other.
 */
#include <gtest/gtest.h>

#include "engine/platform/network_status.h"
#include "game/services/ad_network_controller.h"
#include "game/services/advertisment_manager.h"
#include "game/services/simulated_ad_network.h"
#include "tests/game/services/services_world.h"

using game::SimulatedAdNetwork;
using test_support::ScratchDir;
using test_support::ServicesWorld;
using Format = SimulatedAdNetwork::Format;

namespace {

// A row's patch is merged over the game's settings.json, so the empty objects leave the shipped
// values in place and the first two rows depend on that file. In the last row 7, -1 and "long"
// come out as 1.0, 1.0 and 15.0, just as in the first.
TEST(SimulatedAdNetwork, SettingsShapeItAndNonsenseFallsBack) {
    const struct {
        const char* name;
        nlohmann::json simulation;
        bool headless;
        double fill, load, video;
        SimulatedAdNetwork::Viewer viewer;
    } cases[] = {
        {"the game's own settings", nlohmann::json::object(), false, 1.0, 1.0, 15.0,
         SimulatedAdNetwork::Viewer::TapsClose},
        {"headless runs watch to the end", nlohmann::json::object(), true, 1.0, 1.0, 15.0,
         SimulatedAdNetwork::Viewer::WatchesToEnd},
        {"chosen values",
         {{"fill_rate", 0.25}, {"load_seconds", 3}, {"video_seconds", 30}, {"viewer", "watches"}},
         false,
         0.25,
         3.0,
         30.0,
         SimulatedAdNetwork::Viewer::WatchesToEnd},
        {"out of range",
         {{"fill_rate", 7}, {"load_seconds", -1}, {"video_seconds", "long"}},
         false,
         1.0,
         1.0,
         15.0,
         SimulatedAdNetwork::Viewer::TapsClose},
    };
    for (const auto& c : cases) {
        engine::Settings settings(test_support::GameSettings({{"ads", {{"simulation", c.simulation}}}}));
        const auto o = SimulatedAdNetwork::OptionsFromSettings(settings, c.headless);
        EXPECT_DOUBLE_EQ(o.fillRate, c.fill) << c.name;
        EXPECT_DOUBLE_EQ(o.loadSeconds, c.load) << c.name;
        EXPECT_DOUBLE_EQ(o.videoSeconds, c.video) << c.name;
        EXPECT_EQ(o.viewer, c.viewer) << c.name;
    }
}

// An outcome is a string of 24 marks, + for a fill and - for a failure, made in a fresh world so
// that two runs share nothing but the seed.
TEST(SimulatedAdNetwork, APartialFillRateIsTheSameForTheSameSeed) {
    auto outcomes = [](std::uint32_t seed) {
        ScratchDir dir;
        ServicesWorld w(dir.Path());
        SimulatedAdNetwork::Options o;
        o.fillRate = 0.5;
        o.loadSeconds = 0;
        o.seed = seed;
        auto ads = SimulatedAdNetwork::Install(o);
        std::string got;
        for (int i = 0; i < 24; ++i) {
            auto ad = ads->CreateRewardedAd("unit");
            engine::ads::RewardedEvents e;
            e.loaded = [&] { got += "+"; };
            e.failedToLoad = [&](const std::string&) { got += "-"; };
            ad->SetEvents(e);
            ad->LoadAd({});
            w.Frames(1);
        }
        return got;
    };
    const std::string first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    // At a rate of one half, 24 independent draws would all agree for about one seed in 8 million,
    // so a string of a single mark points to the rate being ignored.
    EXPECT_NE(first.find('+'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
}

TEST(SimulatedAdNetwork, OfflineEveryRequestFailsAndTheBannerComesOnceOnlineAgain) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    SimulatedAdNetwork::Options o;
    o.loadSeconds = 0.5;
    auto ads = SimulatedAdNetwork::Install(o);
    engine::NetworkStatus::Current().Force(false);
    game::AdvertismentManager::Init();
    std::string failure;
    // The probe is an interstitial so that its request stays out of the banner and rewarded counts
    // checked below.
    auto probe = ads->CreateInterstitialAd("unit");
    engine::ads::InterstitialEvents e;
    e.failedToLoad = [&](const std::string& m) { failure = m; };
    probe->SetEvents(e);
    probe->LoadAd({});
    w.Seconds(20);
    EXPECT_EQ(failure, o.offlineMessage);
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_FALSE(game::AdvertismentManager::RVReady());
    const int bannerTries = ads->LoadsStarted(Format::Banner);
    EXPECT_GE(bannerTries, 3);
    EXPECT_LE(bannerTries, 5) << "paused retries, not one a frame";
    // The rewarded ad gives up after 1 + 3 tries while the banner goes on, which is why only the
    // banner returns by itself once the network is back.
    EXPECT_EQ(ads->LoadsStarted(Format::Rewarded), 4) << "a first try and three retries";
    engine::NetworkStatus::Current().Force(true);
    w.Seconds(40);
    EXPECT_TRUE(ads->BannerVisible()) << "the banner's next try fills";
    EXPECT_FALSE(game::AdvertismentManager::RVReady()) << "the video waits for someone to ask";
    // The refused show is also what starts a new load. That load takes 0.5 s, so the 60 frames
    // after it are enough.
    EXPECT_FALSE(game::AdvertismentManager::ShowRV(nullptr, "选关界面", "获得20体力"));
    w.Seconds(1);
    EXPECT_TRUE(game::AdvertismentManager::RVReady());
}

TEST(SimulatedAdNetwork, NotificationsFromItsOwnThreadStillPayOnTheMainThread) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    SimulatedAdNetwork::Options o;
    o.loadSeconds = 0.2;
    o.videoSeconds = 1;
    o.viewer = SimulatedAdNetwork::Viewer::WatchesToEnd;
    o.notifyFromThread = true;
    auto ads = SimulatedAdNetwork::Install(o);
    game::AdvertismentManager::Init();
    // The clock is virtual but the notifying thread is real, so a flush follows each frame to keep
    // the two in step. 0.5 s is 30 frames, against 12 for the load.
    auto settle = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.Frames(1);
            ads->FlushNotifications();
        }
    };
    settle(0.5);
    ASSERT_TRUE(game::AdvertismentManager::RVReady());
    // A default thread id equals no running thread's id, so the last check also fails if the
    // reward never arrives.
    std::thread::id paidOn;
    ASSERT_TRUE(game::AdvertismentManager::ShowRV([&] { paidOn = std::this_thread::get_id(); }, "体力商店",
                                                  "获得体力"));
    settle(1.5);
    EXPECT_EQ(paidOn, std::this_thread::get_id());
}

TEST(SimulatedAdNetwork, ScriptSteeringIsUsedOneShowAtATimeAndFillsTheRequestsMeanwhile) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    SimulatedAdNetwork::Options o;
    o.fillRate = 0;  // nothing fills by itself
    o.loadSeconds = 0.1;
    o.videoSeconds = 1;
    auto ads = SimulatedAdNetwork::Install(o);
    game::AdvertismentManager::Init();
    ads->SteerNext(SimulatedAdNetwork::NextResult::Skipped);
    ads->SteerNext(SimulatedAdNetwork::NextResult::Filled);
    int rewards = 0;
    game::AdvertismentManager::ShowRV(nullptr, "a", "b");  // not ready yet: asks for one
    w.Seconds(0.5);
    ASSERT_TRUE(game::AdvertismentManager::ShowRV([&] { ++rewards; }, "a", "b"));
    // Two seconds cover the 1 s video and the 0.1 s load after it, so the next show can start at
    // once. A skipped show still returns true: the result tells that it started, not that it paid.
    w.Seconds(2);
    EXPECT_EQ(rewards, 0) << "the first was skipped";
    EXPECT_EQ(ads->SteeredCount(), 1u);
    ASSERT_TRUE(game::AdvertismentManager::ShowRV([&] { ++rewards; }, "a", "b"));
    w.Seconds(2);
    EXPECT_EQ(rewards, 1) << "the second was watched";
    EXPECT_EQ(ads->SteeredCount(), 0u);
    w.Seconds(1);
    EXPECT_FALSE(game::AdvertismentManager::RVReady()) << "steering used up, the fill rate rules again";
}

}  // namespace
