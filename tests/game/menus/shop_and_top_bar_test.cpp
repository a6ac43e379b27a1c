// The energy shop and the top bar of the level selection in the running game: the
// exchanges through the shop's buttons over host-clock days, the video offer through the
// simulated network, and what the bar shows and opens.
#include <gtest/gtest.h>

#include "game/menus/duihuan_counters.h"
#include "game/menus/tili_shop_panel.h"
#include "game/menus/top_ui_scipts.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "tests/game/menus/menu_world.h"

namespace {

using menus_test::At;
using menus_test::MenuWorld;
using Result = MenuWorld::Result;
using game::TiliShopPanel;
const std::string kShop = "TiliShopPanel/Safe/Window/";
const std::string kBar = "LevelSelectionScreen/TopUI/";

// The step is relative to the clock as it stands, so it can be negative: frames already run carry
// the clock on, and a row that repeats the time of the row before it sets the clock back to it.
// The two frames let the game's per-frame code see the new time before anything is checked.
void SetClock(MenuWorld& w, const char* local) {
    w.Host().AdvanceClock(At(local) - w.Host().HostNow());
    w.Frames(2);
}

// Energy and pieces are set afresh from each row, so within one case only the day's counts carry
// over. In the "two a day" case the pieces stand at 9 before every exchange, yet the counts go
// from (1/2) to (0/2).
struct Exchange {
    const char* at;
    int offer;            // 1, 2, or 3 (the video)
    int energe, pieces;   // before
    const char* refusal;  // message box text, or "" when it goes through
    int energeAfter, piecesAfter;
    const char* counts;  // the two counters shown after it, "(a/2)(b/2)"
};
struct ShopCase {
    const char* name;
    std::vector<Exchange> exchanges;
};

// The rows fix the rates. Offer 1 turns 1 piece into 6 energy (50 to 56), offer 2 turns 3 pieces
// into 20 (50 to 70), and the video gives 20 for no pieces. Energy stops at 100, so 95 + 20 and 90
// + 20 both end there. A refused exchange leaves energy, pieces and counts as they were.
const ShopCase kShopCases[] = {
    {"full energy refuses both offers and spends nothing",
     {{"2026-03-05 10:00", 1, 100, 5, TiliShopPanel::kFullText, 100, 5, "(2/2)(2/2)"},
      {"2026-03-05 10:00", 2, 100, 5, TiliShopPanel::kFullText, 100, 5, "(2/2)(2/2)"}}},
    {"95 energy: offer 2 spends 3 pieces and stops at 100",
     {{"2026-03-05 10:00", 2, 95, 3, "", 100, 0, "(2/2)(1/2)"}}},
    {"no pieces, then exactly one",
     {{"2026-03-05 10:00", 1, 50, 0, TiliShopPanel::kNoPiecesText, 50, 0, "(2/2)(2/2)"},
      {"2026-03-05 10:01", 1, 50, 1, "", 56, 0, "(1/2)(2/2)"}}},
    {"two a day for each offer, counted apart",
     {{"2026-03-05 10:00", 1, 50, 9, "", 56, 8, "(1/2)(2/2)"},
      {"2026-03-05 10:01", 1, 50, 9, "", 56, 8, "(0/2)(2/2)"},
      {"2026-03-05 10:02", 1, 50, 9, TiliShopPanel::kUsedUpText, 50, 9, "(0/2)(2/2)"},
      {"2026-03-05 10:03", 2, 50, 9, "", 70, 6, "(0/2)(1/2)"}}},
    {"used up on one day, back on the next without an exchange in between",
     {{"2026-03-05 10:00", 1, 50, 9, "", 56, 8, "(1/2)(2/2)"},
      {"2026-03-05 10:01", 1, 50, 9, "", 56, 8, "(0/2)(2/2)"},
      {"2026-03-06 09:00", 1, 50, 9, "", 56, 8, "(1/2)(2/2)"}}},
    {"the same day of the next month is another day",
     {{"2026-03-05 10:00", 2, 50, 9, "", 70, 6, "(2/2)(1/2)"},
      {"2026-03-05 10:01", 2, 50, 9, "", 70, 6, "(2/2)(0/2)"},
      {"2026-04-05 10:00", 2, 50, 9, "", 70, 6, "(2/2)(1/2)"}}},
    {"the video offer has no limit and no full check",
     {{"2026-03-05 10:00", 3, 50, 0, "", 70, 0, "(2/2)(2/2)"},
      {"2026-03-05 10:01", 3, 90, 0, "", 100, 0, "(2/2)(2/2)"}}},
};

TEST(TiliShopPanel, ExchangesOverHostClockDays) {
    for (const auto& c : kShopCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so exchanges counted in one case cannot lower the counts
        // of the next. It starts at the first row's time, which puts that row on the world's first
        // day.
        MenuWorld w(At(c.exchanges.front().at));
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(w.Enter("LevelSelection"));
        int step = 0;
        for (const auto& e : c.exchanges) {
            // The step number tells rows apart that share a time, as both rows of the first case
            // do.
            SCOPED_TRACE("exchange " + std::to_string(++step) + " at " + e.at);
            SetClock(w, e.at);
            // Set after the clock has moved, because energy comes back with time. The jump from
            // 10:01 to 09:00 the next day is almost 23 hours, at 90 s a point far more than the 50
            // points missing, so an earlier value would be lost.
            w.SetEnerge(e.energe);
            w.SetPieces(e.pieces);
            w.Open(game::PanelType::InLevelPingtu);
            ASSERT_TRUE(w.Shown("TiliShopPanel"));
            EXPECT_EQ(w.TextOf(kShop + "Counts/Energy/Text"), "x" + std::to_string(e.energe));
            if (e.offer == 3) {
                // The result is chosen before the click, since the click is what starts the video.
                w.Video(Result::Filled);
                ASSERT_TRUE(w.Click(kShop + "Offer3/Watch"));
                w.WatchOut();
            } else {
                ASSERT_TRUE(w.Click(kShop + "Offer" + std::to_string(e.offer) + "/Exchange"));
            }
            // An empty refusal stands for an exchange that went through, and then no box may show
            // at all. Otherwise the box must read title and message joined by a slash.
            EXPECT_EQ(w.BoxShows(),
                      *e.refusal ? std::string(TiliShopPanel::kFailTitle) + "/" + e.refusal : "");
            w.CloseBox();
            // The data is read before the wait below: it has to be right at once, while the texts
            // are allowed to lag behind it.
            EXPECT_EQ(w.Player().EnergeCount(), e.energeAfter);
            EXPECT_EQ(w.Player().PuzzleCount(), e.piecesAfter);
            // The energy given flies to the shop's count, which then counts up to it.
            w.Seconds(1.8);
            EXPECT_EQ(w.TextOf(kShop + "Counts/Energy/Text"), "x" + std::to_string(e.energeAfter));
            EXPECT_EQ(w.TextOf(kShop + "Counts/Pieces/Text"), "x" + std::to_string(e.piecesAfter));
            // The two counters are read as one string, so an exchange that lowers the wrong
            // offer's count fails here too: "(1/2)" and "(2/2)" give "(1/2)(2/2)".
            EXPECT_EQ(w.TextOf(kShop + "Offer1/Count") + w.TextOf(kShop + "Offer2/Count"), e.counts);
            ASSERT_TRUE(w.Click(kShop + "CloseButton"));
            w.Seconds(0.4);  // it fades out
            // The shop has to be gone before the next row opens it, because the first text check
            // of a row expects the energy set for that row.
            EXPECT_FALSE(w.Shown("TiliShopPanel"));
        }
    }
}

TEST(TiliShopPanel, EnergyFilledByTheClockInsideTheCheckTakesNoPieces) {
    // 99 energy and a full time 90 seconds away: once the clock has passed it, the check
    // itself brings energy to 100 (and still answers "not full").
    MenuWorld w(At("2026-03-05 10:00"));
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    // One point short of full, so a single 90 s step fills it. The 3 pieces are exactly the price
    // of offer 2, so a refusal cannot come from a lack of them.
    w.SetEnerge(99);
    w.SetPieces(3);
    w.Open(game::PanelType::InLevelPingtu);
    // 95 s is just past the 90 s, and the shop is already open when the time runs out. The click
    // then meets an energy that the stored count may still give as 99.
    w.Host().AdvanceClock(95);
    w.Frames(1);
    ASSERT_TRUE(w.Click(kShop + "Offer2/Exchange"));
    EXPECT_EQ(w.BoxShows(), std::string(TiliShopPanel::kFailTitle) + "/" + TiliShopPanel::kFullText);
    EXPECT_EQ(w.Player().EnergeCount(), 100);
    EXPECT_EQ(w.Player().PuzzleCount(), 3) << "no piece taken for nothing";
    // A second counter object over the same prefs reads what was saved, not what the panel shows.
    EXPECT_EQ(game::DuihuanCounters(w.Prefs()).Left(2), 2) << "no exchange counted";
}

TEST(TiliShopPanel, ASkippedVideoGivesNoEnergy) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    w.SetEnerge(30);
    w.Open(game::PanelType::InLevelPingtu);
    w.Video(Result::Skipped);
    ASSERT_TRUE(w.Click(kShop + "Offer3/Watch"));
    w.WatchOut();
    // A video watched to its end would have made this 50.
    EXPECT_EQ(w.Player().EnergeCount(), 30);
}

TEST(TopUIScipts, RemainingTimeReadsHoursMinutesAndSecondsAfterSpaces) {
    // 3725 s is 1 × 3600 + 2 × 60 + 5. Each field has two digits and a space before it, the first
    // one included.
    EXPECT_EQ(game::TopUIScipts::RemainText(3725), " 01: 02: 05恢复满");
    EXPECT_EQ(game::TopUIScipts::RemainText(0), " 00: 00: 00恢复满");
    EXPECT_EQ(game::TopUIScipts::RemainText(9000), " 02: 30: 00恢复满");
}

TEST(TopUIScipts, CountsReminderAndTimerFollowThePlayer) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    // The rows stand on both sides of the reminder's limit: no dot at 40 energy, a dot at 39. At
    // 40 there are 60 points missing, 60 × 90 = 5400 s, which is 01:30:00. At 100 the timer shows
    // words instead of a time.
    struct Row {
        int energe;
        bool lowReminder;
        const char* timer;
    };
    // Energy comes back one point per 90 s: 39 energy is 61 points, 61 × 90 = 5490 s.
    const Row rows[] = {
        {100, false, "已恢复满"}, {40, false, " 01: 30: 00恢复满"}, {39, true, " 01: 31: 30恢复满"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.energe);
        w.SetEnerge(r.energe);
        // The bar's once-a-second refresh, at the moment of the change (no frame in
        // between, so the host clock cannot tick a second on).
        MenuWorld::Ui("LevelSelectionScreen/TopUI")->GetComponent<game::TopUIScipts>()->Tick();
        EXPECT_EQ(w.TextOf(kBar + "Pills/Energy/Count"), std::to_string(r.energe));
        EXPECT_EQ(w.Shown(kBar + "Pills/Energy/Dot"), r.lowReminder);
        EXPECT_EQ(w.TextOf(kBar + "Timer/Text"), r.timer);
    }
    w.Player().AddTip(5);
    w.Player().AddPuzzle(2);
    // The tips and pieces counters are given one frame and no call to Tick, so they must follow
    // the player data without waiting for the bar's refresh.
    w.Frames(1);
    EXPECT_EQ(w.TextOf(kBar + "Pills/Tips/Count"), std::to_string(w.Player().TipCount()));
    EXPECT_EQ(w.TextOf(kBar + "Pills/Pieces/Count"), "2");
}

TEST(TopUIScipts, TheSignInReminderShowsUntilTodaysClaim) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    // Longer than the bar's once-a-second refresh, so at least one falls inside the wait. The same
    // holds for the other 1.1 s waits here.
    w.Seconds(1.1);
    EXPECT_TRUE(w.Shown(kBar + "SignIn/Dot"));
    ASSERT_TRUE(w.Click(kBar + "SignIn"));
    ASSERT_TRUE(w.Shown("SginPanel"));
    w.Seconds(2.1);
    ASSERT_TRUE(w.Click("SginPanel/Safe/Window/GetSingle"));
    w.Seconds(1.1);
    EXPECT_FALSE(w.Shown(kBar + "SignIn/Dot"));
    // Only the clock changes here, with no new claim and no reopened panel, so the dot can come
    // back only through the bar's own look at the date.
    SetClock(w, "2026-03-06 09:00");
    w.Seconds(1.1);
    EXPECT_TRUE(w.Shown(kBar + "SignIn/Dot")) << "a new day";
}

TEST(TopUIScipts, ButtonsOpenTheShopAndGrantVideoRewardsOnlyWhenWatched) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    ASSERT_TRUE(w.Click(kBar + "Pills/Energy"));
    EXPECT_TRUE(w.Shown("TiliShopPanel"));
    ASSERT_TRUE(w.Click(kShop + "CloseButton"));
    w.Seconds(0.4);
    struct Row {
        const char* button;
        Result result;
        int tips, pieces, energe;
        const char* says;  // what the video says it pays while it plays ("" when none shows)
    };
    // A skipped video has already shown its offer when it ends, so its text is checked although it
    // pays nothing. A failed one never shows, so its text is empty and the checks on the player
    // are left out.
    const Row rows[] = {{"Pills/Tips/Plus", Result::Filled, 2, 0, 0, "看完影片可獲得 2 個提示"},
                        {"Pills/Pieces/Plus", Result::Filled, 0, 3, 0, "看完影片可獲得 3 個碎片"},
                        {"Pills/Energy/Plus", Result::Filled, 0, 0, 20, "看完影片可獲得 20 體力"},
                        {"Pills/Tips/Plus", Result::Skipped, 0, 0, 0, "看完影片可獲得 2 個提示"},
                        {"Pills/Energy/Plus", Result::Failed, 0, 0, 0, ""}};
    // Looked up through the scene and kept for all rows. The object stays in place between videos,
    // and whether one plays is told by its being active.
    engine::GameObject* video =
        w.Runtime().GetScene().Find("Services/ServicesOverlay/SimulatedAds/FullScreen");
    ASSERT_NE(video, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        w.SetEnerge(50);
        // All rows run in one world, so tips and pieces from earlier rows stay, and only the
        // differences are compared. Energy is put back to 50 instead, which leaves room for the
        // full 20 below the limit of 100.
        const int tips = w.Player().TipCount(), pieces = w.Player().PuzzleCount();
        w.Video(r.result);
        ASSERT_TRUE(w.Click(kBar + r.button));
        w.Frames(3);
        if (*r.says) {
            ASSERT_TRUE(video->ActiveInHierarchy()) << "the video plays";
            auto* headline = video->Find("Headline")->GetComponent<engine::ui::Text>();
            EXPECT_EQ(headline->GetText(), r.says) << "from its first frames the video says what it pays";
            auto* status = video->Find("Status")->GetComponent<engine::ui::Text>();
            // Only a part of the status is looked for, as the line may hold other text around the
            // warning.
            EXPECT_NE(status->GetText().find("現在關閉就沒有獎勵"), std::string::npos)
                << "and what closing it early costs: " << status->GetText();
        }
        w.WatchOut();
        w.CloseBox();
        EXPECT_EQ(w.Player().TipCount() - tips, r.tips);
        EXPECT_EQ(w.Player().PuzzleCount() - pieces, r.pieces);
        EXPECT_EQ(w.Player().EnergeCount() - 50, r.energe);
    }
}

TEST(TopUIScipts, TheNoNetworkWarningFollowsTheBridge) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(w.Enter("LevelSelection"));
    auto* bridge = game::DorvHuTuiSDK::instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(w.Shown(kBar + "NoNetwork"));
    // The value is pushed straight into the bridge's stream, so the test covers the path from the
    // bridge to the bar and needs no real loss of network.
    bridge->OnNetworkChange.OnNext(false);
    w.Frames(1);
    EXPECT_TRUE(w.Shown(kBar + "NoNetwork"));
    bridge->OnNetworkChange.OnNext(true);
    w.Frames(1);
    EXPECT_FALSE(w.Shown(kBar + "NoNetwork"));
}

}  // namespace
