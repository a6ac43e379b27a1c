// The level finished panel over a really completed level of the real content: the pass
// panel's rewards (free first double, later ones by video, a skipped video), the choice
// of the next-level panel by the next level's state and the player's energy, and each
// way on (next level paying its own cost, by video, unlock by pieces or video, home).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/level_ui/level_finished_panel_script.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "tests/game/menus/menu_world.h"

namespace {

using game::GameEnum;
using menus_test::MenuWorld;
using Panel = game::LevelFinishedPanelScript::PanelTypeLocal;
using Result = MenuWorld::Result;

// Common prefix of the panel's objects; the tests append paths such as Pass/DoubleButton to it.
const std::string kRoot = "LevelFinishedPanel/Safe/Stage/";

// Returns null when the panel's object isn't in the interface, so callers assert on it first. It
// looks the panel up anew on each call, which matters after a change of scene.
game::LevelFinishedPanelScript* FinishedPanel() {
    engine::GameObject* o = MenuWorld::Ui("LevelFinishedPanel");
    return o ? o->GetComponent<game::LevelFinishedPanelScript>() : nullptr;
}

// Takes the level number from 1, while LevelAt counts from 0. The chapter's list is loaded first
// so that the lookup has something to find.
std::shared_ptr<game::LevelSceneInfo> Level(GameEnum::KestType kest, int number) {
    auto* catalogue = game::LevelSceneManager::Instance();
    catalogue->LoadLevelSceneInfoList(kest);
    return catalogue->LevelAt(kest, number - 1);
}

// Gives an empty name when there is no current scene, so a waiting condition can call it in the
// middle of a scene change.
std::string CurrentScene() {
    auto s = game::SceneManagementSystem::CurrentScene();
    return s ? s->Name() : "";
}

::testing::AssertionResult Play(MenuWorld& w, const std::shared_ptr<game::LevelSceneInfo>& level) {
    // The level is unlocked and the energy filled before entering, so neither a lock nor the cost
    // stops the setup. Callers that need a certain energy must set it after this.
    level->LevelUnlock();
    w.SetEnerge(100);
    if (!game::LevelSession::Current().Enter(*level).Entered())
        return ::testing::AssertionFailure() << "not entered";
    // All three conditions are needed: the map, its interface, and this very level as the current
    // scene. The scene is compared by pointer, so the catalogue has to keep handing out the same
    // object.
    if (!w.RunUntil([&] {
            return game::LevelPrefabAsset::Instance() && MenuWorld::Ui("LevelUI") &&
                   game::SceneManagementSystem::CurrentScene().get() == level.get();
        }))
        return ::testing::AssertionFailure() << "the level never showed";
    w.Seconds(1.5);
    return ::testing::AssertionSuccess();
}

// Enters a level through the catalogue's start path (after a visit to the next one when
// `nextPlayed`), completes it as its last find does, and waits for the pass panel.
::testing::AssertionResult CompleteLevel(MenuWorld& w, GameEnum::KestType kest, int number,
                                         bool nextPlayed = false) {
    auto level = Level(kest, number);
    if (!level) return ::testing::AssertionFailure() << "no level " << number;
    // Visiting the next level first makes it a played one, which costs 5 instead of 20. It happens
    // before the level under test, so that the latter is the current scene at the end.
    if (nextPlayed) {
        auto played = Play(w, Level(kest, number + 1));
        if (!played) return played;
        Level(kest, number + 1)->ExitLevel();
        // Leaving takes time, so the selection has to be reached before the other level is
        // entered.
        w.RunUntil([] { return CurrentScene() == "LevelSelection"; });
        w.Seconds(1);
    }
    auto entered = Play(w, level);
    if (!entered) return entered;
    auto* root = MenuWorld::Ui("LevelUI")->GetComponent<game::LevelUiRootScript>();
    if (!root) return ::testing::AssertionFailure() << "no level interface";
    root->clickYijianTongguanTest();
    // The double button marks the pass panel as ready; the single button comes later and can't
    // serve for this.
    if (!w.RunUntil([&] { return w.Shown(kRoot + "Pass/DoubleButton"); }, 600))
        return ::testing::AssertionFailure() << "the pass panel never showed";
    w.Seconds(0.5);
    return ::testing::AssertionSuccess();
}

struct FinishCase {
    const char* name;
    GameEnum::KestType kest;
    int number;                             // the level completed
    bool nextPlayed;                        // the next level has been visited before
    // May be empty. It runs after completion because entering the level resets the energy to 100
    // and then charges for it.
    std::function<void(MenuWorld&)> setUp;  // after completion, before the pass panel's choice
    bool takeDouble;
    // Empty together with takeDouble means the double reward is expected to be free.
    std::optional<Result> doubleVideo;  // the double reward goes through a video
    std::optional<Panel> panel;         // the next-level panel shown (none: the pass panel stays)
    int tipsGained;
};

// Setting the free-double key to 1 marks the free one as used, so the double then depends on the
// video. The energy rows sit on the limits: 19 is one short of a new level's 20 and 20 is just
// enough, while 5 suffices for a played level. Completing KestU 5 leads to level 6, which is
// locked and needs pieces.
const FinishCase kFinishCases[] = {
    {"first double reward is free", GameEnum::KestType::KestE, 1, false, nullptr, true, std::nullopt,
     Panel::体力充足, 4},
    {"later double reward by a watched video", GameEnum::KestType::KestE, 1, false,
     [](MenuWorld& w) { w.Prefs().SetInt(game::LevelFinishedPanelScript::kFreeDoubleKey, 1); }, true,
     Result::Filled, Panel::体力充足, 4},
    {"skipped video grants nothing and the pass panel stays", GameEnum::KestType::KestE, 1, false,
     [](MenuWorld& w) { w.Prefs().SetInt(game::LevelFinishedPanelScript::kFreeDoubleKey, 1); }, true,
     Result::Skipped, std::nullopt, 0},
    {"failed video grants nothing and the pass panel stays", GameEnum::KestType::KestE, 1, false,
     [](MenuWorld& w) { w.Prefs().SetInt(game::LevelFinishedPanelScript::kFreeDoubleKey, 1); }, true,
     Result::Failed, std::nullopt, 0},
    {"single way on gives nothing", GameEnum::KestType::KestE, 1, false, nullptr, false, std::nullopt,
     Panel::体力充足, 0},
    {"19 energy for a new level: the video panel", GameEnum::KestType::KestE, 1, false,
     [](MenuWorld& w) { w.SetEnerge(19); }, false, std::nullopt, Panel::体力不足, 0},
    {"20 energy for a new level: the energy panel", GameEnum::KestType::KestE, 1, false,
     [](MenuWorld& w) { w.SetEnerge(20); }, false, std::nullopt, Panel::体力充足, 0},
    {"5 energy for a level played before: the energy panel", GameEnum::KestType::KestE, 1, true,
     [](MenuWorld& w) { w.SetEnerge(5); }, false, std::nullopt, Panel::体力充足, 0},
    {"next level past the threshold is locked: pieces needed", GameEnum::KestType::KestU, 5, false, nullptr,
     false, std::nullopt, Panel::需要拼图, 0},
    {"last level of a chapter", GameEnum::KestType::KestU, 8, false, nullptr, false, std::nullopt,
     Panel::最后一关, 0},
};

TEST(LevelFinishedPanel, TheRewardAndTheNextPanelFollowTheLevelAndTheEnergy) {
    for (const auto& c : kFinishCases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(CompleteLevel(w, c.kest, c.number, c.nextPlayed));
        auto* panel = FinishedPanel();
        ASSERT_NE(panel, nullptr);
        if (c.setUp) c.setUp(w);
        // Taken after the setup and before the choice, so the difference below is only what the
        // choice itself gave.
        const int tips = w.Player().TipCount();
        EXPECT_FALSE(w.Shown(kRoot + "Pass/SingleButton")) << "the plain way on waits";
        for (const char* next : {"EnoughPower", "NoPower", "NoPic", "NoLevel"})
            EXPECT_FALSE(w.Shown(kRoot + next)) << next << " waits for the pass panel's choice";
        if (c.takeDouble) {
            // The video's outcome has to be arranged before the click that starts it; WatchOut
            // then lets it run to its end.
            if (c.doubleVideo) w.Video(*c.doubleVideo);
            ASSERT_TRUE(w.Click(kRoot + "Pass/DoubleButton"));
            if (c.doubleVideo) w.WatchOut();
        } else {
            // The single button appears only after a delay, so a click straight away would find it
            // hidden.
            w.Seconds(2.1);
            ASSERT_TRUE(w.Click(kRoot + "Pass/SingleButton"));
        }
        w.Seconds(0.5);
        // No next-level panel opens while the question is up, so it must be closed before the
        // panel is checked.
        if (c.number == 8) {  // an eighth level asks about the new chapter first
            EXPECT_EQ(w.BoxShows(), "/新章節已解鎖，前往試玩？");
            w.CloseBox();
            w.Seconds(0.5);
        }
        // Both sides are optional, so one comparison covers a given panel as well as none, when
        // the pass panel stays.
        EXPECT_EQ(panel->Shown(), c.panel);
        EXPECT_EQ(w.Player().TipCount() - tips, c.tipsGained);
        ASSERT_NE(panel->info(), nullptr);
        // Choosing a panel must not change the scene, whichever panel it is.
        EXPECT_EQ(CurrentScene(), panel->info()->Name()) << "still over the level";
    }
}

// The ways on from each next-level panel.
struct WayCase {
    const char* name;
    GameEnum::KestType kest;
    int number;
    bool nextPlayed;
    // Amounts in hand when the choice is made, set after the level is completed.
    int energy, pieces;
    std::function<void(MenuWorld&)> act;
    std::string scene;  // where the player is afterwards
    int energyAfter, piecesAfter;
    std::optional<Panel> panelAfter;  // when still on the panel
};

// Starting amounts minus what the way should cost give the amounts afterwards: 20 - 20 = 0 for a
// new level, 30 - 5 = 25 for a played one, and 19 stays 19 when a video pays. Unlocking doesn't
// enter the level: the scene stays and the panel is chosen again from the energy, so 100 leads to
// the energy panel.
const WayCase kWayCases[] = {
    {"continue pays a new level's 20", GameEnum::KestType::KestE, 1, false, 20, 0,
     [](MenuWorld& w) { ASSERT_TRUE(w.Click(kRoot + "EnoughPower/ContinueButton")); }, "Level_KestE_02", 0, 0,
     std::nullopt},
    {"continue pays a played level's 5, not 20", GameEnum::KestType::KestE, 1, true, 30, 0,
     [](MenuWorld& w) { ASSERT_TRUE(w.Click(kRoot + "EnoughPower/ContinueButton")); }, "Level_KestE_02", 25,
     0, std::nullopt},
    {"short of energy: a watched video enters free", GameEnum::KestType::KestE, 1, false, 19, 0,
     [](MenuWorld& w) {
         w.Video(Result::Filled);
         ASSERT_TRUE(w.Click(kRoot + "NoPower/ContinueButton"));
         w.WatchOut();
     },
     "Level_KestE_02", 19, 0, std::nullopt},
    {"short of energy: a skipped video stays", GameEnum::KestType::KestE, 1, false, 19, 0,
     [](MenuWorld& w) {
         w.Video(Result::Skipped);
         ASSERT_TRUE(w.Click(kRoot + "NoPower/ContinueButton"));
         w.WatchOut();
     },
     "Level_KestE_01", 19, 0, Panel::体力不足},
    {"4 pieces unlock the next level and the choice runs again", GameEnum::KestType::KestU, 5, false, 100, 4,
     [](MenuWorld& w) { ASSERT_TRUE(w.Click(kRoot + "NoPic/UsePicButton")); }, "Level_KestU_05", 100, 0,
     Panel::体力充足},
    {"3 pieces are not enough", GameEnum::KestType::KestU, 5, false, 100, 3,
     [](MenuWorld& w) {
         // The button can still be pressed with too few pieces; the refusal comes as a message,
         // and the 3 pieces are kept.
         ASSERT_TRUE(w.Click(kRoot + "NoPic/UsePicButton"));
         EXPECT_EQ(w.BoxShows(), "/碎片不足");
         w.CloseBox();
     },
     "Level_KestU_05", 100, 3, Panel::需要拼图},
    {"a watched video unlocks the next level", GameEnum::KestType::KestU, 5, false, 10, 0,
     [](MenuWorld& w) {
         // The video pays for the unlock only. The choice then runs again with 10 energy, short of
         // a new level's 20, and so lands on the video panel.
         w.Video(Result::Filled);
         ASSERT_TRUE(w.Click(kRoot + "NoPic/ContinueButton"));
         w.WatchOut();
     },
     "Level_KestU_05", 10, 0, Panel::体力不足},
    {"the last level's button leads home", GameEnum::KestType::KestU, 8, false, 100, 0,
     [](MenuWorld& w) {
         // an eighth level asks about the new chapter first; closing the question goes on
         EXPECT_EQ(w.BoxShows(), "/新章節已解鎖，前往試玩？");
         w.CloseBox();
         // This panel's button also comes in late, counted from the closing of the question.
         w.Seconds(2.1);
         ASSERT_TRUE(w.Click(kRoot + "NoLevel/BackButton"));
     },
     "Home", 100, 0, std::nullopt},
};

TEST(LevelFinishedPanel, EachWayOnChargesWhatItShould) {
    for (const auto& c : kWayCases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(CompleteLevel(w, c.kest, c.number, c.nextPlayed));
        // Set only now, because completing a level changes the energy on the way. The choice of
        // panel below depends on these amounts.
        w.SetEnerge(c.energy);
        w.SetPieces(c.pieces);
        w.Seconds(2.1);
        ASSERT_TRUE(w.Click(kRoot + "Pass/SingleButton"));
        w.Seconds(0.5);
        // An ASSERT failing inside the action returns from the action only, so the checks below
        // still run and report as well.
        c.act(w);
        // When the player is meant to stay, the condition holds at once. The time that follows
        // then gives an unwanted change of scene the chance to show up.
        w.RunUntil([&] { return CurrentScene() == c.scene; }, 900);
        w.Seconds(1.5);
        EXPECT_EQ(CurrentScene(), c.scene);
        EXPECT_EQ(w.Player().EnergeCount(), c.energyAfter);
        EXPECT_EQ(w.Player().PuzzleCount(), c.piecesAfter);
        // Three outcomes: still on a panel, in another level with the panel closed, or away from
        // the levels. The prefix test leaves Home out, as no level is shown there.
        if (c.panelAfter) {
            ASSERT_NE(FinishedPanel(), nullptr);
            EXPECT_EQ(FinishedPanel()->Shown(), c.panelAfter);
        } else if (c.scene.rfind("Level_", 0) == 0) {
            // The levels share the panel: it must not stay open over the next one.
            ASSERT_NE(FinishedPanel(), nullptr);
            EXPECT_FALSE(FinishedPanel()->IsOpen()) << "the panel is still open over " << c.scene;
        }
    }
}

// After level 2 the energy panel's back button is still hidden half a second after the choice and
// visible 2 seconds later.
TEST(LevelFinishedPanel, TheBackButtonWaitsExceptAfterTheFirstLevel) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(CompleteLevel(w, GameEnum::KestType::KestE, 2, false));
    // Enough for a new level's 20, so the choice opens the panel whose back button is checked.
    w.SetEnerge(100);
    w.Seconds(2.1);
    ASSERT_TRUE(w.Click(kRoot + "Pass/SingleButton"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.Shown(kRoot + "EnoughPower/BackButton"));
    w.Seconds(2);
    EXPECT_TRUE(w.Shown(kRoot + "EnoughPower/BackButton"));
    ASSERT_TRUE(w.Click(kRoot + "EnoughPower/BackButton"));
    w.RunUntil([&] { return CurrentScene() == "LevelSelection"; }, 900);
    EXPECT_EQ(CurrentScene(), "LevelSelection") << "back leaves the level for the selection";
}

}  // namespace

namespace {

// After the eighth level, while the third chapter has not been tried, the panel asks
// whether to go and try it: yes leads home, closing the question goes on to the panel.
TEST(LevelFinishedPanel, TheEighthLevelOffersTheNewChapterFirst) {
    // Each answer gets its own world, since the first run completes the level and changes the
    // saved state.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "closed");
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(CompleteLevel(w, GameEnum::KestType::KestE, 8));
        // The question depends on the new chapter being untried, so this is checked before relying
        // on it.
        ASSERT_EQ(w.Player().HomeLevelInfo_KT().Progress, 0);
        w.Seconds(2.1);
        ASSERT_TRUE(w.Click(kRoot + "Pass/SingleButton"));
        w.Seconds(0.6);
        EXPECT_EQ(w.BoxShows(), "/新章節已解鎖，前往試玩？");
        // Empty means that no next-level panel has been chosen yet; closing the box is what lets
        // the choice go on.
        EXPECT_EQ(FinishedPanel()->Shown(), std::nullopt) << "the question comes first";
        if (confirm) {
            // Confirming skips the next-level panel and leaves the level for the home scene.
            w.Box()->ClickInvokeBtn();
            w.RunUntil([] { return CurrentScene() == "Home"; }, 900);
            EXPECT_EQ(CurrentScene(), "Home");
        } else {
            w.CloseBox();
            w.Seconds(0.5);
            EXPECT_EQ(FinishedPanel()->Shown(), Panel::最后一关) << "the chapter's last level";
        }
    }
}

}  // namespace
