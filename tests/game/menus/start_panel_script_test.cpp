// The home screen's chapter cards on a fresh install and after the first level: which
// cards are usable, where the first chapter's card leads, and the like heart.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rx/message_broker.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_prefab_asset.h"
#include "game/menus/start_panel_script.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/menus/menu_world.h"

namespace {

using menus_test::MenuWorld;

const std::string kCards = "HomeScreen/Safe/Content/StartPanel/";

// Gives an empty string when there is no current scene, so a check by name fails plainly instead
// of reading through null.
std::string CurrentScene() {
    auto s = game::SceneManagementSystem::CurrentScene();
    return s ? s->Name() : "";
}

// False also for a missing object or one without a button. A path expected to be false therefore
// needs another check that it exists, as the progress text gives for the cards.
bool Interactable(const std::string& path) {
    auto* o = MenuWorld::Ui(path);
    auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    return b && b->IsInteractable();
}

TEST(StartPanel, OnAFreshInstallOnlyTheFirstChapterIsOpen) {
    struct Card {
        const char* name;
        bool open;
    };
    const Card cards[] = {{"EkKest", true}, {"UbKest", false}, {"TarnKest", false}};
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    for (const auto& c : cards) {
        SCOPED_TRACE(c.name);
        const std::string card = kCards + c.name;
        EXPECT_EQ(w.TextOf(card + "/Progress"), "0%");
        EXPECT_EQ(w.Shown(card + "/Lock"), !c.open);
        EXPECT_EQ(Interactable(card), c.open);
        EXPECT_EQ(Interactable(card + "/Like"), c.open);
        EXPECT_TRUE(w.Shown(card + "/Like/GreyHeart"));
        EXPECT_FALSE(w.Shown(card + "/Like/Heart"));
    }
}

TEST(StartPanel, TheFirstCardStartsLevelOneThenLaterOpensTheSelection) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    std::vector<std::string> said;
    // Subscribed before the click, because the message is sent while the first level starts. The
    // handler writes into the local vector, which is declared earlier and so outlives the
    // subscription.
    auto listen = engine::rx::MessageBroker::Default().Receive<game::EventMessage>().Subscribe(
        [&](const game::EventMessage& m) {
            if (m.messageType == game::EventMessageType::BaseType)
                said.push_back(m.passingString.value_or(""));
        });
    ASSERT_TRUE(w.Click(kCards + "EkKest"));
    // Both have to be there: the scene may be current before the level's prefab and its UI exist.
    ASSERT_TRUE(w.RunUntil([] { return game::LevelPrefabAsset::Instance() && MenuWorld::Ui("LevelUI"); }));
    EXPECT_EQ(CurrentScene(), "Level_KestE_01") << "no selection on the very first start";
    EXPECT_NE(std::find(said.begin(), said.end(), "FirstEnterGame"), said.end());
    EXPECT_EQ(w.Player().EnergeCount(), 100) << "the first level is a gift";
    listen.Dispose();
    w.Seconds(1.5);
    // Calls the level's own handler instead of playing the level through. What matters here is its
    // result, the opened second level that the card's progress shows below.
    MenuWorld::Ui("LevelUI")->GetComponent<game::LevelUiRootScript>()->clickYijianTongguanTest();
    w.Seconds(1);
    ASSERT_TRUE(w.Enter("Home"));
    // 2 / 8 is 25%. With level 1 alone open the card reads 0%, not an eighth, as the fresh install
    // test shows.
    EXPECT_EQ(w.TextOf(kCards + "EkKest/Progress"), "25%") << "level 2 of 8 is open";
    ASSERT_TRUE(w.Click(kCards + "EkKest"));
    // The result is not checked here. The scene is compared after another 1.5 s, which also proves
    // that the game stays on the selection.
    w.RunUntil([] { return CurrentScene() == "LevelSelection"; });
    w.Seconds(1.5);
    EXPECT_EQ(CurrentScene(), "LevelSelection");
    EXPECT_TRUE(w.Shown("LevelSelectionScreen"));
}

TEST(StartPanel, LikingAChapterTwiceSavesOnceAndPlaysTheEffectOnce) {
    MenuWorld w;
    ASSERT_TRUE(w.Booted());
    const std::string like = kCards + "EkKest/Like";
    ASSERT_TRUE(w.Click(like));
    EXPECT_TRUE(w.Shown(like + "/Heart"));
    EXPECT_FALSE(w.Shown(like + "/GreyHeart"));
    EXPECT_TRUE(w.Shown(kCards + "EkKest/LikeEffect"));
    EXPECT_TRUE(w.Player().HomeLevelInfo_KE().isLike);
    EXPECT_FALSE(Interactable(like)) << "a liked chapter's heart takes no more taps";
    // A tap that reaches the handler anyway plays nothing again.
    MenuWorld::Ui(kCards + "EkKest/LikeEffect")->SetActive(false);
    // The button no longer takes taps, so the handler is reached by invoking its event directly.
    // The effect was switched off just before, so finding it active afterwards would mean that it
    // had played again.
    MenuWorld::Ui(like)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    w.Frames(1);
    EXPECT_FALSE(w.Shown(kCards + "EkKest/LikeEffect"));
    EXPECT_TRUE(w.Player().HomeLevelInfo_KE().isLike);
}

}  // namespace
