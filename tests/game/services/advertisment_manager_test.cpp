/*
 * Runs the advertising facade on the whole desktop chain, with a simulated network in place of a
 * real one. A request goes from the facade to the controller and the network, simulated seconds
 * pass, and the close of the advertisement brings the reward or continuation back.
 * GetAwardByRewardVideo sits in front for interstitials: it chooses the moments in play, keeps a
 * cool-down in seconds, and lets the game go on whatever happens. The tests lean on the fixed
 * durations set in AdWorld, so their waits must be changed together with those.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/services/ad_network_controller.h"
#include "game/services/advertisment_manager.h"
#include "game/services/desktop_companion.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/simulated_ad_network.h"
#include "game/services/tongji.h"
#include "tests/game/services/fake_services.h"
#include "tests/game/services/services_world.h"

using game::AdvertismentManager;
using game::GetAwardByRewardVideo;
using game::SimulatedAdNetwork;
using test_support::ScratchDir;
using test_support::ServicesWorld;
using Result = SimulatedAdNetwork::NextResult;

namespace {

// The least a level must offer to the pacing rules. Only the index is varied by the tests; the
// total stays 10 even where the table below uses indices up to 75.
struct Level : game::PlayerLevelLink {
    std::int32_t index = 0;
    game::GameEnum::KestType kestType() const override { return game::GameEnum::KestType::KestE; }
    std::int32_t LevelIndex() const override { return index; }
    PlayerLevelLink* NextLevel() const override { return nullptr; }
    void LevelUnlock() override {}
    std::int32_t LevelTotalCount() const override { return 10; }
};

// What a test may change before AdWorld is built. The defaults give a device with a companion,
// where each load is filled and videos are watched to their end.
struct AdSetup {
    double fillRate = 1.0;
    // WatchesToEnd lets an advertisement close by itself when its time is over. TapsClose leaves
    // it on screen until the test calls TapClose.
    SimulatedAdNetwork::Viewer viewer = SimulatedAdNetwork::Viewer::WatchesToEnd;
    bool companionShowsInter = true;
    bool withCompanion = true;
    // Without this object nothing counts the cool-down down, so a test can read the value exactly
    // as it was set.
    bool pacingObject = true;
    // Runs just before the facade's Init, the last moment at which added marks are still found by
    // it.
    std::function<void()> beforeInit;
};

// The whole advertising side of the desktop game: companion, simulated network, bridge,
// message box, pacing object, the facade started; analytics recorded.
struct AdWorld {
    ScratchDir dir;
    // Made in the constructor body but declared after dir, so it is destroyed before the directory
    // it works in.
    std::unique_ptr<ServicesWorld> w;
    std::shared_ptr<game::DesktopCompanion> companion;
    std::shared_ptr<SimulatedAdNetwork> ads;
    std::shared_ptr<test_support::Recorded> sent = std::make_shared<test_support::Recorded>();
    game::TextTipPlaneScript* box = nullptr;

    AdWorld() : AdWorld(AdSetup{}) {}
    explicit AdWorld(const AdSetup& setup) {
        w = std::make_unique<ServicesWorld>(dir.Path());
        if (setup.withCompanion) {
            game::DesktopCompanion::Options o;
            o.useSystemClock = false;
            o.showInter = setup.companionShowsInter;
            companion = game::DesktopCompanion::Install(o);
        }
        SimulatedAdNetwork::Options so;
        so.fillRate = setup.fillRate;
        // The waits in the tests follow from these three durations: one second is enough for a
        // load of 0.5 s, 4 s outlast a video of 3 s, and 2.1 s outlast an interstitial of 2 s.
        so.loadSeconds = 0.5;
        so.videoSeconds = 3;
        so.interstitialSeconds = 2;
        so.viewer = setup.viewer;
        ads = SimulatedAdNetwork::Install(so);
        game::Tongji::SetServices(std::make_shared<test_support::RecordingUsage>(sent),
                                  std::make_shared<test_support::RecordingAnalytics>(sent),
                                  std::make_shared<test_support::RecordingAttribution>(sent));
        box = &w->MakeMessageBox();
        w->MakeBridge();
        if (setup.pacingObject)
            w->Runtime().GetScene().CreateRoot("AdPacing").AddComponent<GetAwardByRewardVideo>();
        if (setup.beforeInit) setup.beforeInit();
        AdvertismentManager::Init();
        w->Seconds(1);  // started, and every format has loaded (or failed)
    }
    // A title counts only while the box is busy showing it.
    bool BoxSays(const char* title) const { return box->IsBusy() && box->ShownTittle() == title; }
};

TEST(AdvertismentManager, WithNoVideoReadyTheFailurePanelShowsAndNoRewardEverComes) {
    AdSetup setup;
    setup.fillRate = 0;
    AdWorld a(setup);
    int rewards = 0;
    EXPECT_FALSE(AdvertismentManager::RVReady());
    EXPECT_FALSE(AdvertismentManager::ShowRV([&] { ++rewards; }, "体力商店", "获得体力"));
    EXPECT_TRUE(a.BoxSays(AdvertismentManager::kNoVideoTitle));
    EXPECT_EQ(a.box->ShownMessage(), AdvertismentManager::kNoVideoMessage);
    // The tap on the button is reported even though no video follows: once to usage with its
    // parameters joined in one text, and to analytics once for each parameter. The start of a
    // show, checked last, must not be reported.
    EXPECT_EQ(a.sent->Count("usage params gt_ad_button_click "
                            "ad_type=激励视频,ad_position_type=体力商店,ad_position=获得体力"),
              1);
    EXPECT_EQ(a.sent->Count("analytics gt_ad_button_click ad_type=激励视频"), 1);
    EXPECT_EQ(a.sent->Count("analytics gt_ad_button_click ad_position_type=体力商店"), 1);
    EXPECT_EQ(a.sent->Count("analytics gt_ad_button_click ad_position=获得体力"), 1);
    EXPECT_EQ(
        a.sent->Count(
            "usage params Rv_show_start ad_type=激励视频,ad_position_type=体力商店,ad_position=获得体力"),
        0);
    // Read after the refused request, so the comparison below counts only loads begun from here
    // on.
    const int loadsBefore = a.ads->LoadsStarted(SimulatedAdNetwork::Format::Rewarded);
    a.w->Seconds(30);
    EXPECT_EQ(rewards, 0);
    EXPECT_GT(a.ads->LoadsStarted(SimulatedAdNetwork::Format::Rewarded), loadsBefore)
        << "a new load was started";
}

TEST(AdvertismentManager, TheRewardComesOnlyAfterAVideoWatchedToItsEnd) {
    const struct {
        const char* name;
        // Forces the outcome of the next video; without a value the viewer setting decides. A
        // forced outcome ends the video even for a viewer who would otherwise have to tap.
        std::optional<Result> steer;
        SimulatedAdNetwork::Viewer viewer;
        bool tapCloseEarly;
        int rewards;
        // 40 follows a paid video and nothing else: a skipped, failed or early closed one leaves
        // the cool-down at 0.
        std::int32_t coolDown;
        bool failurePanel;
    } cases[] = {
        {"watched to the end", Result::Filled, SimulatedAdNetwork::Viewer::TapsClose, false, 1, 40, false},
        {"the viewer skips", Result::Skipped, SimulatedAdNetwork::Viewer::TapsClose, false, 0, 0, false},
        {"the video fails to show", Result::Failed, SimulatedAdNetwork::Viewer::WatchesToEnd, false, 0, 0,
         true},
        {"closed with its button before the end", std::nullopt, SimulatedAdNetwork::Viewer::TapsClose, true,
         0, 0, false},
        {"a viewer who watches to the end", std::nullopt, SimulatedAdNetwork::Viewer::WatchesToEnd, false, 1,
         40, false},
    };
    for (const auto& c : cases) {
        AdSetup setup;
        setup.viewer = c.viewer;
        setup.pacingObject = false;  // the cool-down stays as the video left it
        AdWorld a(setup);
        if (c.steer) a.ads->SteerNext(*c.steer);
        int rewards = 0;
        // True means that a video was started, not that a reward will come; the rows that fail or
        // are skipped get true as well.
        ASSERT_TRUE(AdvertismentManager::ShowRV([&] { ++rewards; }, "选关界面", "获得2个提示")) << c.name;
        EXPECT_EQ(a.sent->Count("usage event Rv_show"), 1) << c.name;
        a.w->Frames(2);
        if (c.tapCloseEarly) {
            // One second into a video of three, so the tap comes before the reward is earned.
            a.w->Seconds(1);
            ASSERT_NE(a.ads->OnScreen(), nullptr) << c.name;
            a.ads->TapClose();
        }
        a.w->Seconds(4);
        EXPECT_EQ(rewards, c.rewards) << c.name << ": before the close the reward cannot have come";
        if (c.viewer == SimulatedAdNetwork::Viewer::TapsClose && c.rewards == 1) {
            // Steered "filled" closes by itself; nothing is left on screen.
            EXPECT_EQ(a.ads->OnScreen(), nullptr) << c.name;
        }
        EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), c.coolDown) << c.name;
        EXPECT_EQ(a.BoxSays(AdvertismentManager::kNoVideoTitle), c.failurePanel) << c.name;
        EXPECT_TRUE(a.ads->BannerVisible()) << c.name << ": the banner is back";
        // Time for the replacement to load, which takes 0.5 s.
        a.w->Seconds(1);
        EXPECT_TRUE(AdvertismentManager::RVReady()) << c.name << ": and the next video is ready";
        a.w->Seconds(30);
        EXPECT_EQ(rewards, c.rewards) << c.name << ": nothing more, ever";
    }
}

TEST(AdvertismentManager, AVideoLeftOnScreenWaitsForTheViewersTap) {
    AdSetup setup;
    setup.viewer = SimulatedAdNetwork::Viewer::TapsClose;
    AdWorld a(setup);
    int rewards = 0;
    AdvertismentManager::ShowRV([&] { ++rewards; }, "签到页面", "领取双倍奖励");
    a.w->Seconds(10);
    ASSERT_NE(a.ads->OnScreen(), nullptr);
    EXPECT_TRUE(a.ads->OnScreen()->rewardEarned);
    EXPECT_EQ(rewards, 0) << "paid when it closes, not when it ends";
    // The same tap as in the early close above, but here the reward is already marked as earned,
    // so closing pays it.
    a.ads->TapClose();
    a.w->Frames(2);
    EXPECT_EQ(rewards, 1);
}

TEST(AdvertismentManager, InterstitialContinuationsRunExactlyOnce) {
    const struct {
        const char* name;
        bool withCompanion;
        bool companionShowsInter;
        bool interstitialOnScreen;
    } cases[] = {
        {"the companion lets the game show its own", true, true, true},
        {"the companion declines", true, false, false},
        {"no companion on this device", false, false, false},
    };
    for (const auto& c : cases) {
        AdSetup setup;
        setup.withCompanion = c.withCompanion;
        setup.companionShowsInter = c.companionShowsInter;
        setup.viewer = SimulatedAdNetwork::Viewer::TapsClose;
        AdWorld a(setup);
        int ran = 0;
        AdvertismentManager::ShowFV([&] { ++ran; });
        a.w->Frames(2);
        EXPECT_EQ(a.ads->OnScreen() != nullptr, c.interstitialOnScreen) << c.name;
        // With an interstitial on screen the continuation waits for the close; without one it has
        // already run.
        EXPECT_EQ(ran, c.interstitialOnScreen ? 0 : 1) << c.name;
        if (c.interstitialOnScreen) {
            a.ads->TapClose();  // too early: the countdown is not over
            a.w->Frames(2);
            EXPECT_NE(a.ads->OnScreen(), nullptr) << c.name;
            // Just past the 2 s countdown, after which the close button works.
            a.w->Seconds(2.1);
            ASSERT_TRUE(a.ads->OnScreen()->closable) << c.name;
            a.ads->TapClose();
            a.w->Frames(2);
        }
        EXPECT_EQ(ran, 1) << c.name;
        AdvertismentManager::closeInterAd();  // the companion's own advertisement closes too
        EXPECT_EQ(ran, 1) << c.name << ": not a second time";
    }
}

TEST(AdvertismentManager, MarkedMembersAreFoundByKindAndAFailingOneIsLoggedWithItsBrand) {
    // Declared before the world, like the log below, so both outlive the callbacks that write to
    // them.
    std::vector<std::string> calls;
    AdSetup setup;
    setup.beforeInit = [&] {
        game::AdMarkTable::Current().Declare([&](game::AdMarkTable& t) {
            using M = game::AdMethodAttribute::MethodType;
            using P = game::AdPropertyAttribute::MethodType;
            // This brand throws at start-up and again when asked for a banner. The facade has to
            // log the failure with the brand's name and go on to the next mark, or the
            // controller's own start would never run.
            t.Method({M::AdInit, "other", 0}, "Other.Start", [&] {
                calls.push_back("other init");
                throw std::runtime_error("no network");
            });
            t.Method({M::BannerShow, "other", 0}, "Other.ShowBanner", [&] {
                calls.push_back("other banner");
                throw std::runtime_error("no banner");
            });
            t.Method({M::BannerShow, "third", 0}, "Third.ShowBanner",
                     [&] { calls.push_back("third banner"); });
            t.Method({M::BannerHide, "third", 0}, "Third.HideBanner", [&] { calls.push_back("third hide"); });
            t.Method({M::RewardVideoInit, "third", 0}, "Third.InitRV", [&] { calls.push_back("third rv"); });
            t.Property({P::RewardVideoReady, "third", 0}, "Third.ready", [] { return true; });
        });
    };
    // Must exist before AdWorld, whose constructor runs Init and so writes the messages looked for
    // here.
    engine::LogCapture log;
    AdWorld a(setup);
    EXPECT_TRUE(log.Contains("other 广告SDK初始化失败"));
    EXPECT_TRUE(log.Contains("adMethodsDic={AdInit/simads/0: AdNetworkController.Start"));
    EXPECT_EQ(calls, (std::vector<std::string>{"other init", "third rv"})) << "start-up runs every init mark";
    EXPECT_TRUE(a.ads->BannerVisible()) << "the controller's own start ran after the failing one";
    // Drops the start-up calls so that the next checks see just the banner calls.
    calls.clear();
    // Showing stops at the first banner that succeeds, while hiding is sent to each hide mark. The
    // brand "other" declared no hide mark, so "third hide" is the single entry after HideBanner.
    AdvertismentManager::ShowBanner();
    EXPECT_EQ(calls, std::vector<std::string>{}) << "the controller's banner showed first: no other is tried";
    AdvertismentManager::HideBanner();
    EXPECT_EQ(calls, std::vector<std::string>{"third hide"}) << "hiding goes to every banner";
    EXPECT_FALSE(a.ads->BannerVisible());
    EXPECT_TRUE(AdvertismentManager::RVReady());
}

TEST(AdvertismentManager, BeforeStartUpTheBannerIsLeftAloneAndNothingIsReady) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    // The network is there, but Init is never called. The banner calls must therefore do nothing,
    // not even start a load, and the method table is still unset.
    auto ads = SimulatedAdNetwork::Install({});
    AdvertismentManager::ShowBanner();
    AdvertismentManager::HideBanner();
    EXPECT_FALSE(AdvertismentManager::RVReady());
    EXPECT_FALSE(AdvertismentManager::FVReady());
    EXPECT_EQ(ads->LoadsStarted(SimulatedAdNetwork::Format::Banner), 0);
    EXPECT_EQ(AdvertismentManager::MethodTableText(), "null");
}

TEST(GetAwardByRewardVideo, InterstitialsAreConsideredOnlyAtTheirMomentsOfPlay) {
    enum class Call { ClickRight, BackHome, AfterLevel };
    // The rows probe both sides of each limit. Moving on asks at levels 21 to 40 when progress
    // leaves 2 after division by 3 (2, 5, 8), and from level 60 when it leaves 1 (1, 7); levels
    // 20, 41, 50 and 59 do not ask. Going home asks from index 3, finishing a level from index 1.
    const struct {
        Call call;
        std::int32_t levelIndex;
        std::int32_t progress;
        bool requests;
    } cases[] = {
        {Call::ClickRight, 25, 2, true},  {Call::ClickRight, 25, 5, true},  {Call::ClickRight, 25, 8, true},
        {Call::ClickRight, 25, 0, false}, {Call::ClickRight, 25, 1, false}, {Call::ClickRight, 25, 3, false},
        {Call::ClickRight, 25, 4, false}, {Call::ClickRight, 20, 2, false}, {Call::ClickRight, 21, 2, true},
        {Call::ClickRight, 40, 2, true},  {Call::ClickRight, 41, 2, false}, {Call::ClickRight, 50, 1, false},
        {Call::ClickRight, 59, 1, false}, {Call::ClickRight, 60, 1, true},  {Call::ClickRight, 60, 2, false},
        {Call::ClickRight, 75, 7, true},  {Call::BackHome, 2, 0, false},    {Call::BackHome, 3, 0, true},
        {Call::AfterLevel, 0, 0, false},  {Call::AfterLevel, 1, 0, true},
    };
    AdSetup setup;
    setup.viewer = SimulatedAdNetwork::Viewer::WatchesToEnd;
    AdWorld a(setup);
    for (const auto& c : cases) {
        // A request in the case before has left a cool-down, which would turn this one away
        // whatever its level.
        GetAwardByRewardVideo::SetIntervalTime(0);
        Level level;
        level.index = c.levelIndex;
        int feedback = 0;
        auto next = [&] { ++feedback; };
        if (c.call == Call::ClickRight)
            GetAwardByRewardVideo::ShowIntervalADClickRight(level, c.progress, next);
        if (c.call == Call::BackHome) GetAwardByRewardVideo::ShowIntervalADBackHome(level, next);
        if (c.call == Call::AfterLevel) GetAwardByRewardVideo::ShowIntervalADAfterLevel(level, next);
        const std::string name =
            "level " + std::to_string(c.levelIndex) + " progress " + std::to_string(c.progress);
        // Unlike with ShowFV, the continuation does not wait for the close: it has run although
        // the interstitial may still be on screen.
        EXPECT_EQ(feedback, 1) << name << ": the game goes on at once, always";
        // 25 is the cool-down that a request sets, read before any simulated time passes; a moment
        // that does not ask leaves the 0 set above.
        EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), c.requests ? 25 : 0) << name;
        EXPECT_EQ(a.ads->OnScreen() != nullptr, c.requests) << name;
        // 2 s for the interstitial and 0.5 s for the next load fit into these 3 s, so the next
        // case finds one ready and a clear screen.
        a.w->Seconds(3);  // the interstitial, if any, is watched and closed; a new one loads
    }
}

TEST(GetAwardByRewardVideo, TheCoolDownFallsOnceASecondWhileThePacingObjectLives) {
    AdWorld a;
    int feedback = 0;
    auto next = [&] { ++feedback; };
    GetAwardByRewardVideo::ShowIntervalAD(next);
    EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), 25);
    // The extra 0.05 s puts the reading safely between two ticks: ten have passed, the eleventh
    // has not, and 25 - 10 leaves 15.
    a.w->Seconds(10.05);
    EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), 15);
    engine::LogCapture log;
    GetAwardByRewardVideo::ShowIntervalAD(next);
    EXPECT_TRUE(log.Contains("QRTADController_插页冷却中"));
    EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), 15) << "the second request only went on";
    EXPECT_EQ(feedback, 2);
    // Longer than the 15 s that are left, to show that the count stops at 0.
    a.w->Seconds(20);
    EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), 0) << "never below 0";
    EXPECT_TRUE(log.Contains("冷却倒计时:0S"));

    GetAwardByRewardVideo::ChangeIntervalTimeByRewardVide();  // a paid video
    // 39 of the 40 ticks have passed, so 1 is left and the request is turned away. One more second
    // brings it to 0, and the request after that shows an interstitial.
    a.w->Seconds(39.05);
    GetAwardByRewardVideo::ShowIntervalAD(next);
    EXPECT_EQ(a.ads->OnScreen(), nullptr) << "40 s after a paid video: no interstitial yet";
    a.w->Seconds(1);
    GetAwardByRewardVideo::ShowIntervalAD(next);
    EXPECT_NE(a.ads->OnScreen(), nullptr);
    // Four requests, four continuations: the two turned away by the cool-down ran theirs as well.
    EXPECT_EQ(feedback, 4);

    // The cool-down is static and outlives the object, but the counting belongs to the object. The
    // last interstitial has just set a new cool-down, so there is something left that could fall.
    for (auto* pacing : a.w->Runtime().GetScene().FindObjectsOfType<GetAwardByRewardVideo>())
        engine::DestroyImmediate(&pacing->gameObject());
    const auto left = GetAwardByRewardVideo::intervalTime();
    a.w->Seconds(5);
    EXPECT_EQ(GetAwardByRewardVideo::intervalTime(), left) << "without a pacing object the cool-down stays";
}

TEST(GetAwardByRewardVideo, TheGameGoesOnWhenTheFacadeCannotAsk) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());  // nothing started: no facade, no bridge, no network
    int feedback = 0;
    GetAwardByRewardVideo::ShowIntervalAD([&] { ++feedback; });
    EXPECT_EQ(feedback, 1);
    Level level;
    // High enough for both calls below, which ask from index 3 and index 1, so the table's limits
    // are not what keeps an advertisement away.
    level.index = 5;
    // Clears any cool-down from the call above, so that the next two really try to ask.
    GetAwardByRewardVideo::SetIntervalTime(0);
    // The exception must be caught inside the call; if it came out here, the test would end before
    // the next continuation is tried.
    GetAwardByRewardVideo::ShowIntervalADBackHome(level, [&] { throw std::runtime_error("home is broken"); });
    GetAwardByRewardVideo::ShowIntervalADAfterLevel(level, [&] { ++feedback; });
    EXPECT_EQ(feedback, 2) << "a failing continuation does not stop the next one";
}

}  // namespace
