/*
 * Brings the game from an empty runtime to its home scene: the registry is loaded asynchronously,
 * published as Main, initialised, and one frame later the home scene is entered. The registry, its
 * load handle and the failure hook sit in the runtime's StartupState, which the static functions
 * share. A load error, a wrong asset type and a refused home scene all end in FailStart. Reading
 * the registry from content and cross-checking its lists are separate paths that do not touch this
 * state.
 */
#include "game/boot/game_manager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/scheduler.h"
#include "game/assets/asset_kinds.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/internal/startup_state.h"
#include "game/levels/level_scene_manager.h"
#include "game/localization/text_lookup.h"
#include "game/persistence/access_settings.h"
#include "game/persistence/save_handler.h"

namespace game {

// The state belongs to the current runtime and not to a static variable, so a registry or handler
// set in one runtime is not seen by another.
StartupState& StartupState::Current() {
    return engine::Runtime::Current().Service<StartupState>();
}

namespace {

void FailStart(const std::string& why) {
    // Written whatever the log switch says: the loading panel stays up, so this line is
    // all a player (or a headless run) gets to see.
    engine::Log::Critical("the game cannot start: " + why);
    // The handler is optional and runs after the log line, so the reason is already written if the
    // handler ends the program.
    if (auto& handler = StartupState::Current().startFailure) handler(why);
}

}  // namespace

std::shared_ptr<GameManager> GameManager::Main() {
    return StartupState::Current().main;
}

void GameManager::OnGameStart() {
    engine::Log::SetEnabled(false);
    engine::Runtime::Current().SetTargetFrameRate(60);
    auto& state = StartupState::Current();
    // The save file's key is derived while the registry and its assets load.
    SaveHandler::BeginOpening();
    // The handle goes into the runtime's state and not into a local variable, so it outlives this
    // function, which returns without waiting for the load.
    state.registryHandle = engine::resources::AssetLoader::Default().Load("GameManager");
    state.registryHandle.OnDone([](const engine::resources::AssetHandle& done) {
        if (done.Failed()) {
            FailStart("the registry 'GameManager' does not load: " + done.Error());
            return;
        }
        // An address can load without error and still hold another kind of asset. The cast then
        // gives null, which is reported as a failure of its own.
        auto registry = done.As<GameManager>();
        if (!registry) {
            FailStart("the address 'GameManager' is not a GameManager");
            return;
        }
        // Main is set before Init runs, so code reached from Init can already find the registry.
        StartupState::Current().main = registry;
        registry->Init();
        engine::Log::Trace("GameManager.OnGameStart.Completed=");
        // The callback holds its own shared pointer to the registry, which keeps homeScene valid
        // until the next frame.
        engine::rx::MainThreadScheduler::Current().AfterFrames(1, [registry] {
            if (!SceneManagementSystem::EnterScene(registry->homeScene, LoadingPanelType::Normal))
                FailStart("the home scene '" + registry->homeScene + "' cannot be entered");
        });
    });
}

// Opening the save store and loading slot 0 stay ahead of the statistics, access settings and
// player data. A missing statistics, player data or hub asset is only warned about, and the
// remaining steps still run, so a registry without them still reaches the home scene.
void GameManager::Init() {
    SaveHandler::Initialize();
    SaveHandler::LoadTempData(0);
    if (_statsManager)
        _statsManager->Initialize();
    else
        engine::Log::Warning("GameManager.Init: no _statsManager, the statistics flags keep their defaults");
    AccessSettings::Initialize();
    if (_playerDataMgr)
        _playerDataMgr->Init();
    else
        engine::Log::Warning(
            "GameManager.Init: no _playerDataMgr, no energy, tips, pieces or chapter records");
    if (hubManager)
        hubManager->Init();
    else
        engine::Log::Warning("GameManager.Init: no hubManager, every hub text reads as missing");
    // Text providers and cells read the string collection without the registry at hand.
    MLSCollectionStaticMethod::UseCollection(_mlsCollection.Shared());
    TextLookup::Use(_mlsCollection.Shared(), _objectTagCollection.Shared());
    auto& world = engine::ecs::World::Default();
    InstallAssetSystems(world);
    // The asset systems are installed in this world before the first entity is made. Records of
    // the first two lists are used without a test, so those lists must not hold null; a scene
    // reference can be unset and is skipped then.
    for (auto& record : PrefabAssets) record->InitEntity(world);
    for (auto& record : ScriptableAssets) record->InitEntity(world);
    for (auto& scene : SceneInfos)
        if (scene) scene->InitEntity(world);
    SceneManagementSystem::SetHomeSceneName(homeScene);
    LevelSceneManager::SetLevelSelectionSceneName(levelSelectionScene);
}

// Answers from the collections that Init handed to TextLookup, so callers need no registry
// pointer.
std::string GameManager::GetMls(std::int64_t id) {
    return TextLookup::GetMls(id);
}

std::int64_t GameManager::GetTagMlsId(std::int32_t tag) {
    return TextLookup::GetTagMlsId(tag);
}

void GameManager::SetStartFailureHandler(std::function<void(const std::string&)> handler) {
    StartupState::Current().startFailure = std::move(handler);
}

// A required name must be present in the content, an optional one may be left out. Init still
// tests _statsManager although it is required here, so a registry filled in by other means works
// too.
void ReadGameManager(GameManager& g, engine::resources::FieldReader& r) {
    r.Required("_statsManager", g._statsManager)
        .Optional("_mlsCollection", g._mlsCollection)
        .Optional("_objectTagCollection", g._objectTagCollection)
        .Optional("_playerDataMgr", g._playerDataMgr)
        .Optional("hubManager", g.hubManager)
        .Required("homeScene", g.homeScene)
        .Required("levelSelectionScene", g.levelSelectionScene)
        .Required("PrefabAssets", g.PrefabAssets)
        .Optional("ScriptableAssets", g.ScriptableAssets)
        .Required("SceneInfos", g.SceneInfos);
}

// ---- content check

std::vector<ContentIssue> GameManager::Validate(
    const engine::resources::ContentPack& pack,
    const std::function<const engine::Asset*(const std::string&)>& loaded) const {
    using engine::resources::AddressKind;
    // Problems are gathered and not stopped at, so one run reports them all. Those of the registry
    // itself are filed under its asset name, or under "GameManager" when it has none.
    std::vector<ContentIssue> issues;
    const std::string self = Name().empty() ? "GameManager" : Name();
    auto issue = [&](std::string address, std::string path, std::string message) {
        issues.push_back({std::move(address), std::move(path), std::move(message)});
    };

    // Both record lists share this map, so a key must be unique across them. If PrefabAssets 0 and
    // 3 both use "Shop", the issue is placed at /PrefabAssets/3/Key and names /PrefabAssets/0/Key
    // as the first use.
    std::map<std::string, std::string> keyAt;  // key -> path of its first record
    auto checkRecord = [&](const AssetData& record, const std::string& path, AddressKind kind) {
        const auto* address = pack.Find(record.Key);
        const char* wanted = kind == AddressKind::Template ? "template" : "data asset";
        if (!address)
            issue(self, path + "/Key", std::string("no ") + wanted + " at address '" + record.Key + "'");
        else if (address->kind != kind)
            issue(self, path + "/Key",
                  "'" + record.Key + "' is a " + (kind == AddressKind::Template ? "data asset" : "template") +
                      ", expected a " + wanted);
        else if (kind == AddressKind::Template) {
            // An asset that did not load, or is no template, gives null here and is passed over:
            // this test reports only a loaded template whose root lacks the component.
            auto* templ = dynamic_cast<const engine::resources::TemplateAsset*>(loaded(record.Key));
            if (templ && !templ->RootComponent<PrefabAsset>())
                issue(record.Key, "/components", "the root object has no PrefabAsset component");
        }
        // The key is recorded even when its address was just reported as bad, so groups that name
        // it do not raise a second issue for the same mistake.
        auto [it, fresh] = keyAt.emplace(record.Key, path + "/Key");
        if (!fresh) issue(self, path + "/Key", "the key '" + record.Key + "' is also used by " + it->second);
    };
    for (size_t i = 0; i < PrefabAssets.size(); ++i)
        checkRecord(*PrefabAssets[i], "/PrefabAssets/" + std::to_string(i), AddressKind::Template);
    for (size_t i = 0; i < ScriptableAssets.size(); ++i)
        checkRecord(*ScriptableAssets[i], "/ScriptableAssets/" + std::to_string(i), AddressKind::DataAsset);

    // Filled completely before the menu scenes and related scenes are looked up, so the order of
    // SceneInfos does not matter.
    std::set<std::string> scenes;
    for (size_t i = 0; i < SceneInfos.size(); ++i)
        if (!scenes.insert(SceneInfos[i].Key()).second)
            issue(self, "/SceneInfos/" + std::to_string(i),
                  "the scene '" + SceneInfos[i].Key() + "' is listed twice");
    if (!scenes.count(homeScene)) issue(self, "/homeScene", "no scene '" + homeScene + "' among SceneInfos");
    if (!scenes.count(levelSelectionScene))
        issue(self, "/levelSelectionScene", "no scene '" + levelSelectionScene + "' among SceneInfos");

    // Groups can be shared or nest each other, so each is checked once, by its pointer. If A nests
    // B and B nests A, the second visit to A returns at once and the recursion ends.
    std::set<const AddressableAssetGroup*> seen;
    std::function<void(const AddressableAssetGroup&)> checkGroup = [&](const AddressableAssetGroup& group) {
        if (!seen.insert(&group).second) return;
        // Child keys are compared with the keys of both record lists, so this has to run after
        // those lists were checked.
        for (size_t j = 0; j < group.childAssetsKey.size(); ++j)
            if (!keyAt.count(group.childAssetsKey[j]))
                issue(group.Name(), "/childAssetsKey/" + std::to_string(j),
                      "no record with the key '" + group.childAssetsKey[j] + "' in " + self);
        for (auto& nested : group.childGroups)
            if (nested) checkGroup(*nested);
        // Only a scene has related scenes; for a plain group the cast gives null and the step is
        // skipped.
        if (auto* scene = dynamic_cast<const SceneInfo*>(&group))
            for (size_t j = 0; j < scene->relatedScenes.size(); ++j)
                if (!scenes.count(scene->relatedScenes[j]))
                    issue(group.Name(), "/relatedScenes/" + std::to_string(j),
                          "no scene '" + scene->relatedScenes[j] + "' among " + self + "'s SceneInfos");
    };
    for (auto& scene : SceneInfos)
        if (scene) checkGroup(*scene);
    return issues;
}

}  // namespace game
