// The daily sign-in panel in the running game: opened by its panel message, claimed
// through its buttons (the doubled claim through the simulated rewarded video), over days
// of the host's clock.
#include <gtest/gtest.h>

#include "game/menus/qiandao_item.h"
#include "game/menus/sgin_panal_script.h"
#include "game/services/tongji.h"
#include "game/startup/message_faces.h"
#include "tests/game/menus/menu_world.h"

namespace {

using menus_test::At;
using menus_test::MenuWorld;
using Result = MenuWorld::Result;

// Prefix for everything inside the panel's window. Whether the panel as a whole is up is asked of
// its root, "SginPanel", instead.
const std::string kPanel = "SginPanel/Safe/Window/";

// Serves both as a snapshot of what the player holds and as the difference between two snapshots.
// The defaulted comparison lets one EXPECT_EQ cover all three amounts.
struct Resources {
    int energe, tips, pieces;
    bool operator==(const Resources&) const = default;
};
// Lets gtest print the amounts by name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Resources& r) {
    return os << "{energy " << r.energe << ", tips " << r.tips << ", pieces " << r.pieces << "}";
}

// The values fill the fields by position, so their order must stay that of Resources.
Resources Have(MenuWorld& w) {
    return {w.Player().EnergeCount(), w.Player().TipCount(), w.Player().PuzzleCount()};
}

// Moves the host's clock to a local wall time (forward or back).
void SetClock(MenuWorld& w, const char* local) {
    // The companion's clock moves by a difference, not to a time, so the current time is
    // subtracted first. Going from 2026-03-05 10:00 back to 2026-03-04 12:00 passes -22 h, or
    // -79200 s.
    w.Host().AdvanceClock(At(local) - w.Host().HostNow());
    w.Frames(2);
}

// Element 0 is Day1. A missing cell or component counts as unclaimed, so the result has seven
// elements in every case.
std::vector<bool> ClaimedCells() {
    std::vector<bool> out;
    for (int d = 1; d <= 7; ++d) {
        auto* cell = MenuWorld::Ui(kPanel + "Days/Day" + std::to_string(d));
        auto* item = cell ? cell->GetComponent<game::QiandaoItem>() : nullptr;
        out.push_back(item && item->Claimed());
    }
    return out;
}

// What the player does on a visit. Plain taps GetSingle once it has appeared; Doubled and
// SkippedVideo both tap GetDouble and differ in how the video ends; None expects no claim on offer
// and taps nothing.
enum class Claim { Plain, Doubled, SkippedVideo, None };
struct Visit {
    const char* at;
    Claim claim;
    // The change made by this visit alone, not a running total.
    Resources gained;  // what the visit added
    int claimedDays;   // check marks on the ladder after the visit
};
// The visits of a case run in order in one world, so each builds on the claims before it. There
// must be at least one, since the world starts at the time of the first.
struct SignInCase {
    const char* name;
    std::vector<Visit> visits;
};

// Energy starts at 10 so no energy reward is cut at 100.
const SignInCase kCases[] = {
    {"first day plain", {{"2026-03-05 10:00", Claim::Plain, {15, 0, 0}, 1}}},
    {"first day doubled by a watched video", {{"2026-03-05 10:00", Claim::Doubled, {30, 0, 0}, 1}}},
    {"a skipped video grants nothing and leaves the claim open",
     {{"2026-03-05 10:00", Claim::SkippedVideo, {0, 0, 0}, 0},
      {"2026-03-05 10:05", Claim::Plain, {15, 0, 0}, 1}}},
    {"a second visit on the same day claims nothing",
     {{"2026-03-05 10:00", Claim::Plain, {15, 0, 0}, 1}, {"2026-03-05 22:00", Claim::None, {0, 0, 0}, 1}}},
    {"23:00 then 00:30 walks on to day 2, across a month end",
     {{"2026-03-31 23:00", Claim::Plain, {15, 0, 0}, 1}, {"2026-04-01 00:30", Claim::Doubled, {0, 8, 0}, 2}}},
    {"a skipped day starts the ladder again",
     {{"2026-03-05 10:00", Claim::Plain, {15, 0, 0}, 1},
      {"2026-03-06 09:00", Claim::Plain, {0, 4, 0}, 2},
      {"2026-03-08 09:00", Claim::Plain, {15, 0, 0}, 1}}},
    {"a clock set back claims nothing until it has caught up",
     {{"2026-03-05 10:00", Claim::Plain, {15, 0, 0}, 1},
      {"2026-03-04 12:00", Claim::None, {0, 0, 0}, 1},
      {"2026-03-06 08:00", Claim::Plain, {0, 4, 0}, 2}}},
    {"the seventh day doubled",
     {{"2026-03-01 10:00", Claim::Plain, {15, 0, 0}, 1},
      {"2026-03-02 10:00", Claim::Plain, {0, 4, 0}, 2},
      {"2026-03-03 10:00", Claim::Plain, {16, 0, 0}, 3},
      {"2026-03-04 10:00", Claim::Plain, {0, 0, 3}, 4},
      {"2026-03-05 10:00", Claim::Plain, {18, 0, 0}, 5},
      {"2026-03-06 10:00", Claim::Plain, {0, 6, 0}, 6},
      {"2026-03-07 10:00", Claim::Doubled, {40, 16, 8}, 7},
      {"2026-03-08 10:00", Claim::Plain, {0, 0, 0}, 7}}},
};

TEST(SginPanel, ClaimsOverHostClockDays) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, with its own data, so no claim carries over from one case to
        // the next.
        MenuWorld w(At(c.visits.front().at));
        ASSERT_TRUE(w.Booted());
        int visit = 0;
        for (const auto& v : c.visits) {
            SCOPED_TRACE("visit " + std::to_string(++visit) + " at " + v.at);
            SetClock(w, v.at);
            // Set after the clock has moved, because SetEnerge first brings the energy up to date
            // with the clock, and before the snapshot, so that energy gained by waiting is not
            // taken for a reward.
            w.SetEnerge(10);
            const Resources before = Have(w);
            w.Open(game::PanelType::SignUpPanel);
            ASSERT_TRUE(w.Shown("SginPanel"));
            const bool claimable = v.claim != Claim::None;
            EXPECT_EQ(w.Shown(kPanel + "GetDouble"), claimable);
            EXPECT_EQ(w.Shown(kPanel + "Signed"), !claimable);
            // Holds because only the two frames of Open have run since the message.
            EXPECT_FALSE(w.Shown(kPanel + "GetSingle")) << "the plain claim waits 2 seconds";
            if (v.claim == Claim::Plain) {
                // 126 frames, just past the 120 that the 2 seconds take.
                w.Seconds(2.1);
                EXPECT_TRUE(w.Click(kPanel + "GetSingle"));
            } else if (v.claim == Claim::Doubled || v.claim == Claim::SkippedVideo) {
                // The outcome is steered before the tap, since it applies to the next video to be
                // shown.
                w.Video(v.claim == Claim::Doubled ? Result::Filled : Result::Skipped);
                EXPECT_TRUE(w.Click(kPanel + "GetDouble"));
                w.WatchOut();
            }
            const Resources after = Have(w);
            EXPECT_EQ((Resources{after.energe - before.energe, after.tips - before.tips,
                                 after.pieces - before.pieces}),
                      v.gained);
            int claimed = 0;
            for (bool b : ClaimedCells()) claimed += b;
            EXPECT_EQ(claimed, v.claimedDays);
            // A skipped video is the one outcome that leaves the day's reward to be claimed. After
            // a claim, and on a visit with nothing to claim, the panel shows Signed.
            const bool stillOpen = v.claim == Claim::SkippedVideo;
            EXPECT_EQ(w.Shown(kPanel + "Signed"), !stillOpen) << "after the visit";
            // The static query must agree with what the panel shows.
            EXPECT_EQ(game::SginPanalScript::canLingqu(), stillOpen);
            w.Open(game::PanelType::UNKNOWN);  // nothing
            // Published directly because Open passes the panel type alone; the second argument,
            // true, makes this the closing message. Closing here lets the next visit open the
            // panel afresh.
            engine::rx::MessageBroker::Default().Publish(
                game::MakePanelMessage(game::PanelType::SignUpPanel, true));
            w.Seconds(0.4);  // it fades out
            EXPECT_FALSE(w.Shown("SginPanel")) << "closed by its message";
        }
    }
}

TEST(SginPanel, OpeningTheLadderAgainNeverAddsAHandler) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    // Opened five times with no closing in between, the case in which handlers could pile up on
    // the button.
    for (int i = 0; i < 5; ++i) w.Open(game::PanelType::SignUpPanel);
    // Counted after the openings and just before the tap, so that the difference below covers this
    // one video.
    const int loadsBefore = w.Ads().LoadsStarted(game::SimulatedAdNetwork::Format::Rewarded);
    w.SetEnerge(10);
    w.Video(Result::Filled);
    ASSERT_TRUE(w.Click(kPanel + "GetDouble"));
    ASSERT_NE(w.Ads().OnScreen(), nullptr);
    EXPECT_EQ(w.BoxShows(), "")
        << "a second handler would have asked for a second video, which is not loaded";
    w.WatchOut();
    // The single load is the one that replaces the watched video.
    EXPECT_EQ(w.Ads().LoadsStarted(game::SimulatedAdNetwork::Format::Rewarded) - loadsBefore, 1)
        << "one tap, one video";
    // 10 to begin with plus day 1's reward doubled: 10 + 2 * 15 = 40.
    EXPECT_EQ(w.Player().EnergeCount(), 40);
}

TEST(SginPanel, TheDaysShowTheirRewardsPastDaysAreVeiledAndFutureDaysGrey) {
    MenuWorld w(At("2026-03-05 10:00"));
    ASSERT_TRUE(w.Booted());
    // Plain claims on two days running put the ladder at day 3, with day 3 itself still open.
    for (const char* day : {"2026-03-05 10:00", "2026-03-06 10:00"}) {
        SetClock(w, day);
        w.Open(game::PanelType::SignUpPanel);
        w.Seconds(2.1);
        ASSERT_TRUE(w.Click(kPanel + "GetSingle"));
    }
    // The third day is only looked at, never claimed, so it can be told apart from the veiled days
    // before it and the grey ones after.
    SetClock(w, "2026-03-07 10:00");
    w.Open(game::PanelType::SignUpPanel);
    EXPECT_EQ(w.TextOf(kPanel + "Days/Day1/Day"), "第1天");
    // The counts match the plain rewards in kCases: 3 pieces on day 4 and 6 tips on day 6.
    EXPECT_EQ(w.TextOf(kPanel + "Days/Day4/Count"), "x3");
    EXPECT_EQ(w.TextOf(kPanel + "Days/Day6/Count"), "x6");
    auto item = [](int d) {
        return MenuWorld::Ui(kPanel + "Days/Day" + std::to_string(d))->GetComponent<game::QiandaoItem>();
    };
    EXPECT_TRUE(item(1)->Past());
    EXPECT_TRUE(item(2)->Past());
    // Today is neither past nor future, so both flags must be false.
    EXPECT_FALSE(item(3)->Past()) << "today";
    EXPECT_FALSE(item(3)->Future());
    EXPECT_TRUE(item(4)->Future());
    EXPECT_TRUE(item(7)->Future());
    EXPECT_EQ(ClaimedCells(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST(SginPanel, ABrokenStreakRecordedByAnOlderGameStartsAgainAndCanBeClaimed) {
    // A count of 4 with the last claim a week ago: the old rules would never offer a claim.
    MenuWorld w(At("2026-03-12 10:00"));
    ASSERT_TRUE(w.Booted());
    // The record is written straight into the preferences after the boot and before the panel
    // opens, in place of four real claims.
    w.Prefs().SetInt(game::QiandaoRecord::kTimesKey, 4);
    // The time is stored as a 32-bit number of seconds; this one is 1772676000, below the limit of
    // 2147483647.
    w.Prefs().SetInt(game::QiandaoRecord::kSecKey, static_cast<std::int32_t>(At("2026-03-05 10:00")));
    w.Prefs().SetInt(game::QiandaoRecord::kDayKey, 5);
    w.SetEnerge(10);
    w.Open(game::PanelType::SignUpPanel);
    EXPECT_TRUE(w.Shown(kPanel + "GetDouble"));
    // None of the four recorded days may keep its check mark, although the count is still 4 in the
    // preferences written above.
    EXPECT_EQ(ClaimedCells(), std::vector<bool>(7, false));
    w.Seconds(2.1);
    ASSERT_TRUE(w.Click(kPanel + "GetSingle"));
    // 10 + 15 = 25. Had the ladder gone on to day 5, its 18 would have made 28.
    EXPECT_EQ(w.Player().EnergeCount(), 25) << "day 1 again";
    EXPECT_EQ(w.Prefs().GetInt(game::QiandaoRecord::kTimesKey), 1);
}

}  // namespace
