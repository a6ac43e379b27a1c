/*
 * Drives the advertisement controller by hand through a fake service. A test sets the state of a
 * fake advertisement, raises the event the real service would raise, lets a frame pass so that the
 * main thread handles it, and then looks at the callbacks, retry counts and objects made. The
 * controller is used through static functions, so each case builds its own ControllerWorld to
 * begin from a known state. A spent or failed advertisement is replaced by a new object, which is
 * why the lengths of the fake's lists tell how many requests were made.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/services/ad_network_controller.h"
#include "game/services/tongji.h"
#include "tests/game/services/fake_services.h"
#include "tests/game/services/services_world.h"

using game::AdNetworkController;
using test_support::FakeAdService;
using test_support::ScratchDir;
using test_support::ServicesWorld;

namespace {

// The controller started on a service the test drives by hand, analytics recorded.
struct ControllerWorld {
    // The directory comes first because the world is built from its path, and members are
    // destroyed in reverse order, so the world goes before its directory.
    ScratchDir dir;
    ServicesWorld w{dir.Path()};
    std::shared_ptr<FakeAdService> service = std::make_shared<FakeAdService>();
    std::shared_ptr<test_support::Recorded> sent = std::make_shared<test_support::Recorded>();

    ControllerWorld() {
        // The fake has to be in the slot before Start, which configures whatever service it finds
        // there. The recorders are in place before Start too, so no report from start-up is
        // missed.
        engine::ads::AdServiceSlot::Current().Set(service);
        game::Tongji::SetServices(std::make_shared<test_support::RecordingUsage>(sent),
                                  std::make_shared<test_support::RecordingAnalytics>(sent),
                                  std::make_shared<test_support::RecordingAttribution>(sent));
        game::Tongji::initTongji();
        AdNetworkController::Start();
        // The fake does not finish its start-up by itself; this reports it done, with one adapter
        // ready.
        service->initDone({{"FakeAdapter", true, ""}});
        w.Frames(1);  // handed over: the three formats are requested
    }
    // Fires a notification as the service would, then lets the main thread take it.
    void Frames(int n) { w.Frames(n); }
    void Seconds(double s) { w.Seconds(s); }
    // Takes a callable so that a step can set a flag and raise its event together. Until the frame
    // has run, the controller has not acted on the event.
    template <class F>
    void Fire(const F& notify) {
        notify();
        w.Frames(1);
    }
};

TEST(AdNetworkController, StartConfiguresTheServiceAndRequestsEveryFormat) {
    ControllerWorld c;
    EXPECT_TRUE(c.service->pause);
    EXPECT_EQ(c.service->configuration.childDirected, engine::ads::ChildDirectedTreatment::Unspecified);
    EXPECT_EQ(c.service->configuration.testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "00000000000000000000000000000001",
                                        "00000000000000000000000000000002"}));
    ASSERT_EQ(c.service->banners.size(), 1u);
    ASSERT_EQ(c.service->interstitials.size(), 1u);
    ASSERT_EQ(c.service->rewardeds.size(), 1u);
    EXPECT_EQ(c.service->Rewarded().loads, 1);
    const auto request = AdNetworkController::CreateAdRequest();
    // One device fewer than in the service-wide list above; the two lists are separate and are
    // checked separately.
    EXPECT_EQ(request.testDevices,
              (std::vector<std::string>{"SIMULATOR", "00000000000000000000000000000001"}));
    EXPECT_FALSE(request.childDirected);
    EXPECT_EQ(request.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
}

TEST(AdNetworkController, RewardedVideoFollowsItsNotifications) {
    // Steps: load (loaded), fail (failed to load), show (ShowRewardedAd), earn, close,
    // showfail (failed to show).
    const struct {
        const char* name;
        std::vector<std::string> steps;
        // What the callbacks were given, in order. An empty list means that none was called, which
        // differs from {false}, a video closed early. In the row with two shows both callbacks
        // append here, so {true} also proves that one of them never ran.
        std::vector<bool> completions;
        int retries;
        // Counts the object made at start-up. Four failures give 4: the first three are each
        // answered with a new object, while the fourth raises the retry count to 4 and makes none.
        // A later show then makes the fifth.
        size_t objectsMade;
        int bannerShows;  // the banner is shown again after a video
    } cases[] = {
        {"watched to the end", {"load", "show", "earn", "close"}, {true}, 0, 2, 1},
        {"closed early", {"load", "show", "close"}, {false}, 0, 2, 1},
        {"show when none is ready: no completion, the load goes on", {"show"}, {}, 0, 1, 0},
        {"failed to show: no completion, a new one loads", {"load", "show", "earn", "showfail"}, {}, 0, 2, 1},
        {"a second show during the video keeps the first one's reward",
         {"load", "show", "earn", "show", "close"},
         {true},
         0,
         2,
         1},
        {"loaded again after a failure resets the count", {"fail", "load"}, {}, 0, 2, 0},
        {"four failures: three retries, then it waits", {"fail", "fail", "fail", "fail"}, {}, 4, 4, 0},
        {"after that a show asks again", {"fail", "fail", "fail", "fail", "show"}, {}, 4, 5, 0},
    };
    for (const auto& c : cases) {
        ControllerWorld w;
        std::vector<bool> got;
        auto& s = *w.service;
        // Start-up may already have shown the banner, so the difference is compared and not the
        // total.
        const int bannerShowsBefore = s.Banner().showCalls;
        for (const auto& step : c.steps) {
            // Fetched anew for each step, because a failure or a close in the step before may have
            // put a new object in its place.
            auto& ad = s.Rewarded();  // the current object at this step
            if (step == "load")
                w.Fire([&] {
                    ad.loaded = true;
                    ad.events.loaded();
                });
            if (step == "fail") w.Fire([&] { ad.events.failedToLoad("no fill"); });
            // A call from the game and not a notification, so it takes effect without a frame.
            if (step == "show")
                AdNetworkController::ShowRewardedAd([&got](bool earned) { got.push_back(earned); });
            if (step == "earn") w.Fire([&] { ad.events.earnedReward({"coins", 1}); });
            if (step == "close") w.Fire([&] { ad.events.closed(); });
            if (step == "showfail") w.Fire([&] { ad.events.failedToShow("cannot play"); });
        }
        EXPECT_EQ(got, c.completions) << c.name;
        EXPECT_EQ(AdNetworkController::RewardRetryTimes(), c.retries) << c.name;
        EXPECT_EQ(s.rewardeds.size(), c.objectsMade) << c.name;
        EXPECT_EQ(s.Banner().showCalls - bannerShowsBefore, c.bannerShows) << c.name;
        EXPECT_FALSE(AdNetworkController::IsRewardedShowing()) << c.name << ": ready for the next video";
    }
}

TEST(AdNetworkController, ARewardedVideoThatFailsToShowTellsTheFacadeAndPaysNothingLater) {
    ControllerWorld w;
    std::vector<std::string> told;
    AdNetworkController::SetRewardedShowFailedListener([&](const std::string& m) { told.push_back(m); });
    // Holds on to this one object; after the failure the end of the list is its replacement, and
    // the late events below must come from the old one.
    auto first = w.service->rewardeds.back();
    w.Fire([&] {
        first->loaded = true;
        first->events.loaded();
    });
    int paid = 0;
    // Adding the bool counts paid rewards only. A callback with false would leave 0 as well; that
    // none comes at all after a failed show is checked by the table above.
    AdNetworkController::ShowRewardedAd([&](bool earned) { paid += earned; });
    EXPECT_EQ(w.sent->Count("usage event Rv_show"), 1);
    EXPECT_EQ(w.sent->Count("attribution fake03"), 1);
    EXPECT_FALSE(w.service->Banner().visible) << "the banner goes while a video plays";
    w.Fire([&] { first->events.failedToShow("decoder error"); });
    EXPECT_EQ(told, std::vector<std::string>{"decoder error"});
    w.Fire([&] {
        first->events.earnedReward({"coins", 1});  // a late word from the failed video
        first->events.closed();
    });
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(w.service->Banner().visible) << "and comes back";
}

TEST(AdNetworkController, InterstitialFollowsItsNotifications) {
    // An interstitial's continuation carries the game onward, so it must run in each outcome,
    // including failure and no advertisement. That is the difference from the rewarded video,
    // where a failed show calls nothing.
    const struct {
        const char* name;
        std::vector<std::string> steps;  // load, fail, show, close, showfail
        // The running total after each step, one entry per step, so the moment is checked and not
        // just the number. In {0, 0, 1, 2} the second show runs its own continuation at once, and
        // the first one's follows at the close.
        std::vector<int> completionsAfterStep;
        int retries;
        size_t objectsMade;
    } cases[] = {
        {"shown: the continuation runs at the close", {"load", "show", "close"}, {0, 0, 1}, 0, 2},
        {"not ready: the continuation runs at once", {"show"}, {1}, 0, 1},
        {"failed to show: the continuation still runs", {"load", "show", "showfail"}, {0, 0, 1}, 0, 2},
        {"a request while one is on screen runs at once, each only once",
         {"load", "show", "show", "close"},
         {0, 0, 1, 2},
         0,
         2},
        {"four failures: three retries, then a request runs at once and asks again",
         {"fail", "fail", "fail", "fail", "show"},
         {0, 0, 0, 0, 1},
         4,
         5},
    };
    for (const auto& c : cases) {
        ControllerWorld w;
        auto& s = *w.service;
        int completions = 0;
        std::vector<int> seen;
        for (const auto& step : c.steps) {
            auto& ad = s.Interstitial();
            if (step == "load")
                w.Fire([&] {
                    ad.loaded = true;
                    ad.events.loaded();
                });
            if (step == "fail") w.Fire([&] { ad.events.failedToLoad("no fill"); });
            if (step == "show") AdNetworkController::ShowInterstitialAd([&] { ++completions; });
            if (step == "close") w.Fire([&] { ad.events.closed(); });
            if (step == "showfail") w.Fire([&] { ad.events.failedToShow("cannot show"); });
            seen.push_back(completions);
        }
        EXPECT_EQ(seen, c.completionsAfterStep) << c.name;
        EXPECT_EQ(AdNetworkController::InterstitialRetryTimes(), c.retries) << c.name;
        EXPECT_EQ(s.interstitials.size(), c.objectsMade) << c.name;
    }
}

TEST(AdNetworkController, ShownAdvertisementsAreReportedAndTheBannerReturnsAfterAnInterstitial) {
    ControllerWorld w;
    auto& s = *w.service;
    w.Fire([&] { s.Banner().events.loaded(); });
    auto& inter = s.Interstitial();
    w.Fire([&] {
        inter.loaded = true;
        inter.events.loaded();
    });
    // An empty continuation is allowed; the close below must cope with having nothing to run.
    AdNetworkController::ShowInterstitialAd(nullptr);
    EXPECT_EQ(w.sent->Count("usage event It_show"), 1);
    EXPECT_EQ(w.sent->Count("analytics It_show"), 1);
    EXPECT_EQ(w.sent->Count("attribution fake02"), 1);
    w.Fire([&] { inter.events.closed(); });
    // One report for the whole test, although the banner loaded before the interstitial and came
    // back after it.
    EXPECT_EQ(w.sent->Count("usage event Banner_show"), 1);
    EXPECT_EQ(w.sent->Count("attribution fake01"), 1);
    EXPECT_TRUE(s.Banner().visible);
}

TEST(AdNetworkController, AFailingBannerIsRetriedForEverWithAGrowingPause) {
    ControllerWorld w;
    auto& s = *w.service;
    // The pause doubles from 2 s; after 32 it would be 64, but it is held at 60 and stays there.
    const double expected[] = {2, 4, 8, 16, 32, 60, 60};
    for (double pause : expected) {
        const size_t made = s.banners.size();
        w.Fire([&] { s.Banner().events.failedToLoad("offline"); });
        // The failed banner goes at once, not when its successor is made after the pause.
        EXPECT_TRUE(s.banners[made - 1]->destroyed);
        // Stops 0.1 s short of the pause and then steps 0.1 s past it, so a retry that is early or
        // late by more than that is caught.
        w.Seconds(pause - 0.1);
        EXPECT_EQ(s.banners.size(), made) << "no retry before " << pause << " s";
        w.Seconds(0.2);
        EXPECT_EQ(s.banners.size(), made + 1) << "a retry after " << pause << " s";
    }
    w.Fire([&] { s.Banner().events.loaded(); });
    EXPECT_DOUBLE_EQ(AdNetworkController::BannerRetryDelay(), 2.0) << "a load resets the pause";
}

TEST(AdNetworkController, NotificationsFromTheServicesOwnThreadAreHandledOnTheMainThread) {
    ControllerWorld w;
    auto& ad = w.service->Rewarded();
    std::thread::id handledOn;
    std::vector<bool> got;
    // Joined before the frame runs, so the event is surely waiting by then and the test does not
    // depend on thread timing.
    std::thread service([&] {
        ad.loaded = true;
        ad.events.loaded();
    });
    service.join();
    w.Frames(1);
    // The video counts as ready after the frame, when the main thread has taken the loaded event.
    ASSERT_TRUE(AdNetworkController::isRewardVideoReady());
    AdNetworkController::ShowRewardedAd([&](bool earned) {
        handledOn = std::this_thread::get_id();
        got.push_back(earned);
    });
    // Reward and close arrive together from the other thread. They must be handled in that order,
    // or the close would find no reward and report false.
    std::thread later([&] {
        ad.events.earnedReward({"coins", 1});
        ad.events.closed();
    });
    later.join();
    EXPECT_TRUE(got.empty()) << "nothing runs on the service's thread";
    w.Frames(1);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

}  // namespace
