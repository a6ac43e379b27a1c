#pragma once
// SceneManagementSystem: the current scene, the table of scenes by name, the entry
// operations menus and levels call, and the per-frame pass that has the current scene
// loaded, instantiated and announced, and the others released.
//
// Entry sequence of a scene that is not loaded yet:
//   EnterScene -> LoadingMessage(s) -> templates already loaded appear -> load request
//   -> loading -> Loaded -> SceneLoaded (state Instantiated) -> next frame Instantiate()
//   (progress 0.1) -> next frame SceneInstantiated (the loading panel hides).
//   From the pass after SceneLoaded, the previous scene gets SceneReleased (published
//   from a worker thread; its handler runs on the main thread) and, unless the new scene
//   names it as related, a release request.
//
// Every entry either completes that sequence or is refused before anything is
// published (false): an unknown name, a held instantiation lock, a scene without an
// entity. Entering a scene that is already instantiated places its templates again and
// announces SceneInstantiated one frame later, so the loading panel never waits for ever.
// A scene whose assets fail for good is reported once per entry: always to the log
// (critical, whatever the log switch says), and to the failure reporter (the message
// box, which offers the way back to the home scene).
//
// The static state belongs to the current runtime.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/rx/disposable.h"
#include "game/startup/event_message.h"
#include "game/startup/loading_panel_type.h"

namespace game {

class SceneInfo;

// What a level scene offers the scene system (the level catalogue implements it).
class LevelSceneHooks {
  public:
    virtual ~LevelSceneHooks() = default;
    // False when the scene system refused the entry.
    virtual bool EnterLevel() = 0;
    virtual void EnterNextLevel() = 0;
    // The chapter as its 32-bit value, and the index among its chapter's enabled levels.
    virtual std::int32_t LevelKestValue() const = 0;
    virtual std::int32_t LevelIndexValue() const = 0;
};

struct SceneLoadFailure {
    std::string sceneName;
    std::vector<std::string> failedAssets;  // "key: loader error"
    std::function<void()> backHome;         // enters the home scene
};

class SceneManagementSystem : public engine::ecs::System {
  public:
    using FailureReporter = std::function<void(const SceneLoadFailure&)>;
    using AnalyticsSink = std::function<void(const std::string& eventName, const std::string& label)>;

    void OnCreate(engine::ecs::World& world) override;
    void OnUpdate(engine::ecs::World& world) override;
    void OnDestroy(engine::ecs::World& world) override;

    // ---- entry (main thread)
    static bool EnterScene(std::string_view sceneName, LoadingPanelType loadingType);
    static bool EnterScene(const std::shared_ptr<SceneInfo>& sceneInfo);
    static void preEnterScene(const std::shared_ptr<SceneInfo>& sceneInfo);
    static bool isFromHomeEnterNext();
    static void enterSceneByWatchAd();
    static std::shared_ptr<SceneInfo> CurrentScene();
    static engine::ecs::Entity currentSceneEntity();

    static void AddInstantiateLock(std::int32_t id);
    static void RemoveInstantiateLock(std::int32_t id);
    static bool SceneInstantiateLock();

    // ---- scene table
    static void RegisterScene(const std::shared_ptr<SceneInfo>& scene);
    static std::shared_ptr<SceneInfo> FindScene(std::string_view name);
    static const std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>>& sceneDic();

    // ---- level analytics: "level" + chapter suffix + "_" + end, label "level" + index
    static void tongjiLevel(const LevelSceneHooks& info, const std::string& end);
    static void completeLevel();
    static void exitLevel();
    static std::string LevelEventName(std::int32_t kestValue, const std::string& end);

    // ---- hooks for other parts of the game
    // Runs at every accepted entry, before anything is placed (the level clue registry
    // clears itself here). Returns an id for RemoveSceneEntryCallback.
    static int AddSceneEntryCallback(std::function<void(SceneInfo&)> callback);
    static void RemoveSceneEntryCallback(int id);
    static void SetFailureReporter(FailureReporter reporter);
    // Where level analytics events go (the analytics service); logged until then.
    static void SetAnalyticsSink(AnalyticsSink sink);
    // The scene a failure report leads back to.
    static void SetHomeSceneName(std::string name);
    static const std::string& HomeSceneName();
    // Enters the home scene with the loading look Normal; false when there is none.
    static bool EnterHomeScene();

  private:
    void PerFramePass(engine::ecs::World& world);
    void RolePass(engine::ecs::World& world, engine::ecs::Entity current);
    void OtherScenesPass(engine::ecs::World& world, double t);
    void ReportFailure(engine::ecs::World& world, engine::ecs::Entity current);
    static void OnSceneLoaded(const EventMessage& message);
    static void InstantiateWhenUnlocked(EventMessage message);

    engine::ecs::EntityQuery* scenes_ = nullptr;
    engine::ecs::EntityQuery* others_ = nullptr;
    engine::ecs::EntityQuery* withoutRelated_ = nullptr;
    engine::ecs::EntityQuery* withoutState_ = nullptr;
    engine::ecs::EntityQuery* mirror_ = nullptr;
    engine::rx::Disposable loadedSubscription_;
    engine::rx::Disposable releasedSubscription_;
};

}  // namespace game
