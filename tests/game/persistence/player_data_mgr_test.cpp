/*
 * Checks the player's saved values against a fake host clock: energy that refills with time, tips,
 * pieces, and the chapters and levels that open as play goes on. A Game brings up the store, the
 * statistics and the player data in that order, and ending one and building another on the same
 * folder plays a restart. Energy rests on a stored full time, 90 seconds ahead for each missing
 * point. Setting the fake clock changes nothing by itself: a call such as isFullEnerge or
 * AddEnerge has to bring the count up to date before EnergeCount shows it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/state_report.h"
#include "engine/resources/field_reader.h"
#include "engine/storage/preferences.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/persistence/persistence_world.h"

using game::GameEnum;
using game::PlayerDataMgr;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

constexpr std::int64_t T = 1767225600;  // 2026-01-01T00:00:00Z

struct FakeClock : game::HostClockSource {
    // 0 stands for a host that has not reported its clock yet; energy then does not recover.
    std::int64_t now = 0;
    std::int64_t getCurrentTotalSec() const override { return now; }
};

// A level of the catalogue as the player data sees it.
struct FakeLevel : game::PlayerLevelLink {
    GameEnum::KestType chapter = GameEnum::KestType::KestE;
    std::int32_t index = 0;
    std::int32_t total = 10;
    FakeLevel* next = nullptr;
    int unlocks = 0;
    GameEnum::KestType kestType() const override { return chapter; }
    std::int32_t LevelIndex() const override { return index; }
    PlayerLevelLink* NextLevel() const override { return next; }
    void LevelUnlock() override { ++unlocks; }
    std::int32_t LevelTotalCount() const override { return total; }
};

// The game as far as the player data needs it: the store, the statistics, the player
// data, the clock. A new Game on the same folder is a restart of the program.
struct Game {
    GameWorld world;
    FakeClock clock;
    game::StatsManager stats;
    std::unique_ptr<PlayerDataMgr> player = std::make_unique<PlayerDataMgr>();

    explicit Game(const std::string& dir, std::int64_t clockNow = 0) : world(dir) {
        clock.now = clockNow;
        // The store starts before stats and player, which keep their values in it, and the save
        // keys are set before Initialize and Init use them. The clock source is in place before
        // Init as well. A test further down writes to home_ke and home_kt directly, so those names
        // must match the ones given here.
        world.StartStore();
        stats.tipCountKey = "stats_tips";
        stats.firstEnterGameKey = "first_enter";
        stats.unlockMoreGameKey = "unlock_more";
        stats.finishTutorialKey = "tutorial_1";
        stats.finishTutorialKey2 = "tutorial_2";
        stats.openBackgroundKey = "music";
        stats.openSoundEffectKey = "sound";
        stats.openVibration = "vibration";
        stats.Initialize();
        player->TipsCountId = "tips";
        player->EnergeId = "energy";
        player->PuzzleId = "pieces";
        player->LevelHomeInfoId_KT = "home_kt";
        player->LevelHomeInfoId_KE = "home_ke";
        player->LevelHomeInfoId_KU = "home_ku";
        player->DefaultTipCount = 3;
        game::SetHostClockSource(&clock);
        player->Init();
    }
    ~Game() { world.Frames(1); }  // the immediate writes reach the files
    PlayerDataMgr& P() { return *player; }
};

TEST(PlayerDataMgr, ANewPlayerStartsFullWithTheDefaultTipsAndOnlyKestEOpen) {
    ScratchDir dir;
    Game g(dir.Path());
    EXPECT_EQ(PlayerDataMgr::Instance(), g.player.get());
    EXPECT_EQ(g.P().EnergeCount(), 100);
    EXPECT_EQ(g.P().TipCount(), 3);
    EXPECT_EQ(g.P().PuzzleCount(), 0);
    EXPECT_TRUE(g.P().HomeLevelInfo_KE().isUnLock);
    EXPECT_FALSE(g.P().HomeLevelInfo_KT().isUnLock);
    EXPECT_FALSE(g.P().HomeLevelInfo_KU().isUnLock);
    EXPECT_TRUE(g.P().isFullEnerge());
}

TEST(PlayerDataMgr, CountersAndLikesSurviveARestartAndAreNotClamped) {
    ScratchDir dir;
    {
        Game g(dir.Path(), T);
        g.P().AddTip(-5);
        g.P().AddPuzzle(7);
        g.P().LikeChapter(GameEnum::KestType::KestU);
        g.P().LikeChapter(static_cast<GameEnum::KestType>(9));  // no such chapter: nothing
        EXPECT_EQ(g.P().TipCount(), -2) << "tips are not clamped";
    }
    Game g(dir.Path(), T);
    EXPECT_EQ(g.P().TipCount(), -2);
    EXPECT_EQ(g.P().PuzzleCount(), 7);
    EXPECT_TRUE(g.P().HomeLevelInfo_KU().isLike);
    EXPECT_FALSE(g.P().HomeLevelInfo_KE().isLike);
}

// One step of an energy story: the clock moves to `clock`, then `add` is added (0: only
// asked), and energy must then read `energy`.
struct EnergyStep {
    std::int64_t clock;
    std::int32_t add;
    std::int32_t energy;
    bool full;
};
struct EnergyCase {
    const char* name;
    std::vector<EnergyStep> steps;
};

// A clock set back to T - 1000 would leave 5500 s to the full time, or 62 missing points, although
// only 50 were spent. Energy must therefore hold at 50 instead of dropping to 38, and it moves
// again once the clock has passed the time already seen.
TEST(PlayerDataMgr, EnergyRecoversOnePointPerFull90SecondsOfTheHostClock) {
    const std::int64_t near2038 = 2147483000;  // a 32-bit count of seconds ends 647 s later
    // The rows follow one rule: missing points are the seconds to the full time divided by 90,
    // rounded up. Spending 50 at T puts the full time at T + 4500. At T + 89 there are 4411 s
    // left, still 50 points; at T + 90 there are 4410 s, 49 points, so energy reads 51.
    const EnergyCase cases[] = {
        {"each point takes its full 90 s, full exactly at the full time",
         {{T, -50, 50, false},
          {T + 1, 0, 50, false},
          {T + 89, 0, 50, false},
          {T + 90, 0, 51, false},
          {T + 4499, 0, 99, false},
          {T + 4500, 0, 100, true}}},
        {"adding more than the cap gives 100, and nothing is owed afterwards",
         {{T, -10, 90, false}, {T, 500, 100, true}, {T + 1, 0, 100, true}}},
        {"spending below zero stops at zero",
         {{T, -95, 5, false}, {T, -10, 0, false}, {T + 90, 0, 1, false}}},
        {"a reward after 45 minutes in a level keeps the 30 points recovered meanwhile",
         {{T, -100, 0, false}, {T + 2700, 20, 50, false}}},
        {"a spend after recovery starts from the recovered energy",
         {{T, -60, 40, false}, {T + 900, -20, 30, false}, {T + 990, 0, 31, false}}},
        {"a clock set back never lowers energy",
         {{T, -50, 50, false}, {T - 1000, 0, 50, false}, {T - 1, 0, 50, false}, {T + 90, 0, 51, false}}},
        {"a clock set back and forward again gives nothing extra",
         {{T, -50, 50, false}, {T - 86400, 0, 50, false}, {T + 90, 0, 51, false}}},
        {"spending while the clock is unknown costs what it costs: recovery starts at the first report",
         {{0, -30, 70, false},
          {0, 0, 70, false},
          {T, 0, 70, false},
          {T + 89, 0, 70, false},
          {T + 90, 0, 71, false}}},
        {"seconds past 2038 count on", {{near2038, -50, 50, false}, {near2038 + 4500, 0, 100, true}}},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Game g(dir.Path());
        int step = 0;
        for (const auto& s : c.steps) {
            // A spend at clock 0 has no time to count from. Its 30 missing points become a full
            // time of T + 2700 when T is first reported, so T + 90 gives the first point.
            g.clock.now = s.clock;
            // AddEnerge takes in the points recovered so far before it adds: from 0, 2700 s bring
            // 30, and the reward of 20 makes 50.
            if (s.add != 0) g.P().AddEnerge(s.add);
            // Must come before EnergeCount, since this call brings energy up to date while
            // EnergeCount reads the last result.
            EXPECT_EQ(g.P().isFullEnerge(), s.full) << c.name << ", step " << step;
            EXPECT_EQ(g.P().EnergeCount(), s.energy) << c.name << ", step " << step;
            ++step;
        }
    }
}

TEST(PlayerDataMgr, CanChangeEnergeAsksTheUpToDateEnergy) {
    ScratchDir dir;
    Game g(dir.Path(), T);
    g.P().AddEnerge(-100);
    EXPECT_FALSE(g.P().canChangeEnerge(-20));
    // No isFullEnerge call follows, so canChangeEnerge must itself take in the 1800 / 90 = 20
    // points.
    g.clock.now = T + 1800;  // 20 points
    EXPECT_TRUE(g.P().canChangeEnerge(-20));
    EXPECT_FALSE(g.P().canChangeEnerge(-21));
    // With 20 points there, 80 are missing at 90 s each, 7200 s in all.
    EXPECT_EQ(g.P().getRemainSec(), 80 * 90);
}

TEST(PlayerDataMgr, EnergyComesOutRightAcrossARestart) {
    // Each row starts from 20 energy at T, so the full time is T + 7200. A restart at T + 900
    // leaves 6300 s, which is 70 missing points and 30 energy. Turning the clock back an hour must
    // not move the full time, so T + 900 gives 30 there too.
    const struct {
        const char* name;
        std::int64_t restartClock;  // the clock the restarted game is told
        std::int32_t energyAtRestart;
        std::int64_t laterClock;
        std::int32_t energyLater;
    } cases[] = {
        {"points recovered while the game was closed are there", T + 900, 30, T + 990, 31},
        {"a clock set back while closed neither lowers energy nor speeds it up", T - 3600, 20, T + 900, 30},
        {"past the full time the game opens full", T + 100000, 100, T + 100001, 100},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        {
            Game g(dir.Path(), T);
            g.P().AddEnerge(-80);
        }
        Game g(dir.Path(), 0);
        EXPECT_FALSE(g.P().isFullEnerge()) << c.name;
        EXPECT_EQ(g.P().EnergeCount(), 20) << c.name << ": no clock yet, nothing changes";
        g.clock.now = c.restartClock;
        // The result is not needed; the call makes the energy follow the clock just set.
        g.P().isFullEnerge();
        EXPECT_EQ(g.P().EnergeCount(), c.energyAtRestart) << c.name;
        g.clock.now = c.laterClock;
        g.P().isFullEnerge();
        EXPECT_EQ(g.P().EnergeCount(), c.energyLater) << c.name;
    }
}

// Points the clock brought back are kept when they come back: a restart on which the
// host's clock has not arrived (yet) shows them, not the energy of the last spend.
TEST(PlayerDataMgr, RecoveredPointsSurviveARestartWithoutTheHostClock) {
    ScratchDir dir;
    {
        Game g(dir.Path(), T);
        g.P().AddEnerge(-80);
        g.clock.now = T + 900;  // ten points back
        // Takes in the ten points, which must be saved from here, as no spend or reward follows
        // before the restart.
        g.P().isFullEnerge();
        EXPECT_EQ(g.P().EnergeCount(), 30);
    }
    Game g(dir.Path(), 0);
    EXPECT_EQ(g.P().EnergeCount(), 30);
    g.clock.now = T + 990;
    g.P().isFullEnerge();
    EXPECT_EQ(g.P().EnergeCount(), 31) << "recovery goes on from the stored full time";
}

TEST(PlayerDataMgr, TheFullTimeIsStoredIn64BitsAndOlder32BitValuesStillRead) {
    // More than a signed 32-bit value can hold, so the full time needs the second entry ending in
    // _High.
    const std::int64_t after2038 = 4102444800;  // 2100-01-01
    ScratchDir dir;
    {
        Game g(dir.Path(), after2038);
        g.P().AddEnerge(-10);
        EXPECT_EQ(g.P().FullEnergeSec(), after2038 + 900);
    }
    {
        Game g(dir.Path(), 0);
        EXPECT_EQ(g.P().FullEnergeSec(), after2038 + 900);
        auto& prefs = engine::Preferences::Current();
        EXPECT_TRUE(prefs.HasKey("ResumeEnergeSecTimeKey_High"));
        // As an older version left it: one 32-bit value, and 90 energy saved with it.
        prefs.DeleteKey("ResumeEnergeSecTimeKey_High");
        // The clock remembered by the store is from 2100. Left in place, it would make T + 90 look
        // like a clock set back, and the point expected below would not come.
        prefs.DeleteKey("EnergeClockSeenSecKey");
        prefs.DeleteKey("EnergeClockSeenSecKey_High");
        // Ten missing points at 90 s each make T + 900 agree with the saved 90 energy. A time that
        // disagrees is replaced, as the next test shows.
        prefs.SetInt("ResumeEnergeSecTimeKey", static_cast<std::int32_t>(T + 900));
        prefs.Save();
    }
    Game g(dir.Path(), T + 90);
    EXPECT_EQ(g.P().FullEnergeSec(), T + 900);
    // Still the saved 90: Init does not take in the 90 s that have passed, the isFullEnerge call
    // below does.
    EXPECT_EQ(g.P().EnergeCount(), 90);
    g.P().isFullEnerge();
    EXPECT_EQ(g.P().EnergeCount(), 91);
}

TEST(PlayerDataMgr, AFullTimeThatDoesNotMatchTheEnergyRestartsRecoveryWithoutLoss) {
    ScratchDir dir;
    {
        Game g(dir.Path(), T);
        g.P().AddEnerge(-10);  // 90, full at T + 900
        auto& prefs = engine::Preferences::Current();
        // 9000 s ahead would mean 100 missing points, while the saved energy lacks 10. Following
        // that time would drop energy to 0, so the energy is kept and a new full time is set 10 *
        // 90 s from now.
        prefs.SetInt("ResumeEnergeSecTimeKey",
                     static_cast<std::int32_t>(T + 9000));  // as if from another moment
        prefs.Save();
    }
    Game g(dir.Path(), T);
    EXPECT_FALSE(g.P().isFullEnerge());
    EXPECT_EQ(g.P().EnergeCount(), 90);
    EXPECT_EQ(g.P().FullEnergeSec(), T + 900);
}

TEST(PlayerDataMgr, UsePuzzleSpendsOnlyWhatIsOwned) {
    const struct {
        std::int32_t owned, cost, left;
        bool enough;
    } cases[] = {{4, 4, 0, true}, {3, 4, 3, false}, {10, 3, 7, true}, {0, 0, 0, true}};
    for (const auto& c : cases) {
        ScratchDir dir;
        Game g(dir.Path(), T);
        g.P().AddPuzzle(c.owned);
        EXPECT_EQ(g.P().canChangePingtu(-c.cost), c.enough);
        int enough = 0, short_ = 0;
        // One of the two callbacks runs, once, before UsePuzzle returns. With 3 owned and 4 asked
        // nothing is taken and 3 remain; a cost of 0 counts as enough even with 0 owned.
        g.P().UsePuzzle(
            c.cost, [&] { ++enough; }, [&] { ++short_; });
        EXPECT_EQ(g.P().PuzzleCount(), c.left) << c.owned << " owned, " << c.cost << " asked";
        EXPECT_EQ(enough, c.enough ? 1 : 0);
        EXPECT_EQ(short_, c.enough ? 0 : 1);
    }
}

TEST(PlayerDataMgr, FinishingKestELevelsOpensTheOtherChapters) {
    const struct {
        const char* name;
        GameEnum::KestType chapter;
        // Counted from 0, so index 1 is the second level. The row with index 9 opens both chapters
        // in one call, without the earlier levels having been finished.
        std::int32_t index;
        bool kt, ku, morePanel;
    } cases[] = {
        {"first KestE level opens nothing", GameEnum::KestType::KestE, 0, false, false, false},
        {"second KestE level opens KestT only", GameEnum::KestType::KestE, 1, true, false, false},
        {"third KestE level opens KestU and KestT", GameEnum::KestType::KestE, 2, true, true, true},
        {"later KestE levels too", GameEnum::KestType::KestE, 9, true, true, true},
        {"levels of other chapters open nothing", GameEnum::KestType::KestT, 5, false, false, false},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        {
            Game g(dir.Path(), T);
            FakeLevel level;
            level.chapter = c.chapter;
            level.index = c.index;
            g.P().unlockChapter(level);
            g.P().unlockChapter(level);  // again: harmless
        }
        Game g(dir.Path(), T);  // and saved
        EXPECT_EQ(g.P().HomeLevelInfo_KT().isUnLock, c.kt) << c.name;
        EXPECT_EQ(g.P().HomeLevelInfo_KU().isUnLock, c.ku) << c.name;
        EXPECT_EQ(game::StatsManager::UnlockGamePanel(), c.morePanel) << c.name;
        EXPECT_TRUE(g.P().HomeLevelInfo_KE().isUnLock) << c.name;
    }
}

TEST(PlayerDataMgr, NextLevelOpensBelowTheSpecialThresholdAndProgressOnlyRises) {
    const struct {
        const char* name;
        GameEnum::KestType chapter;
        std::int32_t index, total;
        bool hasNext;
        // Follows from the number of the level that comes next: (index + 2) * 100 / total. Index 2
        // of 10 gives 40 and index 24 of 50 gives 52; index 12 of 10 gives 140, cut to 100. A
        // total of 0 gives 0 instead of a division by zero, and without a next level the record
        // stays as it was.
        std::int32_t progress;  // the chapter's record afterwards
        // Independent of the progress, which rises even where the next level stays locked: KestT
        // index 25 records 54 with 0 unlocks.
        int unlocks;            // of the next level
    } cases[] = {
        {"the 4th of 10 levels is 40 percent", GameEnum::KestType::KestE, 2, 10, true, 40, 1},
        {"the 25th KestT level opens the 26th", GameEnum::KestType::KestT, 24, 50, true, 52, 1},
        {"the 26th KestT level leaves the 27th locked", GameEnum::KestType::KestT, 25, 50, true, 54, 0},
        {"the 26th KestE level too", GameEnum::KestType::KestE, 25, 50, true, 54, 0},
        {"the 4th KestU level opens the 5th", GameEnum::KestType::KestU, 3, 10, true, 50, 1},
        {"the 5th KestU level leaves the 6th locked", GameEnum::KestType::KestU, 4, 10, true, 60, 0},
        {"the last level has no next", GameEnum::KestType::KestE, 9, 10, false, 0, 0},
        {"a chapter counted empty gives 0 percent", GameEnum::KestType::KestE, 0, 0, true, 0, 1},
        {"more levels than counted stops at 100", GameEnum::KestType::KestE, 12, 10, true, 100, 1},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Game g(dir.Path(), T);
        FakeLevel next;
        next.chapter = c.chapter;
        next.index = c.index + 1;
        FakeLevel level;
        level.chapter = c.chapter;
        level.index = c.index;
        level.total = c.total;
        level.next = c.hasNext ? &next : nullptr;
        // True when a next level exists and will stay locked. The last level gives false, as there
        // is nothing left to open.
        EXPECT_EQ(g.P().isNeedTeshuUnlock(level), c.hasNext && c.unlocks == 0) << c.name;
        g.P().unlockNextLevel(level);
        EXPECT_EQ(g.P().HomeLevelInfoOf(c.chapter).Progress, c.progress) << c.name;
        EXPECT_EQ(next.unlocks, c.unlocks) << c.name;
    }
    ScratchDir dir;
    Game g(dir.Path(), T);
    FakeLevel fourth, second;
    fourth.index = 3;
    second.index = 1;
    FakeLevel third;
    third.index = 2;
    third.next = &fourth;
    FakeLevel first;
    first.next = &second;
    // Records (2 + 2) * 100 / 10 = 40. The first level then comes to 20, and the higher record
    // must stay.
    g.P().unlockNextLevel(third);
    g.P().unlockNextLevel(first);
    EXPECT_EQ(g.P().HomeLevelInfo_KE().Progress, 40) << "a replayed early level does not lower the progress";
}

TEST(PlayerDataMgr, ChangeStreamsAndTheStateReportShowTheCurrentValues) {
    ScratchDir dir;
    Game g(dir.Path(), T);
    std::vector<std::int32_t> energy, tips;
    // Subscribing delivers the current value at once, hence the 100 and the 3 at the head of the
    // lists compared below.
    auto a = g.P().OnEnergeCountChange().Subscribe([&](std::int32_t v) { energy.push_back(v); });
    auto b = g.P().OnTipCountChange().Subscribe([&](std::int32_t v) { tips.push_back(v); });
    g.P().AddEnerge(-20);
    g.clock.now = T + 90;
    g.P().isFullEnerge();
    g.P().AddTip(2);
    EXPECT_EQ(energy, (std::vector<std::int32_t>{100, 80, 81}));
    EXPECT_EQ(tips, (std::vector<std::int32_t>{3, 5}));
    // The lists are destroyed before g, whose destructor runs one more frame, so the subscriptions
    // end here while their targets still exist.
    a.Dispose();
    b.Dispose();

    // The full time is 20 * 90 = 1800 s after T. At T + 180 there are 1620 s left, 18 missing
    // points, so Collect must itself raise the count from 81 to 82.
    g.clock.now = T + 180;
    const auto report = engine::StateReport::Current().Collect();
    ASSERT_TRUE(report.contains("player"));
    const auto& p = report["player"];
    EXPECT_EQ(p["energy"], 82) << "the report brings energy up to date";
    EXPECT_EQ(p["energy_full_at"], T + 1800);
    EXPECT_EQ(p["energy_remain_sec"], 1620);
    EXPECT_EQ(p["tips"], 5);
    EXPECT_EQ(p["pieces"], 0);
    EXPECT_EQ(p["chapters"]["KestE"]["isUnLock"], true);
    EXPECT_EQ(p["chapters"]["KestT"]["isUnLock"], false);
}

TEST(PlayerDataMgr, AChapterRecordThatDoesNotReadFallsBackToItsDefault) {
    ScratchDir dir;
    {
        Game g(dir.Path(), T);
        // Two kinds of wrong value: a text that is no record, and a plain number for the other
        // chapter. Init has already run in this Game, so the next one is the first to read them.
        game::SaveHandler::SetSystemData<std::string>("home_ke", "not a record", true);
        game::SaveHandler::SetSystemData<std::int32_t>("home_kt", 5, true);
    }
    Game g(dir.Path(), T);
    EXPECT_EQ(g.P().HomeLevelInfo_KE(), (game::HomeLevelInfo{0, false, true}));
    EXPECT_EQ(g.P().HomeLevelInfo_KT(), (game::HomeLevelInfo{0, false, false}));
}

TEST(PlayerDataMgr, ContentReaderTakesEveryFieldAndReportsMistakes) {
    const char* complete = R"({"TipsCountId":"a","EnergeId":"b","PuzzleId":"c","LevelHomeInfoId_KT":"d",
                               "LevelHomeInfoId_KE":"e","LevelHomeInfoId_KU":"f","DefaultTipCount":3})";
    const struct {
        const char* name;
        std::string json;
        // Empty means the JSON must read without errors; otherwise this is a part of the expected
        // message, with the path of the field in it.
        const char* error;
    } cases[] = {
        {"complete", complete, ""},
        {"missing key", R"({"TipsCountId":"a","EnergeId":"b","PuzzleId":"c","LevelHomeInfoId_KT":"d",
                            "LevelHomeInfoId_KE":"e","DefaultTipCount":3})",
         "player.json: /LevelHomeInfoId_KU: missing field"},
        {"two values on one key",
         R"({"TipsCountId":"a","EnergeId":"a","PuzzleId":"c","LevelHomeInfoId_KT":"d",
                                      "LevelHomeInfoId_KE":"e","LevelHomeInfoId_KU":"f","DefaultTipCount":3})",
         "/EnergeId: same save key as TipsCountId"},
        {"empty key", R"({"TipsCountId":"a","EnergeId":"b","PuzzleId":"","LevelHomeInfoId_KT":"d",
                          "LevelHomeInfoId_KE":"e","LevelHomeInfoId_KU":"f","DefaultTipCount":3})",
         "/PuzzleId: a save key must not be empty"},
        {"negative tips", R"({"TipsCountId":"a","EnergeId":"b","PuzzleId":"c","LevelHomeInfoId_KT":"d",
                              "LevelHomeInfoId_KE":"e","LevelHomeInfoId_KU":"f","DefaultTipCount":-1})",
         "/DefaultTipCount: a new player cannot start"},
        {"typo", R"({"TipsCountId":"a","EnergeId":"b","PuzzleId":"c","LevelHomeInfoId_KT":"d",
                     "LevelHomeInfoId_KE":"e","LevelHomeInfoId_KU":"f","DefaultTipCount":3,"Energy":1})",
         "/Energy: unknown field"},
    };
    for (const auto& c : cases) {
        const auto json = nlohmann::json::parse(c.json);
        engine::resources::ReadContext ctx;
        engine::resources::FieldReader reader(json, engine::resources::JsonPath("player.json"), ctx);
        PlayerDataMgr asset;
        game::ReadPlayerDataMgr(asset, reader);
        // Unknown fields can be told only after the known ones have been taken, so Finish comes
        // after ReadPlayerDataMgr and before the errors are looked at.
        reader.Finish();
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ctx.Ok()) << c.name << ": " << ctx.AllErrors();
            EXPECT_EQ(asset.LevelHomeInfoId_KU, "f");
            EXPECT_EQ(asset.DefaultTipCount, 3);
        } else {
            EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
        }
    }
}

}  // namespace
