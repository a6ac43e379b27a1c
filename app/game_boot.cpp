/*
 * Registers the engine's component kinds and fonts, then the game's own kinds, opens the content
 * pack and turns the main scene template into the roots of the engine scene. Loads block here, so
 * the caller gets either a populated scene or false with the reason in error. The tutorial comes
 * last because it hangs under an object of that scene, and its absence does not stop the start.
 * The state section reads the running game and changes nothing.
 */
#include "app/game_boot.h"

#include <memory>
#include <vector>

#include "app/game_kinds.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_content.h"
#include "game/assets/asset_components.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/game_manager.h"
#include "game/menus/loading_panel_script.h"
#include "game/startup/task_dispatcher.h"

namespace app {

void PrepareEngineContent(const std::string& contentDir) {
    engine::RegisterRenderComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterInputComponents();
    engine::ui::FontLibrary::Current().AddSearchFolder(contentDir + "/fonts");
    engine::EventSystem::Current();
}

namespace {

// The guided first level lives for the whole run under MaskRoot, so that it hears the
// start panel's first entry and follows the player from there into the level. A pack
// without it (or with a broken one) runs without a tutorial.
void PlaceTutorial(engine::resources::AssetLoader& loader) {
    using namespace engine::resources;
    // Asking the pack first separates a pack that has no tutorial, which is a warning, from one
    // whose tutorial does not load, which is an error below. Neither stops the game.
    if (!loader.Pack().Find(kTutorialAddress)) {
        engine::Log::Warning(std::string("no template '") + kTutorialAddress +
                             "': the game runs without a tutorial");
        return;
    }
    // Found by path from the scene's roots, so the main scene's children must already have been
    // detached from their holder when this runs.
    engine::GameObject* maskRoot = engine::Runtime::Current().GetScene().Find("SceneRoot/MaskRoot");
    AssetHandle handle = loader.Load(kTutorialAddress);
    auto templ = loader.Wait(handle) ? handle.As<TemplateAsset>() : nullptr;
    // The tests run left to right, so nothing is instantiated without both a parent and a
    // template. If MaskRoot is what is missing, the handle may hold no error and the message then
    // gives no reason.
    if (!maskRoot || !templ || !templ->Instantiate(maskRoot, false))
        engine::Log::Error(std::string("the tutorial cannot be placed") +
                           (handle.Error().empty() ? std::string() : ": " + handle.Error()) +
                           "; the game runs without it");
}

}  // namespace

bool BootGame(const std::string& contentDir, bool headless, std::string* error) {
    using namespace engine::resources;
    RegisterGameKinds(ComponentRegistry::Global(), DataAssetRegistry::Global());
    auto& loader = AssetLoader::Default();
    const ContentPack& pack = loader.Open(contentDir);
    if (!pack.Exists()) {
        *error = contentDir + ": no content folder there";
        return false;
    }
    // Problems inside an existing pack are only logged; a missing folder is what ends the boot.
    for (auto& problem : pack.Errors()) engine::Log::Warning("content: " + problem);

    // Set before the main scene is made, since making it starts the game and a failure can follow
    // from there. The handlers only ask for a quit with status 1, and the frame loop then ends the
    // run.
    if (headless) {
        auto quitFailed = [] { engine::Runtime::Current().RequestQuit(1); };
        game::GameManager::SetStartFailureHandler([quitFailed](const std::string&) { quitFailed(); });
        game::SceneManagementSystem::SetFailureReporter(
            [quitFailed](const game::SceneLoadFailure&) { quitFailed(); });
    }

    game::TaskDispatcher::Instance();
    AssetHandle mainScene = loader.Load(kMainSceneAddress);
    if (!loader.Wait(mainScene)) {
        *error = "the main scene cannot be made: " + mainScene.Error();
        return false;
    }
    auto templ = mainScene.As<TemplateAsset>();
    engine::GameObject* holder = templ ? templ->Instantiate(nullptr, false) : nullptr;
    if (!holder) {
        *error = std::string("the main scene template '") + kMainSceneAddress + "' cannot be instantiated";
        return false;
    }
    // Each child of the template is a root of the engine scene.
    std::vector<engine::GameObject*> roots;
    // The pointers are copied out first because SetParent(nullptr) takes a child out of the list
    // this loop walks.
    for (auto& child : holder->Children()) roots.push_back(child.get());
    for (auto* root : roots) root->SetParent(nullptr);
    // The holder goes after its children have left it, or they would be destroyed along with it.
    engine::DestroyImmediate(holder);
    loader.Release(mainScene);
    PlaceTutorial(loader);
    return true;
}

nlohmann::json GameStateSection() {
    nlohmann::json out;
    const auto scene = game::SceneManagementSystem::CurrentScene();
    const auto entity = game::SceneManagementSystem::currentSceneEntity();
    if (scene) {
        // "none" means there is a current scene whose entity has no state component; with no scene
        // at all, currentScene is null instead.
        std::string state = "none";
        if (auto* st = engine::ecs::World::Default().TryGet<game::SceneStateCpn>(entity))
            state = game::Name(st->state);
        out["currentScene"] = {{"name", scene->Name()}, {"state", state}};
    } else {
        out["currentScene"] = nullptr;
    }
    nlohmann::json panels = nlohmann::json::array();
    // Names the direct children of UiRoot that are active together with their ancestors. Without a
    // UiRoot the list is empty, not null.
    if (auto* ui = game::PrefabAsset::UiRoot.Get())
        for (auto& child : ui->Children())
            if (child->ActiveInHierarchy()) panels.push_back(child->Name());
    out["openPanels"] = panels;
    if (auto* loading = game::LoadingPanelScript::instance()) {
        out["loadingPanel"] = {{"visible", loading->IsVisible()},
                               {"look", game::Name(loading->currentLoadingType)},
                               {"showing", loading->isShowLoading},
                               {"fill", loading->FillAmount()},
                               {"text", loading->ProgressText()}};
    } else {
        out["loadingPanel"] = nullptr;
    }
    return out;
}

}  // namespace app
