/*
 * Boots the whole game for a test and drives it frame by frame. The LevelWorld constructor opens
 * the renderer, boots the content and runs frames until a scene is current; a test checks Ready
 * before anything else, because the helpers dereference the game's singletons. Enter starts a
 * level, waits for its map and then taps through the opening, so the map can be worked afterwards.
 * Taps and drags turn world positions into pixels, send SDL events and run frames between them.
 * The game's state lives in globals, so the constructor and the destructor both reset the tap
 * flags.
 */
#pragma once
// The game booted as the program boots it, over the real content pack, on a virtual
// clock and a headless screen of a chosen size, with a host clock the test moves. Helpers
// enter levels through the start button's path and work the map with SDL's own mouse and
// finger events.

#include <SDL.h>

#include <memory>
#include <string>

#include "app/desktop_vibrator.h"
#include "app/game_boot.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/state_report.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/assets/scene_management_system.h"
#include "game/boot/game_manager.h"
#include "game/level_ui/level_start_panel_script.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/single_level_controller.h"
#include "game/persistence/player_data_mgr.h"
#include "game/startup/game_enum.h"
#include "tests/support/game_fixture.h"
#include "tests/support/mouse_events.h"

namespace level_test {

inline const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

// Time stands still at this number of seconds until a test changes now, so time-dependent results
// do not vary from run to run.
struct TestClock : game::HostClockSource {
    std::int64_t now = 1'700'000'000;
    std::int64_t getCurrentTotalSec() const override { return now; }
};

class LevelWorld {
  public:
    explicit LevelWorld(int width = 540, int height = 960) : game_(kContent) {
        std::string error;
        engine::RendererOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        renderer_ok_ = engine::Renderer::Current().Open(options, &error);
        app::PrepareEngineContent(kContent);
        // Kept so that a test can count the vibrations asked for and read their length and
        // strength.
        vibrator =
            app::DesktopVibrator::Register(engine::NativeBridge::Current(), engine::StateReport::Current());
        game::SetHostClockSource(&clock);
        booted_ = app::BootGame(kContent, true, &error);
        // One string serves the renderer and the boot, so a renderer error stays readable here
        // unless the boot writes its own.
        bootError_ = error;
        game_.RunUntil([] {
            return game::LevelSceneManager::Instance() && game::SceneManagementSystem::CurrentScene();
        });
        // OpenTaps waits for canClick to turn true; a true left over from before would end that
        // wait at once.
        game::GlobalGameValue::canClick = false;
        game::GlobalGameValue::isShowingTip = false;
    }
    ~LevelWorld() {
        // Runs before the members are destroyed, so the game lets go of the clock while it still
        // exists.
        game::SetHostClockSource(nullptr);
        game::GlobalGameValue::canClick = false;
        game::GlobalGameValue::isShowingTip = false;
    }

    bool Ready() const { return renderer_ok_ && booted_ && game::LevelSceneManager::Instance(); }
    const std::string& BootError() const { return bootError_; }
    test_support::GameFixture& Game() { return game_; }
    void Frames(int n = 1) { game_.Frames(n); }
    // Counts 60 frames to a second and rounds to the nearest frame: 2.0 gives 120.5, cut to 120.
    void Seconds(double s) { game_.Frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return game_.RunUntil(done, maxFrames);
    }

    game::LevelSceneManager& Catalogue() { return *game::LevelSceneManager::Instance(); }
    std::shared_ptr<game::LevelSceneInfo> Level(game::GameEnum::KestType kest, int number) {
        // Levels are numbered from 1 in the tests but from 0 in the catalogue, so KestE 1 is index
        // 0.
        return Catalogue().LevelAt(kest, number - 1);
    }
    game::PlayerDataMgr& Player() { return *game::PlayerDataMgr::Instance(); }

    // Starts a level through the start button's path and waits until its map is placed,
    // its camera fitted and (with openTaps) the taps open.
    game::LevelStartResult Enter(game::GameEnum::KestType kest, int number, bool openTaps = true) {
        // An unknown level gives a default result, and a refused entry returns before any frame is
        // run. The result is the session's own and does not reflect how the two waits ended, so a
        // test that needs open taps checks canClick too.
        auto level = Level(kest, number);
        if (!level) return {};
        auto result = game::LevelSession::Current().Enter(*level);
        if (!result.Entered()) return result;
        RunUntil([&] { return MapOnScreen(*level); });
        if (openTaps) OpenTaps();
        return result;
    }
    // As a player opens a level's play: the narration card tapped away, the opening talk
    // skipped (both through their buttons on screen).
    bool OpenTaps() {
        // Without a narration card there is nothing to tap away, and only the wait for canClick
        // remains.
        auto card = engine::Runtime::Current().GetScene().FindObjectsOfType<game::LevelStartPanelScript>();
        if (card.empty()) return RunUntil([] { return game::GlobalGameValue::canClick; });
        game::LevelStartPanelScript* panel = card.front();
        if (!RunUntil([&] { return panel->CanTap(); })) return false;
        TapInterface(panel->startalk->gameObject());
        auto* ui = game::LevelUiRootScript::Current();
        if (!ui) return false;
        // Held by reference so that the wait below sees a button assigned while the frames run;
        // the null test comes first for the same reason.
        auto& skip = ui->talkDialog.skipButton;
        if (!RunUntil([&] { return skip && skip->gameObject().ActiveInHierarchy(); })) return false;
        TapInterface(skip->gameObject());
        return RunUntil([] { return game::GlobalGameValue::canClick; });
    }
    void TapInterface(engine::GameObject& o) {
        // Brings the layout up to date first, since the centre read next decides which pixel is
        // tapped.
        engine::ui::Canvas::ForceUpdateCanvases();
        auto* rt = o.GetComponent<engine::ui::RectTransform>();
        TapPixel(ScreenOf(rt ? rt->WorldCenter() : o.WorldPosition().XY()));
    }
    // True once the camera is in play, this very level is the current scene and the placed map
    // belongs to it. The map's name need only contain the level's name from its seventh character
    // on, so extra text around it does no harm. A level name shorter than six characters would
    // make substr throw.
    static bool MapOnScreen(const game::LevelSceneInfo& level) {
        auto* root = game::LevelPrefabAsset::Instance();
        auto* camera = game::CameraController::Instance();
        return root && camera && camera->gameplaying() &&
               game::SceneManagementSystem::CurrentScene().get() == &level &&
               root->gameObject().Name().find(level.Name().substr(6)) != std::string::npos;
    }
    engine::GameObject* Map() {
        auto* root = game::LevelPrefabAsset::Instance();
        return root ? &root->gameObject() : nullptr;
    }
    // Null when no map is placed, no object has the name, or the object is no LevelStep.
    game::LevelStep* Point(const std::string& name) {
        auto* map = Map();
        auto* o = map ? map->Find(name) : nullptr;
        return o ? o->GetComponent<game::LevelStep>() : nullptr;
    }

    // ---- pointers (positions in output pixels, y up)
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        const auto p = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.f});
        return {p.x, p.y};
    }
    static void Mouse(Uint32 type, engine::Vec2 pixels) { test_support::SendMouse(type, pixels); }
    static void Finger(Uint32 type, SDL_FingerID id, engine::Vec2 pixels) {
        // SDL gives touch positions as fractions of the window with y down, so pixels are divided
        // by the size and y is flipped: on 540 x 960, (270, 240) becomes (0.5, 0.75).
        const engine::Vec2 screen = engine::ScreenSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 5;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixels.x / screen.x;
        e.tfinger.y = 1.f - pixels.y / screen.y;
        engine::Input::Current().HandleEvent(e);
    }
    static void Wheel(float notches, engine::Vec2 at) {
        // Moves the pointer first, so that the wheel turns over the wanted spot. The whole-number
        // field drops fractions, 0.5 becoming 0, while preciseY keeps them.
        Mouse(SDL_MOUSEMOTION, at);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        engine::Input::Current().HandleEvent(e);
    }
    // Press and release each get a frame of their own, so the game sees the button down before it
    // goes up.
    void TapPixel(engine::Vec2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(1);
    }
    void TapWorld(engine::Vec2 world) { TapPixel(ScreenOf(world)); }
    void TapPoint(const std::string& name) {
        // A missing point or collider means no tap and no frame, without an error. The tap goes to
        // a screen position, so something drawn in front may take it.
        auto* p = Point(name);
        if (p && p->_collider) TapWorld(p->_collider->WorldCenter());
    }
    // Press, move in steps (each a frame) and, with release, let go.
    void DragPixels(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
        // Moves in equal parts and ends exactly on the target: 60 pixels in 6 steps are 10 a
        // frame. Without release the button stays down, and the test sends the button-up itself.
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Mouse(SDL_MOUSEMOTION, engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(1);
        }
        if (release) {
            Mouse(SDL_MOUSEBUTTONUP, to);
            Frames(1);
        }
    }

    TestClock clock;
    std::shared_ptr<app::DesktopVibrator> vibrator;

  private:
    // Declared after the clock and the vibrator, so it is destroyed before them.
    test_support::GameFixture game_;
    bool renderer_ok_ = false;
    bool booted_ = false;
    std::string bootError_;
};

}  // namespace level_test
