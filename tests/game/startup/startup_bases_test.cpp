/*
 * Checks the base pieces that start-up code rests on: components set up once through the task
 * dispatcher, tasks posted to run in a later frame, assets initialised on loading, and the
 * matching and text form of EventMessage. Time moves only when a test steps the runtime, so work
 * that has been put off can be observed before and after a given frame. The tests also fix what
 * happens on failure: a component's error is logged and swallowed and a failing task does not stop
 * the others, but an asset's error is logged and passed on to the caller.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/startup/message_faces.h"
#include "game/startup/scene_component_init.h"
#include "game/startup/scriptable_asset.h"
#include "game/startup/task_dispatcher.h"

using namespace game;

namespace {

struct World {
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    // The runtime member is already built when this body runs, so the dispatcher is created inside
    // it, before any test adds a component or posts a task.
    World() { TaskDispatcher::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
            runtime.Step();
        }
    }
};

class Counting : public SceneComponent_Init {
  public:
    int calls = 0;
    bool fail = false;
    void Initialize() override {
        // Counted before the throw, so a failed run still shows in calls.
        ++calls;
        if (fail) throw std::runtime_error("no data");
    }
};

TEST(SceneComponentInit, RunsOnceInTheNextDispatcherStepOnlyInARealScene) {
    World w;  // the dispatcher's own object is one root
    // The second root matters: with the dispatcher's root alone the scene would count as having
    // one root and nothing would initialise.
    auto& lonely = w.runtime.GetScene().CreateRoot("first");
    (void)lonely;
    {
        // The dispatcher plus "first": two roots, so components here initialise.
        auto& c = w.runtime.GetScene().Find("first")->AddComponent<Counting>();
        // Adding the component does not run Initialize; that waits for the dispatcher's step in
        // the next frame.
        EXPECT_EQ(c.calls, 0);
        w.Frames(1);
        EXPECT_EQ(c.calls, 1);
        w.Frames(3);
        EXPECT_EQ(c.calls, 1);
    }
    // Made with New and not through the scene, so it has no scene although the runtime is running.
    auto templ = engine::GameObject::New("template");
    auto& t = templ->AddComponent<Counting>();
    w.Frames(2);
    EXPECT_EQ(t.calls, 0) << "a loaded template belongs to no scene";
}

TEST(SceneComponentInit, ASceneWithOneRootNeverInitialises) {
    // World is not used here because its dispatcher would add a root of its own. Placing the
    // dispatcher on the only object keeps the count at one while tasks can still run.
    engine::Runtime rt(std::make_unique<engine::FixedStepClock>());
    auto& only = rt.GetScene().CreateRoot("only");
    auto& dispatcher = only.AddComponent<TaskDispatcher>();
    (void)dispatcher;
    auto& c = only.AddComponent<Counting>();
    for (int i = 0; i < 3; ++i) rt.Step();
    EXPECT_EQ(c.calls, 0);
}

TEST(SceneComponentInit, AFailingSetUpIsLoggedWithTheObjectNameAndSwallowed) {
    World w;
    auto& o = w.runtime.GetScene().CreateRoot("Panel");
    auto& c = o.AddComponent<Counting>();
    // Can be set after AddComponent because Initialize has not run yet.
    c.fail = true;
    // Must exist before the frame that fails, or the message would not be captured.
    engine::LogCapture log;
    EXPECT_NO_THROW(w.Frames(1));
    EXPECT_TRUE(log.Contains("Panel初始化失败"));
    EXPECT_EQ(c.calls, 1);
}

TEST(TaskDispatcher, TasksPostedByATaskWaitForTheNextFrameAndFailuresDoNotStopTheRest) {
    World w;
    std::vector<std::string> order;
    TaskDispatcher::PostTask([&] {
        order.push_back("a");
        TaskDispatcher::PostTask([&] { order.push_back("posted-by-a"); });
    });
    // Stands between the two recording tasks on purpose: "c" can appear only if the dispatcher
    // goes on after the exception.
    TaskDispatcher::PostTask([] { throw std::runtime_error("task failed"); });
    TaskDispatcher::PostTask([&] { order.push_back("c"); });
    w.Frames(1);
    // The task posted by "a" is missing here, so a frame runs only what was queued before it
    // began; a task that posts itself again cannot hold up the frame.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    w.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "posted-by-a"}));
}

TEST(TaskDispatcher, PostingFromManyThreadsLosesNothingAndRunsOnTheMainThread) {
    World w;
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> ran{0};
    bool onMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                TaskDispatcher::PostTask([&] {
                    // The task runs after the posting thread has ended, so it may use only locals
                    // of the test, which are still there, and not i or t.
                    onMain = onMain && std::this_thread::get_id() == mainId;
                    ++ran;
                });
        });
    // All posts must be in before the frame: 6 threads with 500 tasks each make 3000, and that
    // single frame has to run them all.
    for (auto& th : threads) th.join();
    w.Frames(1);
    EXPECT_EQ(ran.load(), 3000);
    EXPECT_TRUE(onMain);
}

class FailingAsset : public DataAsset_Init {
  public:
    int inits = 0;
    void Init() override {
        ++inits;
        // Only the second run throws, so the test has a good load before the failure and another
        // after it.
        if (inits == 2) throw std::runtime_error("bad table");
    }
};

TEST(DataAssetInit, InitRunsOnEveryLoadAndAnErrorIsLoggedAndPropagates) {
    FailingAsset a;
    a.SetName("Catalogue");
    a.OnLoadToMemory();
    engine::LogCapture log;
    EXPECT_THROW(a.OnLoadToMemory(), std::runtime_error);
    EXPECT_TRUE(log.Contains("Catalogue"));
    EXPECT_TRUE(log.Contains("bad table"));
    // After the failed load a release and a new load run Init a third time, so a failure does not
    // block the asset for good.
    a.OnReleaseFromMemory();
    a.OnLoadToMemory();
    EXPECT_EQ(a.inits, 3);
}

// One message is asked through both forms of IsType, the typed one with an enum value and the
// plain one with a number, and each has its own expected answer.
struct IsTypeCase {
    const char* name;
    EventMessage message;
    EventMessageType type;
    EventTypeValue typed;
    std::int32_t plain;
    bool typedMatch;
    bool plainMatch;
};

EventMessage Msg(EventMessageType t, std::optional<EventTypeValue> e) {
    EventMessage m;
    m.messageType = t;
    m.eventType = e;
    return m;
}

TEST(EventMessage, IsTypeTable) {
    // The typed form compares the enum kind as well as the number. LevelStartPanel and SceneLoaded
    // both count as 4, so the plain form accepts one for the other and the typed form does not. A
    // different message type fails in both.
    const IsTypeCase cases[] = {
        {"no event type never matches the typed form", Msg(EventMessageType::BaseType, std::nullopt),
         EventMessageType::BaseType, BaseEventType::SceneLoaded, 4, false, false},
        {"no event type counts as 0 in the plain form", Msg(EventMessageType::BaseType, std::nullopt),
         EventMessageType::BaseType, BaseEventType::UNKNOWN, 0, false, true},
        {"same number of another enum kind", Msg(EventMessageType::PanelMessage, PanelType::LevelStartPanel),
         EventMessageType::PanelMessage, BaseEventType::SceneLoaded, 4, false, true},
        {"exact match", Msg(EventMessageType::BaseType, BaseEventType::SceneLoaded),
         EventMessageType::BaseType, BaseEventType::SceneLoaded, 4, true, true},
        {"other message type", Msg(EventMessageType::ClosePanel, BaseEventType::SceneLoaded),
         EventMessageType::BaseType, BaseEventType::SceneLoaded, 4, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message.IsType(c.type, c.typed), c.typedMatch) << c.name;
        EXPECT_EQ(c.message.IsType(c.type, c.plain), c.plainMatch) << c.name;
    }
}

// The object CheckMatch is called on is the pattern and the argument is the message, and the two
// are not interchangeable: anyBase accepts a message without a string, while pangBai refuses it.
TEST(EventMessage, CheckMatchComparesTheTriggerStringThenTheType) {
    EventMessage anyBase = MakeBaseMessage("");
    EventMessage pangBai = MakeBaseMessage("ShowPangBai");
    EventMessage noString;
    noString.messageType = EventMessageType::BaseType;
    EventMessage otherType = MakeBaseMessage("ShowPangBai");
    // The word is the same as in pangBai, so only the type can cause the refusal.
    otherType.messageType = EventMessageType::ClosePanel;
    EXPECT_TRUE(anyBase.CheckMatch(pangBai));
    EXPECT_TRUE(anyBase.CheckMatch(noString));
    EXPECT_FALSE(pangBai.CheckMatch(noString));
    EXPECT_TRUE(pangBai.CheckMatch(MakeBaseMessage("ShowPangBai")));
    EXPECT_FALSE(pangBai.CheckMatch(MakeBaseMessage("FinishLoading")));
    EXPECT_FALSE(pangBai.CheckMatch(otherType));
}

TEST(EventMessage, TextFormNamesTheTypeAndTheEvent) {
    EXPECT_EQ(Msg(EventMessageType::BaseType, BaseEventType::SceneInstantiated).ToString(),
              "<color=yellow>BaseType</color> - SceneInstantiated");
    EXPECT_EQ(MakePanelMessage(PanelType::SettingPanel).ToString(),
              "<color=yellow>PanelMessage</color> - SettingPanel");
    // Without an event the dash stays and nothing follows it.
    EXPECT_EQ(Msg(EventMessageType::UseTip, std::nullopt).ToString(), "<color=yellow>UseTip</color> - ");
}

}  // namespace
