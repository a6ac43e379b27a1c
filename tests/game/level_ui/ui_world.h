#pragma once
// The game as the program sets it up, over the real content pack, headless on a virtual
// clock: the drawing and interface, the desktop services (message box, simulated
// advertisements, host clock), then the game's start-up up to the home screen. The
// player's hands are SDL's own mouse events at an object's place on the screen.

#include <SDL.h>

#include <memory>
#include <string>

#include "app/game_boot.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/game_manager.h"
#include "game/level_ui/level_start_panel_script.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/desktop_services.h"
#include "game/startup/game_enum.h"
#include "tests/support/game_fixture.h"
#include "tests/support/mouse_events.h"

namespace ui_test {

inline const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

class UiWorld {
  public:
    // `dataDir` empty: a scratch folder of its own.
    explicit UiWorld(const std::string& dataDir = std::string(), int width = 540, int height = 960)
        : game_(kContent, dataDir) {
        std::string error;
        engine::RendererOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        ready_ = engine::Renderer::Current().Open(options, &error);
        app::PrepareEngineContent(kContent);
        ready_ = ready_ && app::BootGame(kContent, true, &error);
        game::DesktopServicesOptions services;
        services.headless = true;
        services.hostClock = 1'767'225'600;
        services.contentDir = kContent;
        ready_ = ready_ && game::InstallDesktopServices(services, &error);
        error_ = error;
        ready_ = ready_ && game_.RunUntil([] {
            return game::SceneManagementSystem::CurrentScene() && game::PlayerDataMgr::Instance() &&
                   game::TextTipPlaneScript::Instance();
        });
        Seconds(1.0);  // the home screen placed, the loading panel gone
        game::GlobalGameValue::canClick = false;
        game::GlobalGameValue::isShowingTip = false;
    }
    ~UiWorld() {
        game::GlobalGameValue::canClick = false;
        game::GlobalGameValue::isShowingTip = false;
    }

    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }
    test_support::GameFixture& Game() { return game_; }
    void Frames(int n = 1) { game_.Frames(n); }
    void Seconds(double s) { game_.Frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return game_.RunUntil(done, maxFrames);
    }
    engine::GameObject* Find(const std::string& path) { return game_.Runtime().GetScene().Find(path); }
    engine::GameObject* Ui(const std::string& path) { return Find("SceneRoot/UiRoot/" + path); }
    std::string TextOf(engine::GameObject* o) {
        auto* t = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return t ? t->GetText() : std::string("<no text>");
    }

    // ---- the player's hands (pixels, y up)
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        const auto p = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.f});
        return {p.x, p.y};
    }
    static engine::Vec2 ScreenOf(engine::GameObject& o) {
        engine::ui::Canvas::ForceUpdateCanvases();
        auto* rt = o.GetComponent<engine::ui::RectTransform>();
        return ScreenOf(rt ? rt->WorldCenter() : o.WorldPosition().XY());
    }
    static void Mouse(Uint32 type, engine::Vec2 pixels) { test_support::SendMouse(type, pixels); }
    void TapPixel(engine::Vec2 at) {
        Mouse(SDL_MOUSEMOTION, at);
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(1);
    }
    // Taps where the object is on screen; false when it is not there to be tapped.
    bool Tap(engine::GameObject* o) {
        if (!o || !o->ActiveInHierarchy()) return false;
        TapPixel(ScreenOf(*o));
        return true;
    }
    bool Tap(const std::string& path) { return Tap(Find(path)); }
    bool TapWorld(engine::Vec2 world) {
        TapPixel(ScreenOf(world));
        return true;
    }

    // ---- levels
    std::shared_ptr<game::LevelSceneInfo> Level(game::GameEnum::KestType kest, int number) {
        auto* catalogue = game::LevelSceneManager::Instance();
        if (!catalogue) return nullptr;
        catalogue->LoadLevelSceneInfoList(kest);
        return catalogue->LevelAt(kest, number - 1);
    }
    // Starts the level through the start button's path and waits for its narration card.
    std::shared_ptr<game::LevelSceneInfo> Enter(game::GameEnum::KestType kest, int number) {
        auto level = Level(kest, number);
        if (!level || !game::LevelSession::Current().Enter(*level).Entered()) return nullptr;
        if (!RunUntil([&] {
                return StartPanel() && StartPanel()->CanTap() && Ui() && game::LevelPrefabAsset::Instance();
            }))
            return nullptr;
        return level;
    }
    static game::LevelUiRootScript* Ui() { return game::LevelUiRootScript::Current(); }
    game::LevelStartPanelScript* StartPanel() {
        auto panels = game_.Runtime().GetScene().FindObjectsOfType<game::LevelStartPanelScript>();
        return panels.empty() ? nullptr : panels.front();
    }
    // The narration card tapped away; waits until the opening talk runs.
    bool TapCard() {
        auto* panel = StartPanel();
        if (!panel || !Tap(&panel->startalk->gameObject())) return false;
        return RunUntil([] { return Ui() && Ui()->talk().IsRunning(); }, 600);
    }
    // Skips the running talk with its button, once the button shows.
    bool SkipTalk() {
        auto* ui = Ui();
        if (!ui) return false;
        auto& skip = ui->talkDialog.skipButton;
        if (!RunUntil([&] { return skip && skip->gameObject().ActiveInHierarchy(); }, 600)) return false;
        return Tap(&skip->gameObject());
    }
    // Card and opening talk done: play is open.
    bool Open() {
        return TapCard() && SkipTalk() && RunUntil([] { return game::GlobalGameValue::canClick; }, 900);
    }
    game::LevelStep* Point(const std::string& name) {
        auto* root = game::LevelPrefabAsset::Instance();
        auto* o = root ? root->gameObject().Find(name) : nullptr;
        return o ? o->GetComponent<game::LevelStep>() : nullptr;
    }
    // Taps the point where it is on screen; waits until taps are open again.
    bool Find(game::LevelStep& point) {
        if (!point._collider) return false;
        TapWorld(point._collider->WorldCenter());
        if (!RunUntil([&] { return point.Passed(); }, 120)) return false;
        // Taps open again, or (after the last stage) the closing talk or the end has come.
        return RunUntil(
            [] {
                return game::GlobalGameValue::canClick || !Ui() || Ui()->talk().IsRunning() ||
                       Ui()->LevelCompleted();
            },
            600);
    }

  private:
    test_support::GameFixture game_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace ui_test
