/*
 * Tests the rule that refuses a level start when the player has been offline too long, the alert
 * that goes with it, and the reading of the machine's network interfaces. Play time since the
 * tutorial is kept in a preference, and the bridge weighs it against a limit asked from the
 * companion, the tutorial's state and the network. The tests force the network on or off and move
 * time on with Seconds. A companion has to be installed before the bridge is made, and tests about
 * restarts build two worlds on one directory.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/network_status.h"
#include "engine/platform/state_report.h"
#include "engine/rx/message_broker.h"
#include "engine/storage/preferences.h"
#include "game/services/desktop_companion.h"
#include "game/services/tutorial_progress.h"
#include "game/startup/event_message.h"
#include "tests/game/services/services_world.h"

using game::DesktopCompanion;
using game::DorvHuTuiSDK;
using game::TextTipPlaneScript;
using test_support::ScratchDir;
using test_support::ServicesWorld;

namespace {

// Lets a test say directly that the tutorial is finished, without publishing the FinishTutorial
// message, which would also start the periodic check.
struct Tutorial : game::TutorialProgress {
    bool finished = false;
    bool isFinishTutorial() const override { return finished; }
};

// The bridge with the desktop companion (its offline limit given), a message box, and
// the network forced on or off.
struct NetWorld {
    // Members are destroyed in reverse order, so the directory, declared first, outlives the world
    // that uses it. The bridge and box pointers are borrowed from the world and must not be used
    // after it.
    ScratchDir dir;
    std::unique_ptr<ServicesWorld> w;
    std::shared_ptr<DesktopCompanion> companion;
    DorvHuTuiSDK* bridge = nullptr;
    TextTipPlaneScript* box = nullptr;

    explicit NetWorld(std::int32_t limit, std::string dataDir = "") {
        // A given directory lets two worlds share their preferences like two runs of the game;
        // without one, this world uses its own scratch directory.
        w = std::make_unique<ServicesWorld>(dataDir.empty() ? dir.Path() : dataDir);
        DesktopCompanion::Options o;
        // With no system clock and no start second the companion has no host clock to report, so
        // nothing here hangs on the machine's time.
        o.useSystemClock = false;
        o.networkCheckSec = limit;
        // Comes before MakeBridge because the bridge calls initAD on the companion while it is
        // being made.
        companion = DesktopCompanion::Install(o);
        box = &w->MakeMessageBox();
        bridge = &w->MakeBridge();
    }
    void Online(bool online) { engine::NetworkStatus::Current().Force(online); }
    void FinishTutorial() {
        game::EventMessage m;
        m.messageType = game::EventMessageType::FinishTutorial;
        engine::rx::MessageBroker::Default().Publish(m);
    }
    // The title is compared as well, since a busy box might be showing some other message.
    bool AlertOnScreen() const { return box->IsBusy() && box->ShownTittle() == DorvHuTuiSDK::kAlertTitle; }
    // Takes 0.85 s of game time in all, which counts towards the limit and the pause between
    // alerts in the tests that call it.
    void CloseBox() {
        w->Seconds(0.6);
        box->ClickCloseBtn();
        w->Seconds(0.25);
    }
};

// A level is refused only when three things hold together: the device is offline, the tutorial is
// finished, and the counted time has reached the limit. The limit itself already refuses: with 600
// allowed, 599 starts and 600 does not. A limit of 0 still lets a player start before the tutorial
// is finished.
TEST(NetworkCheck, LevelsStartUnlessOfflineAfterTheTutorialPastTheLimit) {
    const struct {
        const char* name;
        bool tutorialFinished;
        float counted;  // play time counted since the tutorial
        std::int32_t limit;
        bool online;
        bool refused;
    } cases[] = {
        {"online", true, 5000, 600, true, false},
        {"offline before the tutorial is finished", false, 5000, 600, false, false},
        {"offline before the tutorial, even with no allowance", false, 0, 0, false, false},
        {"offline within the limit", true, 599, 600, false, false},
        {"offline at the limit", true, 600, 600, false, true},
        {"offline past the limit", true, 5000, 600, false, true},
    };
    for (const auto& c : cases) {
        NetWorld n(c.limit);
        Tutorial tutorial;
        tutorial.finished = c.tutorialFinished;
        game::SetTutorialProgress(&tutorial);
        // Writes the counted time straight into the preference the bridge reads, so a row with
        // 5000 s need not play them.
        engine::Preferences::Current().SetFloat(DorvHuTuiSDK::kWaitTutorialTimeKey, c.counted);
        n.Online(c.online);
        EXPECT_EQ(n.bridge->canPlayGame(), !c.refused) << c.name;
        // The two answers run opposite ways: canPlayGame is true when the level may start,
        // showNoNetworkAlert is true when it was refused and the alert shown.
        EXPECT_EQ(n.bridge->showNoNetworkAlert(), c.refused) << c.name;
        EXPECT_EQ(n.AlertOnScreen(), c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(n.box->ShownMessage(), DorvHuTuiSDK::kAlertMessage);
            n.w->Seconds(0.6);
            n.box->ClickInvokeBtn();
            EXPECT_EQ(n.companion->Calls("gotoWifiSetting"), 1)
                << c.name << ": its confirm opens the network settings";
        }
    }
}

TEST(NetworkCheck, OfflineAfterTheTutorialTheAlertComesAtTheLimitAndOnlineAgainPlayGoesOn) {
    NetWorld n(10);
    n.Online(false);
    // Twice the limit of 10 s passes offline, yet no level is refused, because counting waits for
    // the tutorial.
    n.w->Seconds(20);
    EXPECT_FALSE(n.bridge->IsChecking()) << "nothing is counted before the tutorial";
    EXPECT_FALSE(n.bridge->showNoNetworkAlert());

    n.FinishTutorial();
    // No frame has run since the message, so publishing it starts the checks and makes the first
    // one at once.
    EXPECT_TRUE(n.bridge->IsChecking());
    EXPECT_FALSE(n.bridge->OnNetworkChange.Value()) << "the first check saw the device offline";
    n.w->Seconds(8);
    EXPECT_FALSE(n.bridge->showNoNetworkAlert()) << "within the limit an offline level starts";
    EXPECT_FALSE(n.AlertOnScreen());

    n.w->Seconds(4.1);  // the check at 12 s has counted past the limit
    EXPECT_TRUE(n.AlertOnScreen()) << "the periodic check shows the alert";
    EXPECT_FALSE(n.box->InvokeRunsAction()) << "the periodic alert has no action";
    n.CloseBox();
    // About 25 s after the tutorial and 13 s after the first alert, so the 30 s pause still holds.
    // The next wait ends about 33 s after that alert, which lets the second one through.
    n.w->Seconds(12);
    EXPECT_FALSE(n.AlertOnScreen()) << "not again within 30 s";
    n.w->Seconds(20.5);
    EXPECT_TRUE(n.AlertOnScreen()) << "again after 30 s";
    n.CloseBox();

    // The pause holds back only the periodic alert. The second one came at most some 21 s ago, but
    // a level start that is refused shows it again straight away.
    EXPECT_TRUE(n.bridge->showNoNetworkAlert()) << "a level start is refused";
    EXPECT_TRUE(n.AlertOnScreen());
    n.CloseBox();
    n.Online(true);
    EXPECT_FALSE(n.bridge->showNoNetworkAlert()) << "online again, it starts at once";
    // The level start asks the network at the moment of the call, while OnNetworkChange follows
    // the periodic check and needs time for the next one.
    n.w->Seconds(3.1);
    EXPECT_TRUE(n.bridge->OnNetworkChange.Value());
    EXPECT_FALSE(n.AlertOnScreen());
    const auto state = engine::StateReport::Current().Collect()["network_check"];
    EXPECT_EQ(state["tutorial_finished"], true);
    // The waits since the tutorial add up to about 50 s, so 38 is a loose lower bound. It shows
    // that counting went on while alerts were open and being closed.
    EXPECT_GE(state["waitTutorialTime"].get<float>(), 38.f);
}

// The first run counts 30 s and the second 9 s, so 39 must be stored at the end. The 100 s before
// the second run starts its checks stay out, even though the tutorial is already finished.
TEST(NetworkCheck, PlayTimeIsCountedAcrossRunsButNotTheTimeBetweenThem) {
    ScratchDir dir;
    Tutorial tutorial;
    tutorial.finished = true;
    {
        NetWorld n(600, dir.Path());
        game::SetTutorialProgress(&tutorial);
        n.bridge->startCheckNetwork();
        n.w->Seconds(30.1);
    }
    NetWorld n(600, dir.Path());
    game::SetTutorialProgress(&tutorial);
    auto& prefs = engine::Preferences::Current();
    // Read before this run's checks start, so the 30 s can only come from the first run's saved
    // preference.
    EXPECT_NEAR(prefs.GetFloat(DorvHuTuiSDK::kWaitTutorialTimeKey), 30.f, 0.1f);
    n.w->Seconds(100);  // before this run's checks start: not counted
    n.bridge->startCheckNetwork();
    n.w->Seconds(9.1);
    EXPECT_NEAR(prefs.GetFloat(DorvHuTuiSDK::kWaitTutorialTimeKey), 39.f, 0.1f);
}

// The stored alert moment is 5000 s, but the new run is only about 1 s old. A plain difference, 1
// - 5000, is below 30 and would hold the alert back for over an hour. The limit of 0 makes the
// first check due to alert with nothing counted.
TEST(NetworkCheck, AnAlertMomentLeftByAnEarlierRunDoesNotHoldTheAlertBack) {
    ScratchDir dir;
    Tutorial tutorial;
    tutorial.finished = true;
    {
        NetWorld n(0, dir.Path());
        engine::Preferences::Current().SetFloat(DorvHuTuiSDK::kAlertTimeKey,
                                                5000.f);  // an alert late in a long run
        engine::Preferences::Current().Save();
    }
    NetWorld n(0, dir.Path());
    game::SetTutorialProgress(&tutorial);
    n.Online(false);
    n.w->Seconds(1);
    n.bridge->startCheckNetwork();
    EXPECT_TRUE(n.AlertOnScreen()) << "the first check of this run may alert";
}

TEST(NetworkCheck, EveryCompanionCallHasASafeAnswerWhenTheCompanionFails) {
    // A companion that is missing, that throws, or that answers in the wrong kind.
    const struct {
        const char* name;
        std::function<void()> install;
    } cases[] = {
        {"no companion", [] {}},
        {"a companion that fails",
         [] {
             // Registered under the class name the bridge calls, so this table answers in the
             // companion's place. Each of its functions throws.
             auto broken = std::make_shared<engine::NativeFunctionTable>();
             for (const char* m :
                  {"initAD", "showInter", "showBanner", "hiddenBanner", "networkCheckSec", "gotoWifiSetting"})
                 broken->On(m, [](const engine::NativeArgs&) -> engine::NativeValue {
                     throw std::runtime_error("host error");
                 });
             engine::NativeBridge::Current().RegisterClass(DorvHuTuiSDK::class_name_path, broken);
         }},
        {"a companion that answers nonsense",
         [] {
             // Each function gives back a string, which is neither the number nor the yes or no
             // that the bridge needs.
             auto odd = std::make_shared<engine::NativeFunctionTable>();
             for (const char* m :
                  {"initAD", "showInter", "showBanner", "hiddenBanner", "networkCheckSec", "gotoWifiSetting"})
                 odd->On(m,
                         [](const engine::NativeArgs&) -> engine::NativeValue { return std::string("?"); });
             engine::NativeBridge::Current().RegisterClass(DorvHuTuiSDK::class_name_path, odd);
         }},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        ServicesWorld w(dir.Path());
        c.install();
        // Starts before the bridge is made, so it also catches what is logged while the bridge
        // starts up.
        engine::LogCapture log;
        auto& bridge = w.MakeBridge();
        Tutorial tutorial;
        tutorial.finished = true;
        game::SetTutorialProgress(&tutorial);
        // With the tutorial finished and the network off, a million counted seconds would pass an
        // ordinary limit such as 600. Play goes on only because a failed answer counts as no
        // limit.
        engine::Preferences::Current().SetFloat(DorvHuTuiSDK::kWaitTutorialTimeKey, 1e6f);
        engine::NetworkStatus::Current().Force(false);
        EXPECT_FALSE(bridge.showFullScreenAD(true)) << c.name << ": no interstitial";
        EXPECT_EQ(bridge.getNoNetworkSec(), DorvHuTuiSDK::kNoLimit) << c.name << ": no limit";
        EXPECT_TRUE(bridge.canPlayGame()) << c.name;
        EXPECT_FALSE(bridge.showNoNetworkAlert()) << c.name;
        // These two give nothing to compare; an exception escaping from either would fail the
        // test.
        bridge.hiddenBanner();
        bridge.gotoWifiSetting();
        EXPECT_FALSE(bridge.showBannerAD(true)) << c.name;
        // Either text will do, since a call that fails and an answer of the wrong kind are logged
        // in different words.
        EXPECT_TRUE(log.Contains("the game goes on") || log.Contains("answered something other")) << c.name;
    }
}

// Built without NetWorld, which would make a message box. The limit of 0 makes canPlayGame refuse,
// but showNoNetworkAlert returns false because it has nothing to show the alert in, so a caller
// that goes by it starts the level.
TEST(NetworkCheck, WithoutAMessageBoxARefusedLevelStartsRatherThanDoingNothing) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    DesktopCompanion::Options o;
    o.networkCheckSec = 0;
    DesktopCompanion::Install(o);
    auto& bridge = w.MakeBridge();
    Tutorial tutorial;
    tutorial.finished = true;
    game::SetTutorialProgress(&tutorial);
    engine::NetworkStatus::Current().Force(false);
    engine::LogCapture log;
    EXPECT_FALSE(bridge.canPlayGame());
    EXPECT_FALSE(bridge.showNoNetworkAlert());
    EXPECT_TRUE(log.Contains("no message box for the network alert"));
}

// Four flags follow each interface name. Judging by the rows, the second is off for an unplugged
// cable, the third is on for loopback and the fourth is off without an address. In the last row
// wifi wins although mobile data is listed first, so list order does not decide.
TEST(NetworkStatus, TheMachinesInterfacesDecideWhetherItIsOnline) {
    using engine::NetworkReachability;
    using I = engine::NetworkInterfaceInfo;
    const struct {
        const char* name;
        std::vector<I> interfaces;
        NetworkReachability expected;
    } cases[] = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", true, true, true, true}}, NetworkReachability::NotReachable},
        {"ethernet up with an address",
         {{"lo", true, true, true, true}, {"eth0", true, true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cable unplugged", {{"eth0", true, false, false, true}}, NetworkReachability::NotReachable},
        {"up without an address", {{"wlan0", true, true, false, false}}, NetworkReachability::NotReachable},
        {"mobile data",
         {{"wwan0", true, true, false, true}},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile data and wifi",
         {{"rmnet0", true, true, false, true}, {"wlan0", true, true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::NetworkStatus::Classify(c.interfaces), c.expected) << c.name;

    engine::Runtime rt;
    auto& status = engine::NetworkStatus::Current();
    // Worked out from this machine's own interfaces, so the test holds whether or not the machine
    // is online.
    const auto real = engine::NetworkStatus::Classify(engine::NetworkStatus::ReadInterfaces());
    EXPECT_EQ(status.Reachability(), real) << "unforced, the machine's interfaces answer";
    status.Force(false);
    EXPECT_FALSE(status.HasNetwork());
    status.Force(true);
    EXPECT_TRUE(status.HasNetwork());
    // An empty value lifts the forcing, and the interfaces decide again.
    status.Force(std::nullopt);
    EXPECT_EQ(status.Reachability(), real);
}

}  // namespace
