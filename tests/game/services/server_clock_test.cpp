/*
 * Tests the clock that the host reports to the game as text holding whole seconds since 1970.
 * ServerClock parses a report, and the bridge then lets the time run on from it until the next
 * one. Reports come from SendMessage or from the desktop companion and take effect with a frame,
 * so the tests run one before they read the clock. The energy test puts player data on this clock
 * and carries it through a restart.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/state_report.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/stats_manager.h"
#include "game/services/desktop_companion.h"
#include "game/services/server_clock.h"
#include "tests/game/persistence/persistence_world.h"
#include "tests/game/services/services_world.h"

using game::DesktopCompanion;
using game::DorvHuTuiSDK;
using game::ServerClock;
using test_support::ScratchDir;
using test_support::ServicesWorld;

namespace {

constexpr std::int64_t T = 1767225600;

// White space around the number and a leading plus are accepted; a sign below zero, a fraction,
// hex or a second number is not. The range runs from 1 to kLatestSecond, so 253402300799 passes
// and one more does not. Digits too long for 64 bits give no value rather than a wrapped one. Zero
// is refused too, which keeps it free to mean that no report has come yet.
TEST(ServerClock, ReportsAreReadAsWholeSecondsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1767225600", T},
        {" 1767225600\r\n", T},
        {"+42", 42},
        {"2147483648", 2147483648},  // past the end of 32-bit seconds
        {"253402300799", ServerClock::kLatestSecond},
        {"253402300800", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerClock::ParseSeconds(c.text), c.seconds) << "'" << c.text << "'";
}

TEST(HostClock, ReadsZeroUntilReportedThenRunsWithTheTimeSinceStartUp) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    auto& bridge = w.MakeBridge();
    EXPECT_EQ(bridge.getCurrentTotalSec(), 0);
    EXPECT_EQ(game::CurrentHostClockSource(), &bridge) << "the energy timer reads this clock";

    // Time that passes before the first report must not be added to it: the clock reads exactly T
    // afterwards, not T + 2.
    w.Seconds(2.5);
    engine::NativeBridge::Current().SendMessage("DorvHuTuiSDK", "secFromApk", std::to_string(T));
    w.Frames(1);
    EXPECT_EQ(bridge.getCurrentTotalSec(), T) << "N at once";
    w.Seconds(10);
    EXPECT_EQ(bridge.getCurrentTotalSec(), T + 10) << "and one more per second";

    engine::LogCapture log;
    // Four reports, four refusals: a word, a negative number, an empty text and a number too large
    // for 64 bits. Each one raises the count and leaves the running clock alone.
    for (const char* bad : {"soon", "-1", "", "99999999999999999999"})
        engine::NativeBridge::Current().SendMessage("DorvHuTuiSDK", "secFromApk", bad);
    w.Frames(1);
    EXPECT_EQ(bridge.getCurrentTotalSec(), T + 10) << "bad reports keep the last good one";
    EXPECT_EQ(bridge.BadClockReports(), 4);
    EXPECT_TRUE(log.Contains("host clock report refused"));

    // An hour back is taken as it stands, because a report is judged by its range and not by its
    // direction.
    engine::NativeBridge::Current().SendMessage("DorvHuTuiSDK", "secFromApk", std::to_string(T - 3600));
    w.Frames(1);
    EXPECT_EQ(bridge.getCurrentTotalSec(), T - 3600) << "a later report replaces it, also backwards";
    const auto state = engine::StateReport::Current().Collect();
    EXPECT_EQ(state["host_clock"]["current"], T - 3600);
    EXPECT_EQ(state["host_clock"]["known"], true);
}

TEST(HostClock, TheDesktopCompanionReportsItsClockAndScriptsMoveIt) {
    const struct {
        const char* name;
        bool systemClock;
        std::optional<std::int64_t> start;
        bool known;
    } cases[] = {
        {"headless with a start second", false, T, true},
        {"headless without one has no clock", false, std::nullopt, false},
        {"windowed runs use the system clock", true, std::nullopt, true},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        ServicesWorld w(dir.Path());
        DesktopCompanion::Options o;
        o.useSystemClock = c.systemClock;
        o.virtualClockStart = c.start;
        auto companion = DesktopCompanion::Install(o);
        auto& bridge = w.MakeBridge("my-app");
        // Making the bridge is enough to call initAD, once, with the app id it was given.
        EXPECT_EQ(companion->Calls("initAD"), 1) << c.name;
        EXPECT_EQ(companion->AppId(), "my-app") << c.name;
        w.Frames(1);
        EXPECT_EQ(bridge.Clock().Known(), c.known) << c.name;
        if (!c.known) continue;
        // Both sides are whole seconds read one after the other, so they may fall on either side
        // of a tick; hence the tolerance of one.
        EXPECT_NEAR(static_cast<double>(bridge.getCurrentTotalSec()),
                    static_cast<double>(companion->HostNow()), 1.0)
            << c.name;
        const std::int64_t before = bridge.getCurrentTotalSec();
        // No message is sent by the test here: moving the companion's clock makes it report again,
        // and the bridge follows two hours back.
        companion->AdvanceClock(-7200);
        w.Frames(1);
        EXPECT_NEAR(static_cast<double>(bridge.getCurrentTotalSec()), static_cast<double>(before - 7200), 1.0)
            << c.name;
    }
}

TEST(HostClock, EnergyOnTheBridgesClockSurvivesARestartOfTheGame) {
    ScratchDir dir;
    // One whole run of the game, with everything built anew on the shared directory, so only saved
    // data passes from one call to the next. The save handler and statistics are set up before the
    // player data, and the bridge exists before player.Init so that energy has its clock.
    auto run = [&](std::int64_t clockStart, auto&& play) {
        ServicesWorld w(dir.Path());
        game::SaveHandlerOptions so;
        so.rounds = test_support::kTestRounds;
        game::SaveHandler::Initialize(so);
        game::StatsManager stats;
        stats.tipCountKey = "t";
        stats.firstEnterGameKey = "f";
        stats.unlockMoreGameKey = "u";
        stats.finishTutorialKey = "1";
        stats.finishTutorialKey2 = "2";
        stats.openBackgroundKey = "m";
        stats.openSoundEffectKey = "s";
        stats.openVibration = "v";
        stats.Initialize();
        DesktopCompanion::Options o;
        o.useSystemClock = false;
        o.virtualClockStart = clockStart;
        auto companion = DesktopCompanion::Install(o);
        w.MakeBridge();
        game::PlayerDataMgr player;
        player.TipsCountId = "tips";
        player.EnergeId = "energy";
        player.PuzzleId = "pieces";
        player.LevelHomeInfoId_KT = "kt";
        player.LevelHomeInfoId_KE = "ke";
        player.LevelHomeInfoId_KU = "ku";
        player.Init();
        w.Frames(1);  // the companion's first report arrives
        play(w, player, *companion);
        w.Frames(1);
    };
    // Leaves 40 energy in the save, which the second run finds. Its 1800 s away bring 20 points,
    // so one point takes 90 s and the count becomes 60.
    run(T, [](ServicesWorld&, game::PlayerDataMgr& p, DesktopCompanion&) { p.AddEnerge(-60); });
    // Half an hour later: 20 points came back while the game was closed.
    run(T + 1800, [](ServicesWorld& w, game::PlayerDataMgr& p, DesktopCompanion& c) {
        // Loading alone adds nothing. The points for the time away are credited when isFullEnerge
        // is called, which is why each later step calls it before reading the count.
        EXPECT_EQ(p.EnergeCount(), 40) << "as saved";
        EXPECT_FALSE(p.isFullEnerge());
        EXPECT_EQ(p.EnergeCount(), 60);
        w.Seconds(90);
        p.isFullEnerge();
        EXPECT_EQ(p.EnergeCount(), 61);
        // Going back must not take points away or move the starting point of the count back with
        // it. Otherwise the return would look like 86400 s of waiting, worth 960 points at 90 s
        // each, and would fill the energy.
        c.AdvanceClock(-86400);  // the player sets the device clock a day back
        w.Frames(1);
        p.isFullEnerge();
        EXPECT_EQ(p.EnergeCount(), 61);
        c.AdvanceClock(86400);
        w.Frames(1);
        p.isFullEnerge();
        EXPECT_EQ(p.EnergeCount(), 61) << "and forward again: nothing extra";
    });
}

}  // namespace

namespace {

TEST(HostClock, AMoveOutOfTheReportableRangeIsRefusedAndChangesNothing) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    DesktopCompanion::Options o;
    o.useSystemClock = false;
    o.virtualClockStart = T;
    auto companion = DesktopCompanion::Install(o);
    auto& bridge = w.MakeBridge("my-app");
    w.Frames(1);
    const std::int64_t before = companion->HostNow();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The first three are at or near the ends of the 64-bit range, where a careless sum with the
    // current second could overflow. The last two land just outside the clock's range:
    // kLatestSecond goes past the end, and -T would give 0, one below the first allowed second.
    const std::int64_t refused[] = {kMax, -kMax, std::numeric_limits<std::int64_t>::min(),
                                    ServerClock::kLatestSecond, -T};
    for (const std::int64_t seconds : refused) {
        // New for each amount, so the text must come from this refusal.
        std::string why;
        EXPECT_FALSE(companion->AdvanceClock(seconds, &why)) << seconds;
        EXPECT_NE(why.find("253402300799"), std::string::npos) << "the message says what is allowed: " << why;
        EXPECT_EQ(companion->HostNow(), before) << seconds;
    }
    // The last second of year 9999 is still a clock; the first second of 1970 too.
    EXPECT_TRUE(companion->AdvanceClock(ServerClock::kLatestSecond - before));
    w.Frames(1);
    EXPECT_EQ(bridge.getCurrentTotalSec(), ServerClock::kLatestSecond);
    // From the last second, adding 1 - kLatestSecond lands exactly on 1, the lowest second a
    // report may hold.
    EXPECT_TRUE(companion->AdvanceClock(1 - ServerClock::kLatestSecond));
    w.Frames(1);
    EXPECT_EQ(bridge.getCurrentTotalSec(), 1);
    // The companion turned the bad moves down itself, so the bridge had nothing to refuse.
    EXPECT_EQ(bridge.BadClockReports(), 0) << "nothing out of range was ever reported";
}

TEST(HostClock, ARefusedReportSaysWhatIsAllowed) {
    ScratchDir dir;
    ServicesWorld w(dir.Path());
    auto& bridge = w.MakeBridge("my-app");
    engine::LogCapture log;
    // A whole number, but past the end of year 9999: not "not whole seconds".
    engine::NativeBridge::Current().SendMessage("DorvHuTuiSDK", "secFromApk", "253402300800");
    w.Frames(1);
    EXPECT_EQ(bridge.BadClockReports(), 1);
    EXPECT_TRUE(log.Contains("whole seconds since 1970 from 1 to 253402300799"));
}

}  // namespace
