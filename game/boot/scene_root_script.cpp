/*
 * Prepares the engine scene for placed templates and hands control to the start-up through the
 * loading panel. Awake publishes the parents and begins position linking; Start then makes the
 * panel and gives it the callback that calls GameManager::OnGameStart. The banner handlers are
 * kept in the runtime's StartupState and looked up at each pause or resume, so they may be set
 * before or after this component exists.
 */
#include "game/boot/scene_root_script.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/transform_world_position_linker.h"
#include "game/boot/game_manager.h"
#include "game/boot/internal/startup_state.h"
#include "game/menus/loading_panel_script.h"

namespace game {

void SceneRootScript::SetBannerHandlers(std::function<void()> hideBanner, std::function<void()> showBanner) {
    auto& state = StartupState::Current();
    state.hideBanner = std::move(hideBanner);
    state.showBanner = std::move(showBanner);
}

void SceneRootScript::Awake() {
    InstanceSlot<SceneRootScript>::Set(this);
    PrefabAsset::GameRoot = GameRoot.Get();
    PrefabAsset::UiRoot = UiRoot.Get();
    PrefabAsset::MaskRoot = MaskRoot.Get();
    PrefabAsset::SpriteMask = SpriteMask.Get();
    // The engine scene has loaded: objects placed by templates may now follow each other
    // by name, once a frame after every regular step.
    TransformWorldPositionLinker::init();
    pauseSubscription_ = engine::Platform::Current().OnApplicationPause().Subscribe([](bool paused) {
        auto& state = StartupState::Current();
        auto& handler = paused ? state.hideBanner : state.showBanner;
        if (handler)
            handler();
        else
            engine::Log::Trace(paused ? "banner: hide (no advertisement facade yet)"
                                      : "banner: show (no advertisement facade yet)");
    });
}

void SceneRootScript::Start() {
    // Without the panel nothing would call OnGameStart, so a missing template is logged as
    // critical.
    if (!loadPrefab) {
        engine::Log::Critical("the scene root has no loading panel template: the game cannot start");
        return;
    }
    loadingPanel_ = loadPrefab->Instantiate(UI_Root_Loading.Get());
    // The loading panel's first frame starts the game.
    engine::GameObject* made = loadingPanel_.Get();
    // The panel script may sit below the template's root. A failed instantiation and a template
    // without the script both give null and share one message.
    auto* panel = made ? made->GetComponentInChildren<LoadingPanelScript>(true) : nullptr;
    if (panel)
        panel->onFirstFrame = [] { GameManager::OnGameStart(); };
    else
        engine::Log::Critical(
            "the scene root's loading panel template has no loading panel: the game cannot start");
}

void SceneRootScript::OnDestroy() {
    // Ends the pause events for this component, so a destroyed scene root no longer switches the
    // banner.
    pauseSubscription_.Dispose();
    InstanceSlot<SceneRootScript>::Release(this);
}

}  // namespace game
