/*
 * Scene changes run as a small state machine over ECS components. An entry call records the chosen
 * scene in tables shared by the whole runtime and places what is already loaded; OnUpdate then
 * carries that scene's entity from Unloaded to Instantiated and afterwards releases or preloads
 * the others. The steps are joined by broker messages and one-frame delays rather than direct
 * calls. A scene must be registered before it can be entered by name, and OnCreate must have
 * subscribed before a Loaded scene can advance.
 */
#include "game/assets/scene_management_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "game/assets/addressable_system.h"
#include "game/assets/asset_components.h"
#include "game/assets/scene_info.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::ecs::All;
using engine::ecs::Buffer;
using engine::ecs::Entity;
using engine::ecs::JobBatch;
using engine::ecs::NoState;
using engine::ecs::World;

namespace {

// The scene system's state of this runtime.
struct SceneTables {
    // Set only by an accepted entry, so the per-frame pass keeps working on the entered scene
    // while preEnterScene has already moved currentScene on.
    Entity currentSceneEntity;
    std::shared_ptr<SceneInfo> currentScene;  // also set by preEnterScene
    std::shared_ptr<SceneInfo> enteredScene;  // the scene of currentSceneEntity
    // The transparent std::less<> lets FindScene search with a string_view without building a
    // std::string.
    std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>> sceneDic;
    bool isPreEnter = false;
    // A set, not a counter: adding id 7 twice is undone by one removal, while ids 7 and 9 must
    // both go before entries are accepted again.
    std::set<std::int32_t> SceneInstantiateLockSet;
    std::map<int, std::function<void(SceneInfo&)>> entryCallbacks;
    int nextCallbackId = 1;
    SceneManagementSystem::FailureReporter reporter;
    SceneManagementSystem::AnalyticsSink analytics;
    std::string homeScene;
    std::uint64_t entries = 0;
    // Equals entries once the current entry's failure has been reported. Both start at 0, but no
    // pass gets as far as reporting before the first entry has made entries 1.
    std::uint64_t reportedEntry = 0;
};

SceneTables& Tables() {
    return engine::Runtime::Current().Service<SceneTables>();
}

void Publish(const EventMessage& m) {
    engine::rx::MessageBroker::Default().Publish(m);
}

}  // namespace

// ---- entry

bool SceneManagementSystem::EnterScene(std::string_view sceneName, LoadingPanelType loadingType) {
    auto scene = FindScene(sceneName);
    if (!scene) {
        engine::Log::Error(std::string("进入场景失败") + "\n" + "未找到场景：" + std::string(sceneName));
        return false;
    }
    // Refused entries publish nothing: a loading message without its end would leave the
    // loading panel over the screen for good.
    if (SceneInstantiateLock()) {
        engine::Log::Trace("SceneLock");
        return false;
    }
    if (scene->entity().IsNull()) {
        engine::Log::Error(scene->Name() + ": the scene has no entity and cannot be entered");
        return false;
    }
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{false, 0.f, game::Name(loadingType)});
    return EnterScene(scene);
}

// The refusals all come before the callbacks and the table writes, so a false return leaves the
// current scene as it was. Loading itself is not started here but by the next passes of OnUpdate.
bool SceneManagementSystem::EnterScene(const std::shared_ptr<SceneInfo>& sceneInfo) {
    if (!sceneInfo) {
        engine::Log::Trace("SceneInfoNull");
        return false;
    }
    if (SceneInstantiateLock()) {
        engine::Log::Trace("SceneLock");
        return false;
    }
    const Entity entity = sceneInfo->entity();
    World* world = sceneInfo->manager;
    if (entity.IsNull() || !world || !world->Exists(entity)) {
        engine::Log::Error(sceneInfo->Name() + ": the scene has no entity and cannot be entered");
        return false;
    }
    auto& s = Tables();
    const auto callbacks = s.entryCallbacks;  // a callback may remove itself
    for (auto& [id, callback] : callbacks) callback(*sceneInfo);

    engine::Log::Trace("EnterScene.name=" + sceneInfo->Name());
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{false, 0.f, std::string()});

    // Read before the entry changes anything; it decides at the end whether this is a re-entry
    // that the per-frame pass would not announce.
    const auto* state = world->TryGet<SceneStateCpn>(entity);
    const bool alreadyInstantiated = state && state->state == SceneState::Instantiated;
    // Opens a new reporting round, so ReportFailure may report again even when the same scene is
    // entered twice.
    ++s.entries;
    // A scene that failed before gets a fresh set of attempts.
    if (auto* loader = world->GetSystem<AddressableSystem>()) loader->ForgetFailures(*world, entity);

    // Set before Instantiate(), so code running inside it already gets the new scene from
    // CurrentScene().
    s.currentScene = sceneInfo;
    sceneInfo->Instantiate();
    s.isPreEnter = false;
    // From here the per-frame pass follows the new entity. enteredScene changes together with it
    // because the SceneLoaded notice carries both.
    s.currentSceneEntity = entity;
    s.enteredScene = sceneInfo;

    if (alreadyInstantiated) {
        // Its state stays Instantiated, so the pass would announce nothing: take the roles
        // now (so its instances are not released as "another scene") and finish the
        // sequence one frame after the placement, as a loaded scene does.
        if (auto* system = world->GetSystem<SceneManagementSystem>()) system->RolePass(*world, entity);
        const EventMessage done = SceneNotice::Instantiated(sceneInfo, entity);
        engine::rx::MainThreadScheduler::Current().AfterFrames(1, [done] { Publish(done); });
    }
    return true;
}

// Chooses a scene without entering it: no message and no load request. The flag makes
// enterSceneByWatchAd enter this very scene instead of the next one; an accepted entry clears it.
void SceneManagementSystem::preEnterScene(const std::shared_ptr<SceneInfo>& sceneInfo) {
    auto& s = Tables();
    s.isPreEnter = true;
    s.currentScene = sceneInfo;
}

bool SceneManagementSystem::isFromHomeEnterNext() {
    return Tables().isPreEnter;
}

void SceneManagementSystem::enterSceneByWatchAd() {
    auto& s = Tables();
    // This copy keeps the level alive through EnterLevel() or EnterNextLevel(), which may put
    // another scene into currentScene.
    const std::shared_ptr<SceneInfo> keep = s.currentScene;
    // A cross-cast: it succeeds only for scenes that also implement LevelSceneHooks, and gives
    // null when there is no current scene.
    auto* info = dynamic_cast<LevelSceneHooks*>(keep.get());
    if (!info) {
        engine::Log::Trace("enterSceneByWatchAd.info == null");
        return;
    }
    if (s.isPreEnter) {
        engine::Log::Trace("enterSceneByWatchAd.1");
        info->EnterLevel();
    } else {
        engine::Log::Trace("enterSceneByWatchAd.2");
        info->EnterNextLevel();
    }
    Tables().isPreEnter = false;
}

std::shared_ptr<SceneInfo> SceneManagementSystem::CurrentScene() {
    return Tables().currentScene;
}
Entity SceneManagementSystem::currentSceneEntity() {
    return Tables().currentSceneEntity;
}

void SceneManagementSystem::AddInstantiateLock(std::int32_t id) {
    Tables().SceneInstantiateLockSet.insert(id);
}
void SceneManagementSystem::RemoveInstantiateLock(std::int32_t id) {
    Tables().SceneInstantiateLockSet.erase(id);
}
bool SceneManagementSystem::SceneInstantiateLock() {
    return !Tables().SceneInstantiateLockSet.empty();
}

// ---- scene table

void SceneManagementSystem::RegisterScene(const std::shared_ptr<SceneInfo>& scene) {
    // emplace does not overwrite, so the first scene keeps a contested name. Registering the same
    // object again passes silently.
    auto [it, added] = Tables().sceneDic.emplace(scene->Name(), scene);
    if (!added && it->second != scene)
        engine::Log::Error("scene name '" + scene->Name() + "' is registered twice: the first is kept");
}

std::shared_ptr<SceneInfo> SceneManagementSystem::FindScene(std::string_view name) {
    auto& dic = Tables().sceneDic;
    auto it = dic.find(name);
    return it == dic.end() ? nullptr : it->second;
}

const std::map<std::string, std::shared_ptr<SceneInfo>, std::less<>>& SceneManagementSystem::sceneDic() {
    return Tables().sceneDic;
}

// ---- analytics

std::string SceneManagementSystem::LevelEventName(std::int32_t kestValue, const std::string& end) {
    // Values outside 0 to 2 keep this word, which has no leading underscore: 1 with "exit" gives
    // "level_ub_exit", 3 gives "levelnone_exit".
    const char* suffix = "none";
    switch (kestValue) {
        case 0:
            suffix = "_tarn";
            break;  // KestT
        case 1:
            suffix = "_ub";
            break;  // KestU
        case 2:
            suffix = "_ek";
            break;  // KestE
        default:
            break;
    }
    return std::string("level") + suffix + "_" + end;
}

void SceneManagementSystem::tongjiLevel(const LevelSceneHooks& info, const std::string& end) {
    const std::string name = LevelEventName(info.LevelKestValue(), end);
    const std::string label = "level" + std::to_string(info.LevelIndexValue());
    if (auto& sink = Tables().analytics)
        sink(name, label);
    else
        engine::Log::Info("analytics event " + name + " / " + label);
}

void SceneManagementSystem::completeLevel() {
    // The cast gives null for a scene that is not a level, and then no event is sent.
    if (auto* level = dynamic_cast<LevelSceneHooks*>(CurrentScene().get())) tongjiLevel(*level, "comlete");
}

void SceneManagementSystem::exitLevel() {
    if (auto* level = dynamic_cast<LevelSceneHooks*>(CurrentScene().get())) tongjiLevel(*level, "exit");
}

// ---- hooks

int SceneManagementSystem::AddSceneEntryCallback(std::function<void(SceneInfo&)> callback) {
    auto& s = Tables();
    // Ids start at 1 and are not handed out twice in a runtime. The map is ordered by id, so
    // callbacks run in the order they were added.
    const int id = s.nextCallbackId++;
    s.entryCallbacks[id] = std::move(callback);
    return id;
}
void SceneManagementSystem::RemoveSceneEntryCallback(int id) {
    Tables().entryCallbacks.erase(id);
}
void SceneManagementSystem::SetFailureReporter(FailureReporter reporter) {
    Tables().reporter = std::move(reporter);
}
void SceneManagementSystem::SetAnalyticsSink(AnalyticsSink sink) {
    Tables().analytics = std::move(sink);
}
void SceneManagementSystem::SetHomeSceneName(std::string name) {
    Tables().homeScene = std::move(name);
}

const std::string& SceneManagementSystem::HomeSceneName() {
    return Tables().homeScene;
}

bool SceneManagementSystem::EnterHomeScene() {
    const std::string home = HomeSceneName();
    if (home.empty()) {
        engine::Log::Error(
            "SceneManagementSystem: no home scene has been named; there is nowhere to go home to");
        return false;
    }
    return EnterScene(home, LoadingPanelType::Normal);
}

// ---- the system

void SceneManagementSystem::OnCreate(World& w) {
    scenes_ = &w.Query(All<SceneDataCpn>());
    others_ = &w.Query(All<SceneStateCpn, SceneDataCpn, NameCpn>());
    // This query and the next find scene entities still lacking a component that PerFramePass
    // insists on; OnUpdate supplies it.
    withoutRelated_ = &w.Query(All<SceneDataCpn>().None<Buffer<RelatedEntityBuffer_2>>());
    withoutState_ = &w.Query(All<SceneDataCpn>().None<SceneStateCpn>());
    mirror_ = &w.Query(All<SceneStateCpn, AssetLoadingStateCpn>());
    auto& broker = engine::rx::MessageBroker::Default();
    World* world = &w;
    // This handler does its state change on the publishing thread, inside Publish. The release
    // handler below has to hop to the main thread, since its notices come from job threads.
    loadedSubscription_ =
        broker.Receive<EventMessage>()
            .Where([](const EventMessage& m) { return SceneNotice::Is(m, BaseEventType::SceneLoaded); })
            .Subscribe([world](const EventMessage& m) {
                // Written at once, so the next pass does not announce it again.
                if (auto* st = world->TryGet<SceneStateCpn>(SceneNotice::Read(m)->entity))
                    st->state = SceneState::Instantiated;
                engine::rx::MainThreadScheduler::Current().AfterFrames(1,
                                                                       [m] { InstantiateWhenUnlocked(m); });
            });
    releasedSubscription_ =
        broker.Receive<EventMessage>()
            .Where([](const EventMessage& m) { return SceneNotice::Is(m, BaseEventType::SceneReleased); })
            .ObserveOnMainThread()
            .Subscribe([](const EventMessage& m) {
                // The notice carries a name instead of the scene object, so the scene comes from
                // the table; a nameless or unregistered one is ignored.
                const auto released = SceneNotice::Read(m);
                if (!released->name) return;
                if (auto scene = FindScene(*released->name)) scene->Destroy();
            });
}

void SceneManagementSystem::OnDestroy(World&) {
    // The loaded handler holds a raw World pointer, so it must not outlive the world.
    loadedSubscription_.Dispose();
    releasedSubscription_.Dispose();
}

// Tries again once a frame while a lock is held; the message is taken by value because it has to
// survive until then. With SceneLoaded in frame 10 and no lock, Instantiate() runs in frame 11 and
// SceneInstantiated goes out in frame 12; a lock held through frame 14 moves these to 15 and 16.
void SceneManagementSystem::InstantiateWhenUnlocked(EventMessage message) {
    if (SceneInstantiateLock()) {
        engine::rx::MainThreadScheduler::Current().AfterFrames(
            1, [message] { InstantiateWhenUnlocked(message); });
        return;
    }
    if (auto scene = SceneNotice::Read(message)->SceneAs<SceneInfo>()) scene->Instantiate();
    const EventMessage instantiated = SceneNotice::InstantiatedAfter(message);
    engine::rx::MainThreadScheduler::Current().AfterFrames(1, [instantiated] { Publish(instantiated); });
}

void SceneManagementSystem::OnUpdate(World& w) {
    // Runs before the mirror below, so it acts on the states copied in the previous pass. Missing
    // components are added through the command buffer, not directly, because the queries are being
    // iterated.
    PerFramePass(w);
    auto& cmd = w.Commands();
    withoutRelated_->ForEach([&](Entity e) { cmd.AddBuffer<RelatedEntityBuffer_2>(e); });
    withoutState_->ForEach([&](Entity e) { cmd.Add(e, SceneStateCpn{}); });
    mirror_->ForEach([](SceneStateCpn& scene, const AssetLoadingStateCpn& load) {
        switch (load.state) {
            case LoadState::Unloaded:
                scene.state = SceneState::Unloaded;
                break;
            case LoadState::Loading:
                scene.state = SceneState::Loading;
                break;
            case LoadState::Loaded:
                // Instantiated is this system's own step beyond Loaded. Copying Loaded over it
                // would have the scene announced and placed again and again.
                if (scene.state != SceneState::Instantiated) scene.state = SceneState::Loaded;
                break;
            case LoadState::Error:
                // The scene state stays as it was; PerFramePass looks for this error while the
                // scene is still Loading.
                break;
        }
    });
}

void SceneManagementSystem::PerFramePass(World& w) {
    auto& s = Tables();
    const Entity current = s.currentSceneEntity;
    if (current.IsNull() || !w.HasBuffer<RelatedEntityBuffer_2>(current)) return;
    auto* state = w.TryGet<SceneStateCpn>(current);
    auto* load = w.TryGet<AssetLoadingStateCpn>(current);
    if (!state || !load) return;
    switch (state->state) {
        case SceneState::Unloaded:
            // The request is repeated every pass until the mirror shows another state.
            w.Commands().Add(current, AddressableAssetGroupNeedLoadTag{w.ElapsedTime()});
            break;
        case SceneState::Loading:
            if (load->state == LoadState::Error) ReportFailure(w, current);
            break;
        case SceneState::Loaded:
            // The notice makes the loaded handler set Instantiated, so the next pass already goes
            // to OtherScenesPass. The roles must be right by then, or the new scene would be
            // treated as one to release.
            Publish(SceneNotice::Loaded(s.enteredScene, current));
            RolePass(w, current);
            break;
        case SceneState::Instantiated:
            OtherScenesPass(w, w.ElapsedTime());
            break;
    }
}

// Rewrites both flags on every scene, which also clears those of the previous one. A scene that
// lists itself as related still counts only as current.
void SceneManagementSystem::RolePass(World& w, Entity current) {
    std::vector<RelatedEntityBuffer_2> related;
    if (auto* list = w.TryGetBuffer<RelatedEntityBuffer_2>(current)) related = list->Items();
    scenes_->ForEach([&](Entity e, SceneDataCpn& roles) {
        roles.isCurrentScene = e == current;
        roles.isCurrentRelatedScene =
            e != current && std::any_of(related.begin(), related.end(),
                                        [e](const RelatedEntityBuffer_2& r) { return r.entity == e; });
    });
}

void SceneManagementSystem::OtherScenesPass(World&, double t) {
    // Most frames every other scene is settled; only then is the job worth starting.
    bool work = false;
    // This check repeats the job's conditions. A case added to the job alone would not start it.
    others_->ForEach([&](const SceneStateCpn& st, const SceneDataCpn& roles) {
        if (roles.isCurrentScene) return;
        if (st.state == SceneState::Instantiated) work = true;
        if (roles.isCurrentRelatedScene ? st.state == SceneState::Unloaded : st.state != SceneState::Unloaded)
            work = true;
    });
    if (!work) return;
    others_->ParallelForEach(16, [t](JobBatch<NoState>& batch, Entity e, SceneStateCpn& st,
                                     const SceneDataCpn& roles, const NameCpn& name) {
        if (roles.isCurrentScene) return;
        // A previous scene found Instantiated gets its notice and drops to Loaded, so the notice
        // is not repeated. In the same visit it is tagged for release if unrelated, or stays
        // Loaded if related.
        if (st.state == SceneState::Instantiated) {
            Publish(SceneNotice::Released(e, name.name.ToString()));  // the handler hops to the main thread
            st.state = SceneState::Loaded;
        }
        if (roles.isCurrentRelatedScene) {
            if (st.state == SceneState::Unloaded) batch.commands.Add(e, AddressableAssetGroupNeedLoadTag{t});
        } else if (st.state != SceneState::Unloaded) {
            batch.commands.Add(e, AddressableAssetGroupNeedReleaseTag{t});
        }
    });
}

void SceneManagementSystem::ReportFailure(World& w, Entity current) {
    auto& s = Tables();
    // The error state lasts for many passes; this lets only the first report of an entry through.
    if (s.reportedEntry == s.entries) return;
    auto* loader = w.GetSystem<AddressableSystem>();
    if (!loader) return;
    const auto failed = loader->FailedChildren(w, current);
    // An empty list leaves the entry unreported, so the next pass asks again.
    if (failed.empty()) return;
    s.reportedEntry = s.entries;
    SceneLoadFailure failure;
    // Not currentScene, since preEnterScene may already have put another scene there.
    failure.sceneName = s.enteredScene ? s.enteredScene->Name() : std::string("?");
    failure.failedAssets = failed;
    const std::string home = s.homeScene;
    // The name is captured by value, so backHome can be called long after this pass and leads to
    // the home scene known when the failure was reported.
    failure.backHome = [home] {
        if (!home.empty()) EnterScene(home, LoadingPanelType::Normal);
    };
    std::string text = "scene '" + failure.sceneName + "' cannot be loaded:";
    for (auto& f : failed) text += "\n  " + f;
    engine::Log::Critical(text);
    if (s.reporter) s.reporter(failure);
}

}  // namespace game
