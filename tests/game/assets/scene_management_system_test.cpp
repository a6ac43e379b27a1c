// The scene layer driven through the real start-up over a small pack: the registry is
// loaded by address, its records and scenes get entities, and scenes are entered,
// loaded, placed and released by the four entity systems with the real asset loader.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/assets/addressable_system.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_management_system.h"
#include "game/assets/scriptable_asset_data.h"
#include "game/boot/game_manager.h"
#include "game/startup/scriptable_asset.h"
#include "tests/support/game_fixture.h"

using namespace game;
using test_support::Files;
using test_support::GameFixture;

namespace {

// Writes a template with a single PrefabAsset component. The name and root are pasted in as they
// are, so they must not contain characters that JSON would need escaped.
std::string Template(const std::string& name, const std::string& root, bool forceReset = false) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "PrefabAsset", "RootType": ")" + root +
           R"(", "ForceReset": )" + (forceReset ? "true" : "false") + "}]}";
}

// The pack gives each rule its own case. SceneA and SceneB share one template, and SceneB names
// SceneA as related but not the reverse. Keeper is persistent and belongs to no scene. Missing is
// listed without a template file, so its load has to fail. SceneD holds nothing, and SceneE holds
// only a data asset.
Files ScenePack() {
    return {
        {"assets/GameManager.json", R"({"type": "GameManager", "_statsManager": "Stats",
            "homeScene": "SceneA", "levelSelectionScene": "SceneB",
            "PrefabAssets": [{"Key": "A"}, {"Key": "B"}, {"Key": "Shared", "InstantiateOrder": -1},
                             {"Key": "Keeper", "Persistent": true}, {"Key": "Missing"}],
            "ScriptableAssets": [{"Key": "Counter"}],
            "SceneInfos": ["SceneA", "SceneB", "SceneC", "SceneD", "SceneE"]})"},
        {"assets/Stats.json", R"({"type": "StatsManager", "tipCountKey": "t", "defaultTipCount": 3,
            "firstEnterGameKey": "f", "unlockMoreGameKey": "u", "finishTutorialKey": "f1", "finishTutorialKey2": "f2",
            "openBackgroundKey": "b", "openSoundEffectKey": "s", "openVibration": "v"})"},
        {"assets/SceneA.json", R"({"type": "SceneInfo", "childAssetsKey": ["A", "Shared"]})"},
        {"assets/SceneB.json",
         R"({"type": "SceneInfo", "childAssetsKey": ["B", "Shared"], "relatedScenes": ["SceneA"]})"},
        {"assets/SceneC.json", R"({"type": "SceneInfo", "childAssetsKey": ["Missing"]})"},
        {"assets/SceneD.json", R"({"type": "SceneInfo"})"},
        {"assets/SceneE.json", R"({"type": "SceneInfo", "childAssetsKey": ["Counter"]})"},
        {"assets/Counter.json", R"({"type": "TestCounter"})"},
        {"templates/A.json", Template("A", "Ui")},
        {"templates/B.json", Template("B", "Scene", true)},
        {"templates/Shared.json", Template("Shared", "UNKNOWN")},
        {"templates/Keeper.json", Template("Keeper", "Ui")},
    };
}

// A data asset that counts its initialisations.
struct TestCounter : DataAsset_Init {
    // Static because the registry creates the objects and the test never holds them beforehand. It
    // outlives a single test, so the fixture sets it back to zero.
    static inline int inits = 0;
    void Init() override { ++inits; }
};

// A level as the scene system sees one.
struct TestLevel : SceneInfo, LevelSceneHooks {
    // Borrowed from the test and used without a check: it must be set before either entry method
    // is called.
    std::vector<std::string>* calls = nullptr;
    // The two values the analytics test varies to get its event names and labels.
    std::int32_t kest = 0, index = 0;
    bool EnterLevel() override {
        calls->push_back("EnterLevel");
        return true;
    }
    void EnterNextLevel() override { calls->push_back("EnterNextLevel"); }
    std::int32_t LevelKestValue() const override { return kest; }
    std::int32_t LevelIndexValue() const override { return index; }
};

// Lists the living children in their order under the parent. Destroyed ones are skipped, as they
// can still be in the list. The parent must not be null.
std::vector<std::string> ChildNames(engine::GameObject* parent) {
    std::vector<std::string> out;
    for (auto& c : parent->Children())
        if (!c->IsDestroyed()) out.push_back(c->Name());
    return out;
}

// Each comparison adds 0 or 1, so the result is the number of living root objects with that name.
int RootsNamed(engine::Runtime& rt, const std::string& name) {
    int n = 0;
    for (auto& r : rt.GetScene().Roots()) n += r->Name() == name && !r->IsDestroyed();
    return n;
}

// Each test here begins with the start-up finished and SceneA placed. The start-up messages are
// still recorded, so a test that counts messages clears them first.
class SceneFlow : public ::testing::Test {
  protected:
    GameFixture game{ScenePack()};

    void SetUp() override {
        // The type has to be known before the start-up reads the pack, or Counter could not be
        // created from its type name.
        engine::resources::DataAssetRegistry::Global().Register<TestCounter>("TestCounter");
        TestCounter::inits = 0;
        // Instances are placed under these roots, so they have to exist before the game starts.
        game.MakeRoots();
        GameManager::OnGameStart();
        ASSERT_TRUE(game.RunUntil([&] { return game.Count("SceneInstantiated SceneA") == 1; }));
    }
    // Enters a scene and waits for its completion message. The count includes messages recorded
    // earlier, so coming back to a scene without clearing them satisfies the wait at once. A
    // failed assertion leaves only this helper, not the calling test.
    void Enter(const std::string& scene, LoadingPanelType look = LoadingPanelType::Normal) {
        ASSERT_TRUE(SceneManagementSystem::EnterScene(scene, look));
        ASSERT_TRUE(game.RunUntil([&] { return game.Count("SceneInstantiated " + scene) > 0; })) << scene;
        game.Frames(3);  // the previous scene's release
    }
    bool Loaded(const std::string& address) { return game.Loader().IsLoaded(address); }
};

TEST_F(SceneFlow, StartUpEntersTheHomeSceneWithItsMessagesInOrder) {
    // Only loading and scene messages are compared as a sequence; the asset messages are left out
    // here and checked by their frames below.
    std::vector<std::string> sequence;
    for (auto& t : game.Texts())
        if (t.starts_with("Loading") || t.starts_with("Scene")) sequence.push_back(t);
    EXPECT_EQ(sequence, (std::vector<std::string>{"Loading false 0 'Normal'", "Loading false 0 ''",
                                                  "Loading true 0.1 none", "SceneLoaded SceneA",
                                                  "Loading true 0.1 none", "SceneInstantiated SceneA"}));
    // Loaded before the scene is announced; placed one frame after it, announced one after that.
    EXPECT_LT(game.FrameOf("AssetsLoaded A"), game.FrameOf("SceneLoaded SceneA"));
    EXPECT_LT(game.FrameOf("AssetsLoaded Shared"), game.FrameOf("SceneLoaded SceneA"));
    const auto& m = game.Messages();
    // The same progress text appears twice, before and after the scene is announced. Searching
    // from the end finds the second one.
    auto secondProgress =
        std::find_if(m.rbegin(), m.rend(), [](auto& r) { return r.text == "Loading true 0.1 none"; });
    // If the scene is announced in frame n, the second progress message comes in n + 1 and the
    // instantiated message in n + 2.
    EXPECT_EQ(secondProgress->frame, game.FrameOf("SceneLoaded SceneA") + 1);
    EXPECT_EQ(game.FrameOf("SceneInstantiated SceneA"), secondProgress->frame + 1);
    // Lower InstantiateOrder first; an UNKNOWN root goes under UiRoot.
    EXPECT_EQ(ChildNames(PrefabAsset::UiRoot.Get()), (std::vector<std::string>{"Shared(Clone)", "A(Clone)"}));
    // A persistent template: one copy of its own at the top of the scene, none by scenes.
    EXPECT_EQ(RootsNamed(game.Runtime(), "Keeper(Clone)"), 1);
    EXPECT_EQ(SceneManagementSystem::CurrentScene()->Name(), "SceneA");
}

// Uses its own game object because the fixture would have run the start-up to its end before the
// test could watch it.
TEST(SceneFlowStart, HomeSceneIsEnteredOneFrameAfterTheRegistryIsInitialised) {
    engine::resources::DataAssetRegistry::Global().Register<TestCounter>("TestCounter");
    GameFixture fresh(ScenePack());
    fresh.MakeRoots();
    GameManager::OnGameStart();
    std::int64_t initFrame = -1;
    ASSERT_TRUE(fresh.RunUntil([&] {
        // The condition doubles as a probe: it notes the frame in which the main manager is first
        // seen, and -1 means not yet.
        if (initFrame < 0 && GameManager::Main()) initFrame = engine::Time::FrameCount();
        return fresh.Count("Loading false 0 'Normal'") == 1;
    }));
    // Main was set (and Init run) in frame initFrame; the entry came in the next frame.
    EXPECT_EQ(fresh.FrameOf("Loading false 0 'Normal'"), initFrame + 1);
    EXPECT_TRUE(StatsManager::IsInitialized());
    // SceneD has not been entered, yet it has an entity: the registry prepares the scenes it
    // lists, not just the home scene.
    EXPECT_FALSE(SceneManagementSystem::FindScene("SceneD")->entity().IsNull());
}

TEST_F(SceneFlow, SwitchingKeepsSharedInstancesAndRelatedAssetsAndReleasesTheRest) {
    // The reference turns false once its object is destroyed, so it tells a kept instance from a
    // new one with the same name.
    engine::Ref<engine::GameObject> shared = PrefabAsset::UiRoot->Find("Shared");
    ASSERT_TRUE(shared);
    // From here the counts concern the switch to SceneB alone.
    game.ClearMessages();
    Enter("SceneB", LoadingPanelType::KestEk);
    EXPECT_EQ(game.Count("SceneReleased SceneA"), 1);
    EXPECT_TRUE(shared) << "a template both scenes use keeps its instance";
    EXPECT_EQ(ChildNames(PrefabAsset::UiRoot.Get()), std::vector<std::string>{"Shared(Clone)"});
    EXPECT_EQ(ChildNames(PrefabAsset::GameRoot.Get()), std::vector<std::string>{"B(Clone)"});
    // SceneB names SceneA as related: A's instance is gone but its asset stays loaded.
    EXPECT_TRUE(Loaded("A"));
    EXPECT_EQ(game.Count("AssetsReleased A"), 0);
    // Leaving takes SceneA one step back, from Instantiated to Loaded, because the current scene
    // still names it as related.
    EXPECT_EQ(game.StateOf("SceneA"), SceneState::Loaded);

    // Going back needs no loading: A's assets are still there.
    game.ClearMessages();
    Enter("SceneA");
    // No new load messages, although the template is placed again: only the instance had been
    // removed.
    EXPECT_EQ(game.Count("AssetsLoaded A"), 0);
    EXPECT_EQ(game.Count("AssetsLoaded Shared"), 0);
    EXPECT_EQ(ChildNames(PrefabAsset::UiRoot.Get()), (std::vector<std::string>{"Shared(Clone)", "A(Clone)"}));
    EXPECT_TRUE(shared);
    // The relation works in one direction. The release may need more frames than Enter waits, so
    // it is awaited separately.
    ASSERT_TRUE(game.RunUntil([&] { return !Loaded("B"); })) << "SceneA does not name SceneB: B goes";
    EXPECT_EQ(game.Count("AssetsReleased B"), 1);

    game.ClearMessages();
    // SceneD has neither assets nor related scenes, so nothing but the persistent flag can keep an
    // asset loaded.
    Enter("SceneD");
    // Both conditions are awaited, since the scene's state and the release of a shared asset need
    // not change in the same frame.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.StateOf("SceneA") == SceneState::Unloaded && !Loaded("Shared"); }));
    for (const char* asset : {"A", "Shared"}) {
        EXPECT_EQ(game.Count(std::string("AssetsReleased ") + asset), 1) << asset;
        EXPECT_FALSE(Loaded(asset)) << asset;
    }
    EXPECT_FALSE(shared);
    EXPECT_TRUE(ChildNames(PrefabAsset::UiRoot.Get()).empty());
    // The record outlives the asset it describes and stays available by its key; only its asset
    // pointer is emptied.
    auto recordA = std::dynamic_pointer_cast<PrefabAsset::PrefabAssetData>(AssetData::GetAsset("A"));
    EXPECT_EQ(recordA->asset, nullptr) << "the release notice clears the record";
    // Persistent: never released.
    EXPECT_TRUE(Loaded("Keeper"));
    EXPECT_EQ(game.Count("AssetsReleased Keeper"), 0);
}

TEST_F(SceneFlow, EnteringTheInstantiatedSceneAgainResetsForcedTemplatesAndFinishes) {
    // The first entry places the scene; the second one below, made while it is current, is the
    // case under test.
    Enter("SceneB");
    engine::Ref<engine::GameObject> b = PrefabAsset::GameRoot->Find("B");
    engine::Ref<engine::GameObject> shared = PrefabAsset::UiRoot->Find("Shared");
    game.ClearMessages();
    Enter("SceneB");
    EXPECT_EQ(game.Count("SceneInstantiated SceneB"), 1);
    // The assets are already there, so the second entry goes to placement without announcing a
    // load.
    EXPECT_EQ(game.Count("SceneLoaded SceneB"), 0);
    // The old reference is dead while one B(Clone) is still listed, which shows a replacement and
    // not a second copy.
    EXPECT_FALSE(b) << "ForceReset replaces the instance";
    EXPECT_EQ(ChildNames(PrefabAsset::GameRoot.Get()), std::vector<std::string>{"B(Clone)"});
    EXPECT_TRUE(shared) << "without ForceReset the instance is kept";
    EXPECT_EQ(game.StateOf("SceneB"), SceneState::Instantiated);
}

TEST_F(SceneFlow, AnAssetThatNeverLoadsEndsInErrorAndIsReportedOnce) {
    std::vector<SceneLoadFailure> reports;
    // The reporter and the log capture are set before the entry, so neither can miss the failure.
    SceneManagementSystem::SetFailureReporter([&](const SceneLoadFailure& f) { reports.push_back(f); });
    engine::LogCapture log;
    game.ClearMessages();
    ASSERT_TRUE(SceneManagementSystem::EnterScene("SceneC", LoadingPanelType::Normal));
    ASSERT_TRUE(game.RunUntil([&] { return !reports.empty(); }, 600));
    // The extra frames give a second report time to arrive; exactly one is expected after them.
    game.Frames(120);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sceneName, "SceneC");
    ASSERT_EQ(reports[0].failedAssets.size(), 1u);
    EXPECT_TRUE(reports[0].failedAssets[0].starts_with("Missing: ")) << reports[0].failedAssets[0];
    // Each failed attempt ends with a release message, so their number equals the attempt limit,
    // which the log line below gives as three.
    EXPECT_EQ(game.Count("AssetsReleased Missing"), AddressableSystem::kMaxLoadAttempts);
    EXPECT_EQ(game.Count("SceneInstantiated SceneC"), 0);
    EXPECT_EQ(game.LoadStateOf(SceneManagementSystem::FindScene("SceneC")->entity()), LoadState::Error);
    EXPECT_TRUE(log.Contains("scene 'SceneC' cannot be loaded"));
    EXPECT_TRUE(log.Contains("asset 'Missing' failed to load 3 times"));

    // The way back: home loads and finishes as usual.
    game.ClearMessages();
    // The report carries its own way out: calling it must start a normal entry into the home
    // scene. Messages were cleared just before, so the counts belong to this return.
    reports[0].backHome();
    ASSERT_TRUE(game.RunUntil([&] { return game.Count("SceneInstantiated SceneA") == 1; }));
    EXPECT_EQ(game.Count("Loading false 0 'Normal'"), 1);
}

TEST_F(SceneFlow, RefusedEntriesPublishNothingAndReturnFalse) {
    struct Case {
        const char* name;
        // Returns what the entry call returned, so all refusals can be checked in one loop.
        std::function<bool()> enter;
    };
    const Case cases[] = {
        {"unknown name",
         [] { return SceneManagementSystem::EnterScene("Nowhere", LoadingPanelType::KestUb); }},
        {"lock held by name",
         [] {
             SceneManagementSystem::AddInstantiateLock(7);
             // The result is kept in a variable so the lock can be taken off before returning; a
             // lock left behind would refuse the later cases for the wrong reason.
             const bool r = SceneManagementSystem::EnterScene("SceneD", LoadingPanelType::Normal);
             SceneManagementSystem::RemoveInstantiateLock(7);
             return r;
         }},
        {"lock held by description",
         [] {
             SceneManagementSystem::AddInstantiateLock(8);
             // The same rule has to hold for the overload that takes the description, not just for
             // the one that takes a name.
             const bool r = SceneManagementSystem::EnterScene(SceneManagementSystem::FindScene("SceneD"));
             SceneManagementSystem::RemoveInstantiateLock(8);
             return r;
         }},
        {"no description", [] { return SceneManagementSystem::EnterScene(std::shared_ptr<SceneInfo>()); }},
        {"description without an entity",
         [] { return SceneManagementSystem::EnterScene(std::make_shared<SceneInfo>()); }},
    };
    for (const Case& c : cases) {
        game.ClearMessages();
        EXPECT_FALSE(c.enter()) << c.name;
        // A message sent a little late would still be noticed within these frames.
        game.Frames(3);
        // The text after the check is evaluated only on failure, when the list has at least one
        // element, so taking the first is valid.
        EXPECT_TRUE(game.Texts().empty()) << c.name << ": " << game.Texts().front();
        EXPECT_EQ(SceneManagementSystem::CurrentScene()->Name(), "SceneA") << c.name;
    }
}

TEST_F(SceneFlow, EveryAcceptedEntryRunsTheEntryCallbacks) {
    std::vector<std::string> entered;
    // The id is the handle for removing the callback later.
    const int id =
        SceneManagementSystem::AddSceneEntryCallback([&](SceneInfo& s) { entered.push_back(s.Name()); });
    Enter("SceneB");
    // Refused entries must not reach the callback: Nowhere is absent from the final list, as is
    // SceneD, which is entered after the removal.
    EXPECT_FALSE(SceneManagementSystem::EnterScene("Nowhere", LoadingPanelType::Normal));
    Enter("SceneA");
    SceneManagementSystem::RemoveSceneEntryCallback(id);
    Enter("SceneD");
    EXPECT_EQ(entered, (std::vector<std::string>{"SceneB", "SceneA"}));
}

TEST_F(SceneFlow, ADataAssetIsInitialisedEachTimeItIsLoaded) {
    // The lookup returns the general record type, and the cast gives access to the loaded object.
    // The record exists before anything is loaded.
    auto record =
        std::dynamic_pointer_cast<ScriptableAsset::ScriptableAssetData>(AssetData::GetAsset("Counter"));
    ASSERT_TRUE(record);
    EXPECT_EQ(TestCounter::inits, 0) << "not loaded while no scene holds it";
    Enter("SceneE");
    ASSERT_TRUE(game.RunUntil([&] { return record->Asset() != nullptr; }));
    EXPECT_EQ(TestCounter::inits, 1);
    Enter("SceneA");
    // The asset must really be gone before the scene is entered again; otherwise the second entry
    // could find it still loaded and the counter would stay at 1.
    ASSERT_TRUE(game.RunUntil([&] { return record->Asset() == nullptr; }));
    Enter("SceneE");
    // Enter can be satisfied here by the message from the first visit, so the wait on the record
    // is what proves the second load.
    ASSERT_TRUE(game.RunUntil([&] { return record->Asset() != nullptr; }));
    EXPECT_EQ(TestCounter::inits, 2);
}

TEST_F(SceneFlow, WatchAdEntryEntersThePreparedLevelOrTheNextOne) {
    std::vector<std::string> calls;
    auto level = std::make_shared<TestLevel>();
    // The level writes into this list, so it is connected before the level is handed to the scene
    // system.
    level->calls = &calls;
    SceneManagementSystem::enterSceneByWatchAd();  // SceneA is no level: nothing
    EXPECT_TRUE(calls.empty());
    // Prepares the level without entering it: the flag is set, but no call has been recorded yet.
    SceneManagementSystem::preEnterScene(level);
    EXPECT_TRUE(SceneManagementSystem::isFromHomeEnterNext());
    // The first call enters the prepared level and the second asks for the next one, after which
    // the flag is down. The order of the recorded calls shows this.
    SceneManagementSystem::enterSceneByWatchAd();
    SceneManagementSystem::enterSceneByWatchAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"EnterLevel", "EnterNextLevel"}));
    EXPECT_FALSE(SceneManagementSystem::isFromHomeEnterNext());
}

TEST_F(SceneFlow, LevelEventsGoToTheAnalyticsSinkWithTheChapterInTheName) {
    std::vector<std::string> events;
    // Name and label are joined with a space, so one string comparison covers both.
    SceneManagementSystem::SetAnalyticsSink(
        [&](const std::string& name, const std::string& label) { events.push_back(name + " " + label); });
    struct Case {
        std::int32_t kest, index;
        const char* end;
        const char* expected;
    };
    // Values 0, 1 and 2 give tarn, ub and ek after "level_"; 7 has no name and gives "none"
    // without the underscore. The index goes into the label unchanged, so 11 becomes level11, and
    // the ending is appended exactly as passed.
    const Case cases[] = {
        {0, 0, "start", "level_tarn_start level0"},
        {1, 4, "start", "level_ub_start level4"},
        {2, 11, "comlete", "level_ek_comlete level11"},
        {7, 2, "exit", "levelnone_exit level2"},
    };
    for (const Case& c : cases) {
        TestLevel level;
        level.kest = c.kest;
        level.index = c.index;
        SceneManagementSystem::tongjiLevel(level, c.end);
        EXPECT_EQ(events.back(), c.expected);
    }
    // The earlier events stay in the list, so the size before and after the call shows whether
    // anything was sent.
    const size_t before = events.size();
    SceneManagementSystem::completeLevel();  // SceneA is current: no level, no event
    EXPECT_EQ(events.size(), before);
}

}  // namespace

namespace {

// The release of a template may be told before its scene's own clean-up (which hops to
// the main thread later): the template's scene copy goes with it, or it would stay on
// screen for good under the next scene's copy.
TEST_F(SceneFlow, AReleasedTemplateTakesItsSceneCopyWithIt) {
    // Taken before the message is sent, so the test follows this very copy and not one placed
    // later.
    engine::Ref<engine::GameObject> a = PrefabAsset::UiRoot->Find("A");
    ASSERT_TRUE(a);
    auto record = AssetData::GetAsset("A");
    ASSERT_NE(record, nullptr);
    // The release notice is made by hand and the loader is not involved, so the copy can only
    // disappear as a reaction to the message.
    EventMessage released;
    released.messageType = EventMessageType::BaseType;
    released.eventType = EventTypeValue(BaseEventType::AssetsReleased);
    // The entity tells the receivers which record is meant; the message has no name in it.
    released.passingEntity = record->entity();
    engine::rx::MessageBroker::Default().Publish(released);
    // The reaction is given two frames to finish before the reference is checked.
    game.Frames(2);
    EXPECT_FALSE(a) << "the copy of a released template is destroyed";
}

}  // namespace
