// The game booted as the program boots it, over the real content pack: the main scene,
// the scene root, the loading panel with its looks, bar and finish messages, the home
// scene, pause and resume.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/game_boot.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "game/boot/game_manager.h"
#include "game/boot/scene_root_script.h"
#include "game/menus/loading_panel_script.h"
#include "game/persistence/stats_manager.h"
#include "tests/support/game_fixture.h"

using namespace game;
using test_support::GameFixture;

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

// Does not check the stream, so a path that cannot be opened gives an empty string rather than a
// failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Which of the four looks is showing.
std::string LookShown(LoadingPanelScript& p) {
    // Joins the name of each active look with "+", so two looks active at once would give, say,
    // "Normal+KestEk". Comparing with a single name therefore also proves that the other three are
    // hidden. No active look gives an empty string.
    std::string shown;
    auto add = [&](const char* name, const engine::Ref<engine::GameObject>& o) {
        if (o && o->ActiveInHierarchy()) shown += std::string(shown.empty() ? "" : "+") + name;
    };
    add("Normal", p.normalLoad);
    add("KestTarn", p.kestTarnLoad.root);
    add("KestEk", p.kestEkLoad.root);
    add("KestUb", p.kestUbLoad.root);
    return shown;
}

// Boots the real content anew for each test, since gtest builds a fresh fixture every time. SetUp
// stops while the first load may still be running, so a test that needs the home scene placed and
// the panel hidden must call Finish(0) first.
class Boot : public ::testing::Test {
  protected:
    GameFixture game{kContent};
    std::string home;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(app::BootGame(game.ContentRoot(), true, &error)) << error;
        game.Frames(2);
        ASSERT_NE(Panel(), nullptr) << "the scene root makes the loading panel on its first frame";
        // The manager turns up some frames after boot, and the scene name below is read through
        // it, so the wait has to come first.
        ASSERT_TRUE(game.RunUntil([&] { return GameManager::Main() != nullptr; }));
        home = GameManager::Main()->homeScene;
    }
    LoadingPanelScript* Panel() { return LoadingPanelScript::instance(); }
    // Runs until the panel has hidden after an entry.
    void Finish(int finishesBefore) {
        // The count must exceed the number passed in, so 0 means "the first finish since the
        // messages were last cleared". A failed assertion leaves this helper only; the calling
        // test carries on with its own checks.
        ASSERT_TRUE(game.RunUntil([&] { return game.Count("LoadFinish") > finishesBefore; }));
    }
};

TEST_F(Boot, TheMainSceneHasItsRootsAndThePanelShowsUntilHomeIsPlaced) {
    for (const char* path :
         {"SceneRoot/GameRoot", "SceneRoot/UiRoot", "SceneRoot/MaskRoot", "SceneRoot/SpriteMask",
          "SceneRoot/UI_Root_Loading/LoadingPanel(Clone)", "Main Camera"})
        EXPECT_NE(game.Runtime().GetScene().Find(path), nullptr) << path;
    EXPECT_GE(game.Runtime().GetScene().RootCount(), 2);
    ASSERT_NE(SceneRootScript::Instance(), nullptr);
    EXPECT_TRUE(Panel()->IsVisible());
    EXPECT_EQ(LookShown(*Panel()), "KestTarn") << "the first display uses the initial look";

    Finish(0);
    EXPECT_TRUE(game.Instantiated(home));
    EXPECT_FALSE(Panel()->IsVisible());
    EXPECT_EQ(Panel()->FillAmount(), 1.f);
    EXPECT_EQ(Panel()->ProgressText(), "100%");
    // Collects by prefix so that near misses land in the list too. An "UNKNOWN FinishLoading" or
    // an extra "FinishLoading1" would make the exact comparison below fail, and so would a wrong
    // order.
    std::vector<std::string> finish;
    for (auto& t : game.Texts())
        if (t == "LoadFinish" || t.starts_with("UNKNOWN FinishLoading") ||
            t.starts_with("BaseType FinishLoading"))
            finish.push_back(t);
    EXPECT_EQ(finish, (std::vector<std::string>{"LoadFinish", "BaseType FinishLoading"}));
    EXPECT_NE(PrefabAsset::UiRoot->Find("HomeScreen"), nullptr);
}

TEST_F(Boot, EachEntryShowsItsLookAndFinishesExactlyOnce) {
    Finish(0);
    const std::string selection = GameManager::Main()->levelSelectionScene;
    struct Step {
        std::string scene;
        LoadingPanelType look;
        std::string shown;
    };
    // The order matters: a Normal entry is expected to show the look left by the row before it, so
    // moving a row changes what its neighbours should show.
    const Step steps[] = {
        {selection, LoadingPanelType::KestEk, "KestEk"},
        {home, LoadingPanelType::Normal, "KestEk"},  // Normal keeps the last chapter look
        {selection, LoadingPanelType::KestUb, "KestUb"},
        {home, LoadingPanelType::Normal, "KestUb"},
        {home, LoadingPanelType::Normal, "KestUb"},  // the current, placed scene again
    };
    for (const Step& s : steps) {
        // Drops the messages of the previous entry, so that Finish(0) and the counts below concern
        // this entry alone.
        game.ClearMessages();
        ASSERT_TRUE(SceneManagementSystem::EnterScene(s.scene, s.look)) << s.scene;
        EXPECT_EQ(LookShown(*Panel()), s.shown) << s.scene;
        EXPECT_EQ(Panel()->PendingWaits(), 1);
        Finish(0);
        // Runs on well past the finish so that a late second answer would be counted.
        game.Frames(60);
        EXPECT_EQ(game.Count("LoadFinish"), 1) << s.scene << ": one answer per display";
        EXPECT_EQ(game.Count("BaseType FinishLoading"), 1) << s.scene;
        EXPECT_EQ(Panel()->PendingWaits(), 0);
        EXPECT_FALSE(Panel()->IsVisible());
    }
}

TEST_F(Boot, TheBarFakesUpToNinetyPercentAndAddsTheReportedProgress) {
    Finish(0);
    game.ClearMessages();
    // Shows the panel without entering a scene, so no placement arrives by itself and the bar can
    // be watched for as long as the test likes.
    Panel()->ShowLoadingPanel("Normal");
    EXPECT_EQ(LookShown(*Panel()), "Normal");
    Panel()->ShowLoadingPanel("KestUb");  // ignored while a display runs
    EXPECT_EQ(LookShown(*Panel()), "Normal");
    game.Frames(60 * 10);
    EXPECT_FLOAT_EQ(Panel()->FillAmount(), 0.9f);
    EXPECT_EQ(Panel()->ProgressText(), "90%");
    ASSERT_TRUE(Panel()->fillImage && Panel()->loadingProgress);
    EXPECT_FLOAT_EQ(Panel()->fillImage->FillAmount(), 0.9f) << "the bar's image shows it";
    EXPECT_EQ(Panel()->loadingProgress->GetText(), "90%");
    // The reported share is added to the faked one: 0.9 + 0.1 = 1.0. One frame later the bar lies
    // strictly between the two, and 30 more frames bring it to full.
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{true, 0.1f, std::nullopt});
    game.Frames(1);
    EXPECT_GT(Panel()->FillAmount(), 0.9f);
    EXPECT_LT(Panel()->FillAmount(), 1.f) << "the bar moves towards the reported share, it does not jump";
    game.Frames(30);
    EXPECT_FLOAT_EQ(Panel()->FillAmount(), 1.f);
    EXPECT_TRUE(Panel()->IsVisible()) << "full bar, but no scene placed yet";
    EXPECT_EQ(game.Count("LoadFinish"), 0);

    // Published by hand because this display has no scene entry behind it. A full bar alone does
    // not hide the panel; this event does, after a delay that falls between 20 and 40 frames.
    EventMessage placed;
    placed.messageType = EventMessageType::BaseType;
    placed.eventType = EventTypeValue(BaseEventType::SceneInstantiated);
    engine::rx::MessageBroker::Default().Publish(placed);
    game.Frames(20);
    EXPECT_TRUE(Panel()->IsVisible()) << "hides half a second after the event";
    game.Frames(20);
    EXPECT_FALSE(Panel()->IsVisible());
    EXPECT_EQ(game.Count("LoadFinish"), 1);
}

// What the player sees of a load: the bar never goes back, never leaps (the scene's
// report of a tenth comes in over a few frames), and is full before the panel hides.
TEST_F(Boot, TheBarMovesSmoothlyNeverBackAndIsFullBeforeThePanelHides) {
    Finish(0);
    Panel()->ShowLoadingPanel("KestEk");
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{true, 0.1f, std::nullopt});
    std::vector<float> shown;
    // Samples the bar after each frame and stops once the panel hides. The second check keeps the
    // hiding frame out, so the last sample is what the player last saw on the visible panel.
    auto frames = [&](int n) {
        for (int i = 0; i < n && Panel()->IsVisible(); ++i) {
            game.Frames(1);
            if (Panel()->IsVisible()) shown.push_back(Panel()->FillAmount());
        }
    };
    frames(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0], 0.f);
    EXPECT_LT(shown[0], 0.1f) << "a reported tenth is not shown in one leap";
    frames(30);
    EXPECT_GE(Panel()->FillAmount(), 0.1f) << "the bar has caught up within half a second";
    EventMessage placed;
    placed.messageType = EventMessageType::BaseType;
    placed.eventType = EventTypeValue(BaseEventType::SceneInstantiated);
    engine::rx::MessageBroker::Default().Publish(placed);
    frames(120);
    ASSERT_FALSE(Panel()->IsVisible());
    // Guards the loop below, which would pass without checking anything if hardly any samples had
    // been taken.
    ASSERT_GE(shown.size(), 20u);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i << ": the bar never goes back";
        EXPECT_LE(shown[i] - shown[i - 1], 0.1f) << "frame " << i << ": no leap";
    }
    EXPECT_FLOAT_EQ(shown.back(), 1.f) << "the last frame with the panel shows a full bar";
    EXPECT_EQ(Panel()->ProgressText(), "100%");
    // Done with, it fades away over the loaded screen without taking its taps.
    ASSERT_TRUE(Panel()->IsFadingOut());
    auto* group = Panel()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    // Six frames land in the middle of the fade, with alpha strictly between 0 and 1; twenty more
    // take it past the end, where the object is switched off.
    game.Frames(6);
    EXPECT_GT(group->Alpha(), 0.f);
    EXPECT_LT(group->Alpha(), 1.f);
    game.Frames(20);
    EXPECT_FALSE(Panel()->gameObject().ActiveSelf()) << "gone after a quarter second";
    EXPECT_FALSE(Panel()->IsFadingOut());
}

TEST_F(Boot, TheSecondTutorialFlagAddsFinishLoading1) {
    Finish(0);
    // Set before the entry, because the messages sent at its finish depend on it, and before the
    // clearing, so that nothing published by the change itself is counted.
    StatsManager::finishTutorial_2().SetValue(true, true);
    game.ClearMessages();
    ASSERT_TRUE(SceneManagementSystem::EnterScene(GameManager::Main()->levelSelectionScene,
                                                  LoadingPanelType::KestTarn));
    Finish(0);
    std::vector<std::string> finish;
    for (auto& t : game.Texts())
        if (t == "LoadFinish" || t.starts_with("BaseType FinishLoading")) finish.push_back(t);
    EXPECT_EQ(finish,
              (std::vector<std::string>{"LoadFinish", "BaseType FinishLoading", "BaseType FinishLoading1"}));
}

TEST_F(Boot, PauseHidesTheBannerAndResumeShowsIt) {
    std::vector<std::string> calls;
    // Installed after boot, so the list holds only what the three notifications below cause. The
    // second pause shows that the pair works repeatedly.
    SceneRootScript::SetBannerHandlers([&] { calls.push_back("hide"); }, [&] { calls.push_back("show"); });
    engine::Platform::Current().NotifyPause(true);
    engine::Platform::Current().NotifyPause(false);
    engine::Platform::Current().NotifyPause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show", "hide"}));
}

// Uses no Boot fixture, because its SetUp insists on a GameManager, which cannot appear here. The
// file map holds only the main scene, the loading panel and the panel's art.
TEST(BootFailure, AMissingRegistryIsReportedAndThePanelStays) {
    test_support::Files files;
    for (const char* file :
         {"templates/MainScene.json", "templates/ui/LoadingPanel.json", "art/ui/loading_bg_normal.svg",
          "art/ui/loading_bg_kest_t.svg", "art/ui/loading_bg_kest_e.svg", "art/ui/loading_bg_kest_u.svg",
          "art/ui/loading_bar_track.svg", "art/ui/loading_bar_fill.svg"})
        files[file] = ReadFile(kContent + "/" + file);
    GameFixture game(files);
    engine::LogCapture log;
    std::string error;
    // Booting itself still succeeds; the missing entry comes to light only as frames run, and is
    // reported through the handler set below.
    ASSERT_TRUE(app::BootGame(game.ContentRoot(), false, &error)) << error;
    std::vector<std::string> failures;
    GameManager::SetStartFailureHandler([&](const std::string& why) { failures.push_back(why); });
    ASSERT_TRUE(game.RunUntil([&] { return !failures.empty(); }, 200));
    EXPECT_NE(failures[0].find("'GameManager'"), std::string::npos) << failures[0];
    EXPECT_TRUE(log.Contains("the game cannot start"));
    // Further frames show that the failure is reported once and not on every frame.
    game.Frames(60);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(LoadingPanelScript::instance()->IsVisible());
    EXPECT_EQ(SceneManagementSystem::CurrentScene(), nullptr);
}

TEST_F(Boot, TheLoadedRegistryLooksUpTextsAndClueTags) {
    struct Case {
        std::int64_t id;
        std::string expected;
    };
    // An id without a text comes back as "ID-" followed by the number, so -42 gives a double dash:
    // "ID--42".
    const Case cases[] = {{100001, "武器"}, {99, "ID-99"}, {-42, "ID--42"}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::GetMls(c.id), c.expected) << c.id;
    // Tag 1 leads to 100001, the id looked up in the first case above; an unknown tag gives 0.
    EXPECT_EQ(GameManager::GetTagMlsId(1), 100001);
    EXPECT_EQ(GameManager::GetTagMlsId(9999), 0);
    EXPECT_EQ(NewLanguageHubManager::Instance(), GameManager::Main()->hubManager.Get())
        << "Init ran the hubs' Init";
}

}  // namespace
