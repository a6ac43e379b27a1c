// The sign-in ladder and the shop's exchange counters over host-clock days, on a real
// preference store on disk.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/storage/preferences.h"
#include "game/menus/duihuan_counters.h"
#include "game/menus/local_calendar.h"
#include "game/menus/qiandao_ladder.h"
#include "tests/game/menus/menu_clock.h"
#include "tests/support/temp_pack.h"

namespace {

using game::DuihuanCounters;
using game::QiandaoLadder;
using game::QiandaoRecord;
using game::QiandaoReward;
using menus_test::At;

// Gives a test its own preference store: the directory is declared first, so it exists before the
// runtime and outlives it, and the constructor body then points the platform at it. The table
// tests build one per case, so a claim or exchange stored by one case can't leak into the next.
struct PrefsWorld {
    test_support::TempPack dir;
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    PrefsWorld() {
        menus_test::UseTestZone();
        std::string error;
        engine::Platform::Current().Configure(dir.Root(), engine::Settings(), &error);
    }
    engine::Preferences& Prefs() { return engine::Preferences::Current(); }
};

// Day numbers must run on across midnight and month ends. Two minutes around midnight give
// consecutive numbers, while the day of the month alone could not tell 5 March from 5 April.
TEST(LocalCalendar, DaysAreFullLocalDates) {
    menus_test::UseTestZone();
    const auto lateNight = game::LocalCalendar::DateOf(At("2024-03-05 23:59"));
    const auto nextMorning = game::LocalCalendar::DateOf(At("2024-03-06 00:01"));
    EXPECT_EQ(lateNight.dayOfMonth, 5u);
    EXPECT_EQ(nextMorning.dayOfMonth, 6u);
    EXPECT_EQ(nextMorning.day, lateNight.day + 1);
    // 16:30 UTC is already the next day in Taipei.
    EXPECT_EQ(game::LocalCalendar::DateOf(At("2024-03-06 00:30")).month, 3u);
    // From 5 March to 5 April is 31 days, the length of March; comparing days of the month would
    // give 0.
    EXPECT_EQ(game::LocalCalendar::DayNumber(At("2024-04-05 12:00")) -
                  game::LocalCalendar::DayNumber(At("2024-03-05 12:00")),
              31);
}

struct Attempt {
    const char* at;  // local time; "" for a clock that is not known yet
    bool claims;
    // On a refused attempt this is the day last reached, or 0 when nothing has ever been claimed.
    int ladderDay;  // the day claimed (when it claims) or shown as today
};
struct LadderCase {
    const char* name;
    std::vector<Attempt> attempts;
};

// Attempts in a case build on the record stored by the earlier ones. In the skipped-day case, 5
// and 6 March give days 1 and 2, 8 March is two dates after the last claim and so starts again at
// 1, and 9 March gives 2.
const LadderCase kLadderCases[] = {
    {"first claim ever is day 1", {{"2024-03-05 10:00", true, 1}}},
    {"no claim before the host tells the time", {{"", false, 0}}},
    {"two claims on one day", {{"2024-03-05 10:00", true, 1}, {"2024-03-05 23:59", false, 1}}},
    {"23:00 then 00:30 the next night", {{"2024-03-05 23:00", true, 1}, {"2024-03-06 00:30", true, 2}}},
    {"across a month end", {{"2024-01-31 20:00", true, 1}, {"2024-02-01 08:00", true, 2}}},
    {"across a leap day and a month end",
     {{"2024-02-28 09:00", true, 1}, {"2024-02-29 09:00", true, 2}, {"2024-03-01 09:00", true, 3}}},
    {"across a year end", {{"2024-12-31 21:00", true, 1}, {"2025-01-01 07:00", true, 2}}},
    {"a skipped day restarts the ladder",
     {{"2024-03-05 10:00", true, 1},
      {"2024-03-06 10:00", true, 2},
      {"2024-03-08 10:00", true, 1},
      {"2024-03-09 09:00", true, 2}}},
    {"the next date keeps the streak whatever the hour",
     {{"2024-03-05 08:00", true, 1}, {"2024-03-06 23:59", true, 2}, {"2024-03-07 00:01", true, 3}}},
    {"the same day of the next month is a broken streak, not today",
     {{"2024-03-05 10:00", true, 1}, {"2024-04-05 10:00", true, 1}}},
    {"a clock set back allows no claim until it catches up",
     {{"2024-03-05 10:00", true, 1},
      {"2024-03-04 10:00", false, 1},
      {"2024-03-05 09:00", false, 1},
      {"2024-03-06 09:00", true, 2}}},
    {"seven days, then claims still count and need a new day",
     {{"2024-03-01 10:00", true, 1},
      {"2024-03-02 10:00", true, 2},
      {"2024-03-03 10:00", true, 3},
      {"2024-03-04 10:00", true, 4},
      {"2024-03-05 10:00", true, 5},
      {"2024-03-06 10:00", true, 6},
      {"2024-03-07 10:00", true, 7},
      {"2024-03-08 10:00", true, 8},
      {"2024-03-08 20:00", false, 8}}},
};

TEST(QiandaoLadder, ClaimsOverHostClockDays) {
    for (const auto& c : kLadderCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty record, which is why the first attempt that claims
        // expects day 1.
        PrefsWorld w;
        int step = 0;
        for (const auto& a : c.attempts) {
            SCOPED_TRACE("attempt " + std::to_string(++step) + " at '" + a.at + "'");
            // An empty time becomes 0, the value that stands for a clock not known yet.
            const std::int64_t now = *a.at ? At(a.at) : 0;
            // The record is read back from the store for each attempt, so the streak has to
            // survive being saved and not just live in memory.
            const QiandaoRecord before = QiandaoRecord::Load(w.Prefs());
            const QiandaoLadder ladder(before, now);
            EXPECT_EQ(ladder.canLingqu(), a.claims);
            if (a.claims) {
                // EffectiveTimes is the streak before this claim, so the second day in a row has 1
                // + 1 = 2. currentDay must already name that day before the claim and still name
                // it afterwards.
                EXPECT_EQ(ladder.EffectiveTimes() + 1, a.ladderDay);
                EXPECT_EQ(ladder.currentDay(), a.ladderDay);
                // AfterClaim only yields the new record; the claim counts once that record is
                // stored.
                ladder.AfterClaim().Store(w.Prefs());
                const QiandaoLadder after(QiandaoRecord::Load(w.Prefs()), now);
                EXPECT_FALSE(after.canLingqu()) << "a claim is once a day";
                EXPECT_EQ(after.currentDay(), a.ladderDay);
            } else {
                EXPECT_EQ(ladder.currentDay(), a.ladderDay);
                // Nothing was stored on this path, so an equal record shows that asking the ladder
                // has no side effect.
                EXPECT_EQ(QiandaoRecord::Load(w.Prefs()), before);
            }
        }
    }
}

// The claim index is zero-based: 0 to 6 are the seven days of the ladder, and 7 or 30 lie past its
// end and pay nothing, doubled or not.
TEST(QiandaoLadder, RewardsOfEachDayPlainAndDoubled) {
    struct Row {
        int k;
        QiandaoReward plain;
    };
    // Amounts are in the order pieces, tips, energe, so the last day pays 4, 8 and 20, and doubled
    // 8, 16 and 40.
    const Row rows[] = {{0, {0, 0, 15}}, {1, {0, 4, 0}},  {2, {0, 0, 16}}, {3, {3, 0, 0}}, {4, {0, 0, 18}},
                        {5, {0, 6, 0}},  {6, {4, 8, 20}}, {7, {0, 0, 0}},  {30, {0, 0, 0}}};
    for (const auto& r : rows) {
        SCOPED_TRACE("claim " + std::to_string(r.k));
        EXPECT_EQ(QiandaoLadder::RewardOf(r.k, 1), r.plain);
        EXPECT_EQ(QiandaoLadder::RewardOf(r.k, 2),
                  (QiandaoReward{r.plain.pieces * 2, r.plain.tips * 2, r.plain.energe * 2}));
    }
    // CellOf counts days from 1 while RewardOf counts from 0, so cell 4 matches claim 3 above,
    // with its 3 pieces, and cell 6 matches claim 5, with its tips.
    EXPECT_EQ(QiandaoLadder::CellOf(4).type, game::QiandaoType::QiandaoTypePingtu);
    EXPECT_EQ(QiandaoLadder::CellOf(4).count, 3);
    EXPECT_EQ(QiandaoLadder::CellOf(6).type, game::QiandaoType::QiandaoTypeTishi);
}

// The stored day 5 is a day of the month, not a running day number. Load has to derive the date
// from the seconds of the last claim, or the streak of 3 would be compared with the wrong day.
TEST(QiandaoLadder, AnOlderSaveWithADayOfTheMonthReadsItsDateFromTheLastClaim) {
    PrefsWorld w;
    const std::int64_t last = At("2024-03-05 22:00");
    w.Prefs().SetInt(QiandaoRecord::kTimesKey, 3);
    // The value still fits 32 bits, since the signed limit is only reached in January 2038.
    w.Prefs().SetInt(QiandaoRecord::kSecKey, static_cast<std::int32_t>(last));
    w.Prefs().SetInt(QiandaoRecord::kDayKey, 5);
    const QiandaoRecord r = QiandaoRecord::Load(w.Prefs());
    EXPECT_EQ(r.lastSec, last);
    EXPECT_EQ(r.lastDay, game::LocalCalendar::DayNumber(last));
    EXPECT_FALSE(QiandaoLadder(r, At("2024-03-05 23:00")).canLingqu());
    EXPECT_TRUE(QiandaoLadder(r, At("2024-03-06 07:00")).canLingqu());
    // Three claims are stored and the next date follows directly, so the streak goes on to day 4.
    EXPECT_EQ(QiandaoLadder(r, At("2024-03-06 07:00")).currentDay(), 4);
}

// Seconds in 2040 no longer fit a signed 32-bit integer, so a store that narrowed them would fail
// the round trip.
TEST(QiandaoLadder, SecondsBeyond2038AreKept) {
    PrefsWorld w;
    QiandaoRecord r{2, At("2040-06-01 10:00"), 0};
    // The day must agree with the seconds, because the whole record is compared after loading.
    r.lastDay = game::LocalCalendar::DayNumber(r.lastSec);
    r.Store(w.Prefs());
    EXPECT_EQ(QiandaoRecord::Load(w.Prefs()), r);
    EXPECT_EQ(QiandaoLadder(r, At("2040-06-02 09:00")).currentDay(), 3);
}

struct Exchange {
    const char* at;
    int offer;
    bool takes;
    // What is left of this offer after the attempt, whether it was taken or refused.
    int leftAfter;
};
struct CounterCase {
    const char* name;
    std::vector<Exchange> exchanges;
};

// Each offer starts a day with 2. A reset replaces the remainder instead of adding to it: 1 left
// from 5 March becomes 2 on 6 March, not 3, so the first exchange leaves 1. Unlike the sign-in
// ladder, which refuses claims while the clock is behind, the counters reset on any different
// date, earlier ones included.
const CounterCase kCounterCases[] = {
    {"two a day per offer, counted apart",
     {{"2024-03-05 10:00", 1, true, 1},
      {"2024-03-05 11:00", 1, true, 0},
      {"2024-03-05 12:00", 1, false, 0},
      {"2024-03-05 12:00", 2, true, 1}}},
    {"used up offers come back the next day, with no exchange in between",
     {{"2024-03-05 10:00", 1, true, 1}, {"2024-03-05 10:01", 1, true, 0}, {"2024-03-06 00:00", 1, true, 1}}},
    {"a counter left from yesterday gives two today, not three",
     {{"2024-03-05 10:00", 1, true, 1},
      {"2024-03-06 10:00", 1, true, 1},
      {"2024-03-06 10:01", 1, true, 0},
      {"2024-03-06 10:02", 1, false, 0}}},
    {"the same day of the next month is a new day",
     {{"2024-03-05 10:00", 2, true, 1}, {"2024-03-05 10:01", 2, true, 0}, {"2024-04-05 10:00", 2, true, 1}}},
    {"a clock set back to another day resets as well",
     {{"2024-03-05 10:00", 1, true, 1}, {"2024-03-05 10:01", 1, true, 0}, {"2024-03-04 10:00", 1, true, 1}}},
    {"an unknown clock keeps the stored counters",
     {{"2024-03-05 10:00", 1, true, 1}, {"2024-03-05 10:01", 1, true, 0}, {"", 1, false, 0}}},
};

TEST(DuihuanCounters, DailyLimitsOverHostClockDays) {
    for (const auto& c : kCounterCases) {
        SCOPED_TRACE(c.name);
        PrefsWorld w;
        for (const auto& e : c.exchanges) {
            SCOPED_TRACE(std::string("offer ") + std::to_string(e.offer) + " at '" + e.at + "'");
            // A new object for each exchange means the counts can only come from the store.
            DuihuanCounters counters(w.Prefs());
            // Refresh comes before Take, because it brings the counters to the current day. Given
            // 0 it must leave them alone, or an unknown clock would hand out new exchanges.
            counters.Refresh(*e.at ? At(e.at) : 0);
            EXPECT_EQ(counters.Take(e.offer), e.takes);
            EXPECT_EQ(counters.Left(e.offer), e.leftAfter);
        }
    }
}

TEST(DuihuanCounters, AnOlderDayOfTheMonthIsNeverTodayAndDamagedCountsAreCapped) {
    PrefsWorld w;
    // The clock below is set to 5 April, so a stored 5 would pass for today if only the day of the
    // month were compared. Refresh must report a reset and bring the used-up offers back to 2.
    w.Prefs().SetInt(DuihuanCounters::kDayKey, 5);
    w.Prefs().SetInt(DuihuanCounters::kCount1Key, 0);
    w.Prefs().SetInt(DuihuanCounters::kCount2Key, 0);
    DuihuanCounters counters(w.Prefs());
    EXPECT_TRUE(counters.Refresh(At("2024-04-05 10:00")));
    EXPECT_EQ(counters.Left(1), 2);
    // A stored 40 is above the daily limit, so Left answers 2.
    w.Prefs().SetInt(DuihuanCounters::kCount2Key, 40);
    EXPECT_EQ(counters.Left(2), 2);
    EXPECT_EQ(DuihuanCounters::CountText(1), "(1/2)");
}

}  // namespace
