#pragma once
// The game as the program runs it headless, in this process, over the real content pack:
// the engine's and the game's kinds, the main scene, the desktop services (companion with
// a virtual host clock, simulated advertisements, message box, network bridge), booted
// to the home scene on a virtual clock. Panels are worked through their own buttons.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_boot.h"
#include "app/game_kinds.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/input/input_content.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/render/render_content.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/message_broker.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_content.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/game_manager.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/save_handler.h"
#include "game/services/desktop_companion.h"
#include "game/services/desktop_services.h"
#include "game/services/simulated_ad_network.h"
#include "game/startup/message_faces.h"
#include "tests/game/menus/menu_clock.h"
#include "tests/support/temp_pack.h"

namespace menus_test {

inline std::string SourceDir() {
    const char* s = std::getenv("SLEUTH_SOURCE_DIR");
    return s ? s : ".";
}

inline nlohmann::json GameSettings() {
    std::string error;
    auto settings = engine::Settings::Load(SourceDir() + "/content/settings.json", "", &error);
    return settings.Values();
}

class MenuWorld {
  public:
    using Result = game::SimulatedAdNetwork::NextResult;

    // `hostClock`: the host's clock at start, seconds since 1970 (0: none). A window size
    // draws every frame into an offscreen target of that many pixels.
    // `contentDir`: another content pack than the shipped one (empty: content/).
    explicit MenuWorld(std::int64_t hostClock = At("2026-03-05 10:00"), int width = 0, int height = 0,
                       const std::string& contentDir = "")
        : runtime_(std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>())) {
        UseTestZone();
        std::string error;
        engine::Platform::Current().Configure(data_.Root(), engine::Settings(GameSettings()), &error);
        if (width > 0) {
            engine::RendererOptions ro;
            ro.headless = true;
            ro.width = width;
            ro.height = height;
            if (!engine::Renderer::Current().Open(ro, &error)) ADD_FAILURE() << error;
        }
        runtime_->AddHook(engine::Phase::Update, 50,
                          [] { engine::NativeBridge::Current().DeliverMessages(); });
        const std::string content = contentDir.empty() ? SourceDir() + "/content" : contentDir;
        app::PrepareEngineContent(content);
        game::SaveHandlerOptions save;
        save.rounds = 1000;
        game::SaveHandler::Initialize(save);
        if (!app::BootGame(content, true, &error)) {
            ADD_FAILURE() << error;
            return;
        }
        game::DesktopServicesOptions services;
        services.headless = true;
        if (hostClock > 0) services.hostClock = hostClock;
        services.contentDir = content;
        if (!game::InstallDesktopServices(services, &error)) ADD_FAILURE() << error;
        booted_ = RunUntil([] { return game::SceneManagementSystem::CurrentScene() && Home() != nullptr; });
        Seconds(1.5);  // the loading panel has gone and every advertisement has loaded
    }
    ~MenuWorld() {
        runtime_.reset();
        engine::Log::SetEnabled(true);
    }
    bool Booted() const { return booted_; }
    engine::Runtime& Runtime() { return *runtime_; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (engine::resources::AssetLoader::Default().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            runtime_->Step();
            static_cast<engine::FixedStepClock&>(runtime_->Clock()).Advance();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static engine::GameObject* Home() {
        return game::PrefabAsset::UiRoot ? game::PrefabAsset::UiRoot->Find("HomeScreen") : nullptr;
    }
    static engine::GameObject* Ui(const std::string& path) {
        return game::PrefabAsset::UiRoot ? game::PrefabAsset::UiRoot->Find(path) : nullptr;
    }
    // Enters a scene by name as a menu does, and waits until it is on screen.
    bool Enter(const std::string& scene) {
        if (!game::SceneManagementSystem::EnterScene(scene, game::LoadingPanelType::Normal)) return false;
        const bool placed = RunUntil([&] {
            return game::SceneManagementSystem::CurrentScene() &&
                   game::SceneManagementSystem::CurrentScene()->Name() == scene;
        });
        Seconds(1.2);
        return placed;
    }

    // Taps a button of the interface: it must be on screen and take taps.
    ::testing::AssertionResult Click(const std::string& path) {
        engine::GameObject* o = Ui(path);
        if (!o) return ::testing::AssertionFailure() << path << ": no such object";
        if (!o->ActiveInHierarchy()) return ::testing::AssertionFailure() << path << " is not on screen";
        auto* button = o->GetComponent<engine::ui::Button>();
        if (!button) return ::testing::AssertionFailure() << path << " is not a button";
        if (!button->IsInteractable()) return ::testing::AssertionFailure() << path << " takes no taps";
        button->onClick.Invoke();
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = Ui(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = Ui(path);
        if (!o) return "<missing " + path + ">";
        auto* t = o->GetComponent<engine::ui::Text>();
        if (!t) t = o->GetComponentInChildren<engine::ui::Text>(true);
        return t ? t->GetText() : "<no text at " + path + ">";
    }
    void Open(game::PanelType panel) {
        engine::rx::MessageBroker::Default().Publish(game::MakePanelMessage(panel));
        Frames(2);
    }

    // The next rewarded video is watched to its end, skipped or fails; then it runs its course.
    void Video(Result r) { Ads().SteerNext(r); }
    // Lets a video that was started play to its close (15 s in the settings) and the next load finish.
    void WatchOut() { Seconds(17.5); }

    game::PlayerDataMgr& Player() { return *game::PlayerDataMgr::Instance(); }
    game::SimulatedAdNetwork& Ads() { return *game::CurrentDesktopServices().ads; }
    game::DesktopCompanion& Host() { return *game::CurrentDesktopServices().companion; }
    engine::Preferences& Prefs() { return engine::Preferences::Current(); }
    game::TextTipPlaneScript* Box() { return game::TextTipPlaneScript::Instance(); }
    // The message box's title and message while it is on screen, else "".
    std::string BoxShows() {
        auto* box = Box();
        if (!box || !box->IsBusy()) return "";
        return box->ShownTittle() + "/" + box->ShownMessage();
    }
    void CloseBox() {
        if (auto* box = Box(); box && box->IsBusy()) {
            Seconds(0.6);
            box->ClickCloseBtn();
            Seconds(0.4);
        }
    }
    // Sets the energy by spending or adding from what it is now.
    void SetEnerge(std::int32_t energe) {
        Player().isFullEnerge();  // brought up to date with the clock first, as AddEnerge does
        Player().AddEnerge(energe - Player().EnergeCount());
    }
    void SetPieces(std::int32_t pieces) { Player().AddPuzzle(pieces - Player().PuzzleCount()); }

  private:
    test_support::TempPack data_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool booted_ = false;
};

}  // namespace menus_test
