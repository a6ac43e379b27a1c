// The level catalogue and the levels' saved states, energy and texts, over the real pack.
#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "game/boot/auto_enter_game.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/levels/level_world.h"

using namespace game;
using level_test::LevelWorld;
using Kest = GameEnum::KestType;
using State = LevelSceneInfo::StateType;

namespace {

// Levels are loaded into a catalogue, which numbers and links them, and are then entered through
// LevelSession, which checks lock and energy, charges the cost and moves the saved state on. The
// numbering test uses levels made in memory by this helper, and the others use the real chapters.
// State and progress are saved under keys built from the level's name, so made levels need names
// that differ. Where a test enters a second level, it first leaves the current one and runs a
// second of frames.
std::shared_ptr<LevelSceneInfo> MadeLevel(const std::string& name, bool enable) {
    auto level = std::make_shared<LevelSceneInfo>();
    level->SetName(name);
    level->enable = enable;
    level->kestType = Kest::KestU;
    level->levelStateKey = name + "_State";
    level->levelProgressKey = name + "_Progress";
    level->defaultState = State::Lock;
    return level;
}

// The three vectors run in parallel, one element per level. A value of -1 is only the table's mark
// for none and is not compared with a level's own field.
struct NumberingCase {
    const char* name;
    std::vector<bool> enabled;       // the chapter's entries, in list order
    std::vector<int> expectedIndex;  // LevelIndex of each entry (-1: not numbered)
    std::vector<int> expectedNext;   // list position of each entry's next level (-1: none)
    int first;                       // list position of the first level (-1: none)
};
// List position and LevelIndex part ways once a level is disabled. With the middle one of three
// off, the last stays at position 2 but gets index 1, and the first links to position 2.
const NumberingCase kNumbering[] = {
    {"all enabled", {true, true, true}, {0, 1, 2}, {1, 2, -1}, 0},
    {"a disabled level in the middle is skipped", {true, false, true}, {0, -1, 1}, {2, -1, -1}, 0},
    {"a disabled first entry", {false, true, true}, {-1, 0, 1}, {-1, 2, -1}, 1},
    {"a disabled last entry", {true, true, false}, {0, 1, -1}, {1, -1, -1}, 0},
    {"nothing enabled", {false, false}, {-1, -1}, {-1, -1}, -1},
};

TEST(Catalogue, NumbersAndLinksOnlyTheEnabledLevels) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    int row = 0;
    for (const auto& c : kNumbering) {
        SCOPED_TRACE(c.name);
        ++row;  // every row saves under keys of its own
        auto catalogue = std::make_shared<LevelSceneManager>();
        std::vector<std::shared_ptr<LevelSceneInfo>> list;
        for (size_t i = 0; i < c.enabled.size(); ++i)
            list.push_back(
                MadeLevel("Numbering" + std::to_string(row) + "_" + std::to_string(i), c.enabled[i]));
        // The list has to be in place before loading, since loading does the numbering and
        // linking. The shared pointers let the test look at the same level objects afterwards.
        catalogue->infoList_KU = list;
        catalogue->LoadLevelSceneInfoList(Kest::KestU);
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            // A disabled level is left uninitialised, so its index means nothing and is checked
            // only for enabled ones.
            EXPECT_EQ(list[i]->IsInitialized(), c.expectedIndex[i] >= 0);
            if (c.expectedIndex[i] >= 0) {
                EXPECT_EQ(list[i]->LevelIndex, c.expectedIndex[i]);
            }
            const auto expectedNext =
                c.expectedNext[i] >= 0 ? list[static_cast<size_t>(c.expectedNext[i])] : nullptr;
            EXPECT_EQ(list[i]->nextLevelScene, expectedNext);
            EXPECT_NE(list[i]->nextLevelScene, list[i]) << "no level links to itself";
        }
        EXPECT_EQ(catalogue->FirstLevel(Kest::KestU),
                  c.first >= 0 ? list[static_cast<size_t>(c.first)] : nullptr);
        // The total counts disabled entries too: three entries with one disabled still give 3.
        EXPECT_EQ(catalogue->getLevelTotalCount(Kest::KestU), static_cast<int>(list.size()));
        // Finishing the level before a disabled one unlocks the next enabled level.
        if (c.first >= 0 && list[static_cast<size_t>(c.first)]->nextLevelScene) {
            auto next = list[static_cast<size_t>(c.first)]->nextLevelScene;
            EXPECT_TRUE(next->IsInitialized());
            // Made levels start locked and their keys are new in each row, so this first unlock
            // has to succeed.
            EXPECT_TRUE(next->LevelUnlock());
            EXPECT_EQ(next->State(), State::Unlock);
        }
    }
}

TEST(Catalogue, TheRealChaptersInPlayOrder) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    auto& catalogue = world.Catalogue();
    EXPECT_EQ(catalogue.getLevelTotalCount(Kest::KestE), 8);
    EXPECT_EQ(catalogue.getLevelTotalCount(Kest::KestU), 8);
    EXPECT_EQ(catalogue.getLevelTotalCount(Kest::KestT), 8);
    EXPECT_EQ(catalogue.getLevelTotalCount(7), 0);
    catalogue.LoadLevelSceneInfoList(7);
    // An unknown chapter leaves no current list at all, not an empty one, so callers must test for
    // null before reading it.
    EXPECT_EQ(catalogue.sceneInfos(), nullptr) << "a chapter value outside the three";
    for (auto kest : {Kest::KestT, Kest::KestU, Kest::KestE}) {
        catalogue.LoadLevelSceneInfoList(kest);
        ASSERT_NE(catalogue.sceneInfos(), nullptr);
        // This refers to the list of the chapter just loaded, and the next load selects another
        // one.
        const auto& list = *catalogue.sceneInfos();
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->LevelIndex, static_cast<int>(i));
            EXPECT_EQ(list[i]->kestType, kest);
            // Holds only for a new save: the first level of each chapter is open and the rest are
            // locked.
            EXPECT_EQ(list[i]->State(), i == 0 ? State::Unlock : State::Lock) << list[i]->Name();
        }
        EXPECT_EQ(list.back()->nextLevelScene, nullptr);
        // The search finds nothing in an empty name or one made of spaces, so either would fail.
        EXPECT_NE(list.front()->GetLevelName().find_first_not_of(' '), std::string::npos);
    }
}

TEST(Catalogue, EntryCompletionAndResetWithTheRealSaveStore) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    auto first = world.Level(Kest::KestE, 1);
    auto second = world.Level(Kest::KestE, 2);
    // The cost follows the saved state: 20 before the first entry, 5 once the level is Doing.
    EXPECT_EQ(first->getCostEnerge(), 20);
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    EXPECT_EQ(first->State(), State::Doing);
    EXPECT_EQ(first->getCostEnerge(), 5);
    // Entering saves the level's index for the selection to scroll to. The default of -1 tells a
    // missing key from a saved 0.
    EXPECT_EQ(engine::Preferences::Current().GetInt(LevelSceneInfo::ScrollKey(Kest::KestE), -1), 0);
    EXPECT_EQ(first->LevelQuestions.size(), first->MlsIdList_Question.size());
    EXPECT_EQ(first->gameTipString.size(), first->gameTips.size()) << "KestE levels load their tips";
    first->UpdateProgress();
    EXPECT_EQ(first->Progress(), 1);
    // Completing opens the next level, which the selection then scrolls to.
    first->LevelComplete();
    // The test unlocks the next level itself, in a call separate from completion.
    first->nextLevelScene->LevelUnlock();
    EXPECT_EQ(first->State(), State::Complete);
    EXPECT_EQ(second->State(), State::Unlock);
    EXPECT_FALSE(StatsManager::FirstEnterGame());
    // The scroll position has moved from 0 to 1, the index of the level just unlocked.
    EXPECT_EQ(engine::Preferences::Current().GetInt(LevelSceneInfo::ScrollKey(Kest::KestE), -1), 1);
    EXPECT_FALSE(second->LevelUnlock()) << "unlocking twice is refused";
    // Playing a completed level again keeps it complete and starts at the first stage.
    first->ExitLevel();
    world.Seconds(1.0);
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    // Entering again does not take a completed level back to Doing, though progress returns from 1
    // to 0.
    EXPECT_EQ(first->State(), State::Complete);
    EXPECT_EQ(first->Progress(), 0);
    first->ResetLevelData(false);
    EXPECT_EQ(first->Progress(), 0);
}

TEST(Catalogue, ARefusedEntryChangesNothingAndCostsNothing) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    auto first = world.Level(Kest::KestE, 1);
    const int energy = world.Player().EnergeCount();
    // The number only identifies this lock, and removing it needs the same one. While it is held,
    // the session cannot bring in a new scene.
    SceneManagementSystem::AddInstantiateLock(42);
    const auto result = LevelSession::Current().Enter(*first);
    // Lifted before anything is checked, so the lock is gone whatever the checks find.
    SceneManagementSystem::RemoveInstantiateLock(42);
    EXPECT_EQ(result.kind, LevelStartResult::Kind::Refused);
    EXPECT_EQ(result.charged, 0);
    // A refusal leaves the energy as it was, just as the result reports a charge of 0.
    EXPECT_EQ(world.Player().EnergeCount(), energy);
    EXPECT_EQ(first->State(), State::Unlock) << "no Doing for a level that was not entered";
    EXPECT_TRUE(first->LevelQuestions.empty()) << "nothing of the entry ran";
}

// Energy over the host clock: what entering costs, what a short player is told, and what
// the clock gives back.
struct EnergyCase {
    const char* name;
    int energy;         // set before
    bool playedBefore;  // the level is Doing
    std::int64_t wait;  // host-clock seconds between setting the energy and entering
    LevelStartResult::Kind kind;
    int after;
};
// In the 90-second row 19 points become 20, which pays for the entry and leaves 0. At 89 seconds
// the player still has 19 and is refused.
const EnergyCase kEnergy[] = {
    {"a new level costs 20", 100, false, 0, LevelStartResult::Kind::Entered, 80},
    {"a level played before costs 5", 100, true, 0, LevelStartResult::Kind::Entered, 95},
    {"exactly the cost leaves nothing", 20, false, 0, LevelStartResult::Kind::Entered, 0},
    {"one short of a new level is refused", 19, false, 0, LevelStartResult::Kind::ShortOfEnergy, 19},
    {"one short of a replay is refused", 4, true, 0, LevelStartResult::Kind::ShortOfEnergy, 4},
    {"the clock refills one point per 90 s", 19, false, 90, LevelStartResult::Kind::Entered, 0},
    {"89 s are not yet a point", 19, false, 89, LevelStartResult::Kind::ShortOfEnergy, 19},
};

TEST(Catalogue, EnergyIsCheckedAndChargedOnEntry) {
    for (const auto& c : kEnergy) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so neither the level's state nor the energy comes from the row
        // before.
        LevelWorld world;
        ASSERT_TRUE(world.Ready()) << world.BootError();
        auto level = world.Level(Kest::KestE, 1);
        // The Doing state is reached by really entering and leaving the level. That entry costs
        // energy too, so the row's amount is set only afterwards.
        if (c.playedBefore) {
            ASSERT_TRUE(LevelSession::Current().Enter(*level).Entered());
            level->ExitLevel();
            world.Seconds(1.0);
            ASSERT_EQ(level->State(), State::Doing);
        }
        auto& player = world.Player();
        // AddEnerge takes a difference, which may be negative: going from 80 to 4 adds -76.
        player.AddEnerge(c.energy - player.EnergeCount());
        // The clock moves on after the energy is set, so the wait counts from that amount.
        world.clock.now += c.wait;
        const auto result = LevelSession::Current().Enter(*level);
        EXPECT_EQ(result.kind, c.kind) << Name(result.kind) << " " << result.reason;
        // For refused rows this is the amount before entry, which shows that a failed attempt is
        // free.
        EXPECT_EQ(player.EnergeCount(), c.after);
        if (c.kind == LevelStartResult::Kind::ShortOfEnergy) {
            EXPECT_EQ(result.reason, "體力不足");
        }
    }
}

TEST(Catalogue, ALockedLevelIsRefusedWithTheReason) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    const int energy = world.Player().EnergeCount();
    const auto result = LevelSession::Current().Enter(*world.Level(Kest::KestE, 2));
    // A locked level has a result kind of its own, apart from lack of energy, and nothing is
    // charged.
    EXPECT_EQ(result.kind, LevelStartResult::Kind::Locked);
    EXPECT_EQ(result.reason, "關卡未解鎖");
    EXPECT_EQ(world.Player().EnergeCount(), energy);
}

TEST(Catalogue, LevelTexts) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    // A KestU level loads no tips.
    world.Catalogue().LoadLevelSceneInfoList(Kest::KestU);
    auto u = world.Catalogue().FirstLevel(Kest::KestU);
    ASSERT_TRUE(LevelSession::Current().Enter(*u).Entered());
    world.Seconds(1.0);
    EXPECT_TRUE(u->gameTipString.empty());
    // A level without tips gives an empty string, not the failure text that an unknown text id
    // gives below.
    EXPECT_EQ(u->getTipsContent(), "");
    EXPECT_EQ(u->LevelQuestions.size(), u->MlsIdList_Question.size());
    // The lookup answers an unknown id with this fixed text and does not fail, so callers can
    // compare against it, as the last check of this test does.
    EXPECT_EQ(u->GetLevelStringWithKestType(1999999), "取值失败");
    // In KestE 1 the tip follows the first point of the stage not yet found.
    u->ExitLevel();
    world.Seconds(1.0);
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    auto e = world.Level(Kest::KestE, 1);
    // Guards the indexing below, which would read past the end of an empty list.
    ASSERT_GE(e->gameTipString.size(), 1u);
    EXPECT_EQ(e->getTipsContent(), e->gameTipString[0].TipTex[0]);
    world.TapPoint("crowbar");
    world.Seconds(1.0);
    // The crowbar is the stage's first point. Once it is found the tip moves from entry 0 to entry
    // 1 with no further call by the test.
    EXPECT_EQ(e->getTipsContent(), e->gameTipString[0].TipTex[1]);
    ASSERT_GE(e->gameStartTalkStrings.size(), 1u);
    EXPECT_FALSE(e->gameStartTalkStrings[0].characterName.empty());
    EXPECT_NE(e->gameStartTalkStrings[0].talkContent, "取值失败");
}

TEST(AutoEnterGame, EntersTheFirstLevelTheSelectionOrNothing) {
    struct Case {
        const char* name;
        bool firstEnter, unlockPanel;
        AutoEnterGame::Outcome outcome;
    };
    const Case cases[] = {
        {"a new player goes straight into the first level", true, false, AutoEnterGame::Outcome::FirstLevel},
        {"a returning player lands in the selection", false, false, AutoEnterGame::Outcome::LevelSelection},
        {"a player with the chapters open stays", false, true, AutoEnterGame::Outcome::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        ASSERT_TRUE(world.Ready()) << world.BootError();
        // Both flags are set after start-up has reached the home screen, so they affect only the
        // call under test.
        StatsManager::firstEnterGame().SetValue(c.firstEnter, true);
        StatsManager::unlockGamePanel().SetValue(c.unlockPanel, true);
        // Drops the messages of start-up, so the count below covers only what EnterStartPanel
        // sends.
        world.Game().ClearMessages();
        EXPECT_EQ(AutoEnterGame::EnterStartPanel(), c.outcome);
        // Read with no frame in between: the current scene has to change within the call itself.
        auto current = SceneManagementSystem::CurrentScene();
        if (c.outcome == AutoEnterGame::Outcome::FirstLevel) {
            EXPECT_EQ(current, world.Catalogue().FirstLevel(Kest::KestE));
        }
        if (c.outcome == AutoEnterGame::Outcome::LevelSelection) {
            EXPECT_EQ(current->Name(), GameManager::Main()->levelSelectionScene);
            // Exactly one loading message, so the selection is opened once, and for the KestE
            // chapter.
            EXPECT_EQ(world.Game().Count("Loading false 0 'KestEk'"), 1);
        }
        if (c.outcome == AutoEnterGame::Outcome::Nothing) {
            EXPECT_EQ(current->Name(), GameManager::Main()->homeScene);
        }
    }
}

}  // namespace
