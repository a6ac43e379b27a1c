// The level selection over the real chapters: the strip's cards (one per level and the
// closing card), the current card by the strip's position, the costs and the start
// button's paths (enough energy, short of it with a video, a locked level), the special
// unlock past a chapter's threshold, the level the strip opens at, and a level whose
// map is missing from the content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/menus/level_cell_script.h"
#include "game/menus/level_selection_panel_script.h"
#include "tests/game/menus/menu_world.h"

namespace {

using game::GameEnum;
using menus_test::MenuWorld;
using Result = MenuWorld::Result;

const std::string kInfo = "LevelSelectionScreen/Safe/Content/Info/";
const std::string kStart = kInfo + "LevelUnlock/StartButton";

std::shared_ptr<game::LevelSceneInfo> Level(GameEnum::KestType kest, int number) {
    return game::LevelSceneManager::Instance()->LevelAt(kest, number - 1);
}

std::string CurrentScene() {
    auto s = game::SceneManagementSystem::CurrentScene();
    return s ? s->Name() : "";
}

game::LevelSelectionPanelScript* Panel() {
    auto* o = MenuWorld::Ui("LevelSelectionScreen");
    return o ? o->GetComponent<game::LevelSelectionPanelScript>() : nullptr;
}

engine::ui::RecyclingListView& Strip() {
    return *Panel()->scroller->scroller.Get();
}

// The level of the current card (empty: the closing card or none).
std::string Current() {
    const auto& info = Panel()->currentSceneInfo();
    return info && info->sceneInfo ? info->sceneInfo->Name() : "";
}

// Opens the chapter's selection as its home card does.
::testing::AssertionResult OpenChapter(MenuWorld& w, GameEnum::KestType kest) {
    game::LevelSceneManager::Instance()->LoadLevelSceneInfoList(kest);
    if (!w.Enter("LevelSelection")) return ::testing::AssertionFailure() << "no selection";
    if (!Panel() || !Panel()->scroller || !Panel()->scroller->scroller)
        return ::testing::AssertionFailure() << "no strip";
    return ::testing::AssertionSuccess();
}

void ScrollTo(MenuWorld& w, float position) {
    Strip().SetScrollPosition(position);
    w.Frames(2);
}

TEST(LevelSelection, TheStripHasACardPerLevelAndTheClosingCard) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
    EXPECT_EQ(Panel()->scroller->Count(), 9) << "8 levels and the closing card";
    EXPECT_EQ(Strip().ItemCount(), 9);
    EXPECT_LT(Strip().PoolSize(), 9) << "cards are recycled, not one per level";
    ScrollTo(w, 8);
    ASSERT_NE(Panel()->currentSceneInfo(), nullptr);
    EXPECT_EQ(Panel()->currentSceneInfo()->sceneInfo, nullptr) << "the closing card is current";
    EXPECT_FALSE(w.Shown(kInfo + "Number"));
    EXPECT_FALSE(w.Shown(kInfo + "CostTag"));
    EXPECT_FALSE(w.Shown(kInfo + "LevelUnlock"));
    EXPECT_FALSE(w.Shown(kInfo + "LevelLock"));
    EXPECT_FALSE(w.TextOf(kInfo + "Title").empty()) << "the closing card has its title";
}

TEST(LevelSelection, TheCardNearestTheCentreIsCurrent) {
    struct Case {
        float position;
        const char* current;
    };
    // Cards sit 0.64 of the strip apart: a card is current while within 0.1 of the
    // centre, i.e. within about 0.15 of its own position; between bands the last one stays.
    const Case cases[] = {
        {0.f, "Level_KestE_01"},  {1.f, "Level_KestE_02"},  {1.12f, "Level_KestE_02"},
        {1.4f, "Level_KestE_02"}, {1.9f, "Level_KestE_03"}, {7.f, "Level_KestE_08"},
        {4.f, "Level_KestE_05"},
    };
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
    for (const auto& c : cases) {
        ScrollTo(w, c.position);
        EXPECT_EQ(Current(), c.current) << "at " << c.position;
    }
    ScrollTo(w, 2);
    EXPECT_EQ(w.TextOf(kInfo + "Number/NowIndex"), "第3關");
    // The cards' scroll animation is held at their place: full size in the middle,
    // smaller beside it.
    std::map<int, float> scale;
    for (engine::ui::ListCell* cell : Strip().Cells())
        if (cell->gameObject().ActiveSelf())
            scale[cell->DataIndex()] = cell->gameObject().Find("Card")->LocalScale().x;
    ASSERT_TRUE(scale.count(2) && scale.count(3));
    EXPECT_NEAR(scale[2], 1.f, 0.01f);
    EXPECT_LT(scale[3], 0.9f);
    EXPECT_EQ(w.TextOf(kInfo + "Title"), Level(GameEnum::KestType::KestE, 3)->GetLevelName());
}

TEST(LevelSelection, DraggingTheStripMovesItWithInertiaAndSettlesOnACard) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
    ScrollTo(w, 0);
    engine::PointerEventData e;
    e.position = {500, 600};
    Strip().OnInitializePotentialDrag(e);
    Strip().OnBeginDrag(e);
    for (int i = 1; i <= 6; ++i) {
        e.position = {500.f - 40.f * i, 600};
        Strip().OnDrag(e);
        w.Frames(1);
    }
    Strip().OnEndDrag(e);
    const float released = Strip().ScrollPosition();
    w.Seconds(2);
    const float settled = Strip().ScrollPosition();
    EXPECT_GT(settled, released) << "the strip keeps moving after the release";
    EXPECT_NEAR(settled, std::round(settled), 0.01f) << "and settles on a card";
    EXPECT_EQ(Current(), "Level_KestE_0" + std::to_string(static_cast<int>(std::round(settled)) + 1));
}

struct StartCase {
    const char* name;
    int number;   // KestE level shown
    bool played;  // visited before
    int energy;
    std::optional<Result> video;  // the video offered when short
    std::string cost;             // what the panel shows
    bool badge;                   // the video badge on the start button
    bool entered;                 // the start button leads into the level
    int energyAfter;
    std::string box;  // the message box
};

const StartCase kStartCases[] = {
    {"exactly the cost enters and leaves 0", 1, false, 20, std::nullopt, "-20", false, true, 0, ""},
    {"a played level costs 5", 1, true, 5, std::nullopt, "-5", false, true, 0, ""},
    {"one short: a watched video enters free", 1, false, 19, Result::Filled, "-20", true, true, 19, ""},
    {"one short: a skipped video stays", 1, false, 19, Result::Skipped, "-20", true, false, 19, ""},
    {"a locked level is refused", 3, false, 100, std::nullopt, "-20", false, false, 100, "提示/關卡未解鎖"},
};

TEST(LevelSelection, StartChargesTheLevelsCostOrOffersAVideo) {
    for (const auto& c : kStartCases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        game::LevelSceneManager::Instance()->LoadLevelSceneInfoList(GameEnum::KestType::KestE);
        if (c.played) {
            ASSERT_TRUE(Level(GameEnum::KestType::KestE, c.number)->EnterLevel());
            w.RunUntil([] { return game::LevelPrefabAsset::Instance() != nullptr; });
            w.Seconds(1);
        }
        ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
        w.SetEnerge(c.energy);
        ScrollTo(w, static_cast<float>(c.number - 1));
        ASSERT_EQ(Current(), Level(GameEnum::KestType::KestE, c.number)->Name());
        EXPECT_EQ(w.TextOf(kInfo + "CostTag/Cost"), c.cost);
        EXPECT_EQ(w.Shown(kStart + "/AdIcon"), c.badge);
        if (c.video) w.Video(*c.video);
        ASSERT_TRUE(w.Click(kStart));
        EXPECT_EQ(w.BoxShows(), c.box);
        if (c.video) w.WatchOut();
        const auto level = Level(GameEnum::KestType::KestE, c.number);
        w.RunUntil([&] { return game::LevelPrefabAsset::Instance() != nullptr; }, c.entered ? 900 : 120);
        w.Seconds(1);
        const bool inLevel = game::LevelPrefabAsset::Instance() != nullptr;
        EXPECT_EQ(inLevel, c.entered);
        if (c.entered)
            EXPECT_EQ(CurrentScene(), level->Name());
        else
            EXPECT_TRUE(w.Shown("LevelSelectionScreen")) << "the selection stays";
        EXPECT_EQ(w.Player().EnergeCount(), c.energyAfter);
    }
}

// A card tells its level's state: a padlock on a locked level, the solved stamp on a
// finished one, neither on a level that is open. The start button of a locked level looks
// shut, and pressed it still refuses with the notice.
TEST(LevelSelection, ACardShowsALockOrTheSolvedMarkByItsLevelsState) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    game::LevelSceneManager::Instance()->LoadLevelSceneInfoList(GameEnum::KestType::KestE);
    Level(GameEnum::KestType::KestE, 1)->LevelComplete();
    Level(GameEnum::KestType::KestE, 3)->LevelUnlock();
    ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
    const struct {
        int number;
        const char* state;
        bool lock, done;
    } rows[] = {
        {1, "Complete", false, true},
        {2, "Lock", true, false},
        {3, "Unlock", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        ScrollTo(w, static_cast<float>(r.number - 1));
        const auto level = Level(GameEnum::KestType::KestE, r.number);
        ASSERT_EQ(Name(level->State()), r.state);
        game::LevelCellScript* card = nullptr;
        for (engine::ui::ListCell* cell : Strip().Cells())
            if (auto* c = dynamic_cast<game::LevelCellScript*>(cell);
                c && c->gameObject().ActiveSelf() && c->currentInfo() && c->currentInfo()->sceneInfo == level)
                card = c;
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->lockMark && card->doneMark) << "the card template has both marks";
        EXPECT_EQ(card->lockMark->ActiveInHierarchy(), r.lock);
        EXPECT_EQ(card->doneMark->ActiveInHierarchy(), r.done);
        EXPECT_EQ(w.Shown(kStart + "/Locked"), r.lock) << "the start button looks shut exactly when locked";
        EXPECT_TRUE(w.Shown(kStart)) << "below the special unlock, the start button stays";
    }
    ScrollTo(w, 1);
    ASSERT_TRUE(w.Click(kStart));
    EXPECT_EQ(w.BoxShows(), "提示/關卡未解鎖") << "the shut-looking button still answers with the refusal";
    EXPECT_EQ(CurrentScene(), "LevelSelection");
}

// The shipped content with one level's map taken out, as a pack whose map file was lost.
class PackWithoutMap {
  public:
    explicit PackWithoutMap(const std::string& map) {
        std::filesystem::copy(
            menus_test::SourceDir() + "/content", pack_.Root(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        removed_ = std::filesystem::remove(std::filesystem::path(pack_.Root()) / "templates/levels" /
                                           (map + ".json"));
    }
    bool Removed() const { return removed_; }
    const std::string& Root() const { return pack_.Root(); }

  private:
    test_support::TempPack pack_;
    bool removed_ = false;
};

TEST(LevelSelection, ALevelWhoseMapIsMissingIsRefusedAndChargesNothing) {
    PackWithoutMap pack("LevelMap_KestE_01");
    ASSERT_TRUE(pack.Removed());
    MenuWorld w(menus_test::At("2026-03-05 10:00"), 0, 0, pack.Root());
    ASSERT_TRUE(w.Booted());
    ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
    w.SetEnerge(100);
    ScrollTo(w, 0.f);
    ASSERT_EQ(Current(), "Level_KestE_01");
    const auto level = Level(GameEnum::KestType::KestE, 1);
    EXPECT_EQ(game::LevelSession::MissingTemplates(*level), std::vector<std::string>{"LevelMap_KestE_01"});

    ASSERT_TRUE(w.Click(kStart));
    EXPECT_EQ(w.BoxShows(), "提示/找不到這一關的地圖，無法進入");
    w.Seconds(2);
    EXPECT_EQ(CurrentScene(), "LevelSelection") << "the player stays in the selection";
    EXPECT_EQ(game::LevelPrefabAsset::Instance(), nullptr);
    EXPECT_EQ(w.Player().EnergeCount(), 100) << "nothing is charged";
    EXPECT_EQ(level->State(), game::LevelSceneInfo::StateType::Unlock) << "the level is not marked as played";

    // Every other way in is refused the same way: the finished panel's way on, paid or
    // after a video, and the selection's video entry.
    for (const auto way : {game::LevelEntry::WayOn(false), game::LevelEntry::WayOn(true),
                           game::LevelEntry::AfterSelectionVideo()}) {
        const auto result = game::LevelSession::Current().Enter(*level, way);
        EXPECT_EQ(result.kind, game::LevelStartResult::Kind::MissingContent);
        EXPECT_EQ(result.charged, 0);
    }
    EXPECT_EQ(w.Player().EnergeCount(), 100);
}

struct UnlockCase {
    const char* name;
    int pieces;
    bool byVideo;
    std::optional<Result> video;
    bool unlocked;
    int piecesAfter;
    std::string box;
};

const UnlockCase kUnlockCases[] = {
    {"exactly 4 pieces unlock", 4, false, std::nullopt, true, 0, ""},
    {"3 pieces are not enough", 3, false, std::nullopt, false, 3, "提示/拼圖數量不足"},
    {"a watched video unlocks", 0, true, Result::Filled, true, 0, ""},
    {"a skipped video does not", 0, true, Result::Skipped, false, 0, ""},
};

TEST(LevelSelection, PastTheThresholdALockedLevelIsUnlockedByPiecesOrVideo) {
    for (const auto& c : kUnlockCases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestU));
        // KestU asks for the special unlock from its fifth level on.
        ScrollTo(w, 3);
        EXPECT_TRUE(w.Shown(kStart)) << "below the threshold a locked level shows the start button";
        EXPECT_FALSE(w.Shown(kInfo + "LevelLock"));
        ScrollTo(w, 4);
        ASSERT_EQ(Current(), "Level_KestU_05");
        EXPECT_FALSE(w.Shown(kStart));
        EXPECT_TRUE(w.Shown(kInfo + "LevelLock"));
        w.SetPieces(c.pieces);
        if (c.video) w.Video(*c.video);
        ASSERT_TRUE(
            w.Click(kInfo + (c.byVideo ? "LevelLock/AdUnlockButton" : "LevelLock/PingtuUnlockButton")));
        EXPECT_EQ(w.BoxShows(), c.box);
        if (c.video) w.WatchOut();
        w.CloseBox();
        EXPECT_EQ(!Level(GameEnum::KestType::KestU, 5)->IsLock(), c.unlocked);
        EXPECT_EQ(w.Player().PuzzleCount(), c.piecesAfter);
        EXPECT_EQ(w.Shown(kStart), c.unlocked) << "an unlocked level shows the start button";
        if (c.unlocked) {
            EXPECT_EQ(game::LevelSceneInfo::ScrollKey(GameEnum::KestType::KestU), "ScrollLevelIndexKeyKestU");
            EXPECT_EQ(w.Prefs().GetInt("ScrollLevelIndexKeyKestU", -1), 4)
                << "the unlocked level is remembered";
        }
    }
}

TEST(LevelSelection, TheStripOpensAtTheRememberedLevel) {
    struct Case {
        int remembered;
        const char* current;
    };
    const Case cases[] = {
        {0, "Level_KestE_01"}, {5, "Level_KestE_06"}, {99, "Level_KestE_08"}, {-3, "Level_KestE_01"}};
    for (const auto& c : cases) {
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        w.Prefs().SetInt("ScrollLevelIndexKeyKestE", c.remembered);
        ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
        EXPECT_EQ(Current(), c.current) << "remembered " << c.remembered;
        EXPECT_FALSE(w.TextOf(kInfo + "Number/NowIndex").empty());
    }
}

}  // namespace

namespace {

// The offer to enter with a video: a level prepared by the selection is entered once the
// video has been watched, and the energy is spent to nothing; a skipped video enters nothing.
TEST(AdNextPanel, AWatchedVideoEntersThePreparedLevel) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        MenuWorld w;
        ASSERT_TRUE(w.Booted());
        ASSERT_TRUE(OpenChapter(w, GameEnum::KestType::KestE));
        w.SetEnerge(12);
        game::SceneManagementSystem::preEnterScene(Level(GameEnum::KestType::KestE, 1));
        w.Open(game::PanelType::InLevelAlertAdTint);
        w.Seconds(0.5);
        w.Video(watched ? Result::Filled : Result::Skipped);
        ASSERT_TRUE(w.Click("AdNextPanel/Safe/Box/Watch"));
        w.WatchOut();
        w.RunUntil([] { return game::LevelPrefabAsset::Instance() != nullptr; }, watched ? 900 : 60);
        EXPECT_EQ(game::LevelPrefabAsset::Instance() != nullptr, watched);
        EXPECT_EQ(w.Player().EnergeCount(), watched ? 0 : 12);
        EXPECT_FALSE(w.Shown("AdNextPanel/Safe/Box")) << "the offer closes";
    }
}

}  // namespace
