// The cost of a level's frame.
//
// LevelFrame: one drawn frame of the first level (the map, every prop, the level's bars, a
// found-clue and a wrong-tap mark playing all the time) through the whole game loop, beside a bare SDL
// loop that draws the same pictures, pre-rasterised at their drawn size, at the same
// places and angles on the same offscreen renderer. Goal: at most 1.3x.
//
// MapGesture: the same level frame while two fingers pinch and pan the map every frame
// (the camera, the clamping, the pictures drawn at a new size), beside the still frame.
//
// Both sides draw headless (dummy video driver, software renderer, 540 x 960).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_boot.h"
#include "bench/booted_game.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/asset_loader.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

// The game with the first level on screen.
class LevelOnScreen {
  public:
    LevelOnScreen() {
        auto owned = std::make_unique<engine::FixedStepClock>();
        clock_ = owned.get();
        runtime_ = std::make_unique<engine::Runtime>(std::move(owned));
        bench::BootGame("bench_levels", kContent, "sleuth-bench-levels");
        Until([] {
            return game::LevelSceneManager::Instance() && game::SceneManagementSystem::CurrentScene();
        });
        auto& catalogue = *game::LevelSceneManager::Instance();
        catalogue.LoadLevelSceneInfoList(game::GameEnum::KestType::KestE);
        level_ = catalogue.FirstLevel(game::GameEnum::KestType::KestE);
        if (!level_ || !game::LevelSession::Current().Enter(*level_).Entered())
            Fail("the first level did not start");
        Until([] {
            return game::LevelPrefabAsset::Instance() && game::CameraController::Instance()->gameplaying();
        });
        for (int i = 0; i < 120; ++i) Step();  // the loading panel gone, the pictures rasterised
        PutTheNarrationCardAway();
    }
    ~LevelOnScreen() { runtime_.reset(); }

    void Step() {
        engine::Runtime::Current().RequestRedraw();
        runtime_->Step();
        clock_->Advance();
    }
    // Keeps a found-clue mark and a wrong-tap mark playing.
    void KeepEffectsRunning() {
        if (++frame_ % 30 != 0) return;
        auto* map = &game::LevelPrefabAsset::Instance()->gameObject();
        effects_.Add(
            game::LevelFallbackEffects::ShowFindItem(*map->Find("crowbar"), {0.8f, 0.2f, 1.f}).Subscribe());
        effects_.Add(
            game::LevelFallbackEffects::ShowWrong(*map->Find("WrongClick"), {-3.f, 3.f, 0.f}, 1.f, true)
                .Subscribe());
    }
    engine::Runtime& Runtime() { return *runtime_; }

    // The level opens under its narration card, which shades the whole map; the frame that
    // counts is the one the player hunts clues in, with the map and the level's bars.
    void PutTheNarrationCardAway() {
        engine::GameObject* card =
            engine::Runtime::Current().GetScene().Find("SceneRoot/UiRoot/LevelStartPanel");
        if (!card) Fail("the level's narration card is not where it was");
        card->SetActive(false);
        for (int i = 0; i < 10; ++i) Step();
    }

  private:
    static void Fail(const std::string& why) { bench::Fail("bench_levels", why); }
    template <class F>
    void Until(F done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            runtime_->Step();
            if (engine::resources::AssetLoader::Default().PendingCount() == 0) clock_->Advance();
        }
        if (!done()) Fail("timed out");
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedStepClock* clock_ = nullptr;
    std::shared_ptr<game::LevelSceneInfo> level_;
    engine::rx::CompositeDisposable effects_;
    int frame_ = 0;
};

// What the bare loop draws: each visible picture of the level as the game drew it.
struct Drawn {
    SDL_Texture* texture;
    SDL_FRect rect;
    double angle;
    SDL_RendererFlip flip;
};

std::vector<Drawn> CopyLevelPictures(SDL_Renderer* sdl) {
    std::vector<Drawn> out;
    auto* camera = engine::Camera::Main();
    const engine::Affine2D toPixels = camera->WorldToPixelMatrix();
    auto* map = &game::LevelPrefabAsset::Instance()->gameObject();
    for (auto* r : map->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        if (!r->GetSprite()) continue;
        const auto& sprite = *r->GetSprite();
        const engine::Vec2 size = sprite.WorldSize();
        const engine::Vec3 scale = r->gameObject().LossyScale();
        const float ppu = std::fabs(toPixels.d);  // pixels per world unit (no rotation in the camera)
        const int w = std::max(1, static_cast<int>(size.x * std::fabs(scale.x) * ppu));
        const int h = std::max(1, static_cast<int>(size.y * std::fabs(scale.y) * ppu));
        SDL_RWops* rw = SDL_RWFromFile(sprite.File().c_str(), "rb");
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) continue;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const engine::Vec2 c = toPixels.Apply(r->gameObject().WorldPosition().XY());
        out.push_back({texture,
                       {c.x - w / 2.f, c.y - h / 2.f, static_cast<float>(w), static_cast<float>(h)},
                       -r->gameObject().WorldRotation(),
                       r->FlipX() ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
    }
    return out;
}

void BM_LevelFrame__baseline(benchmark::State& state) {
    LevelOnScreen game;
    SDL_Renderer* sdl = engine::Renderer::Current().Sdl();
    auto pictures = CopyLevelPictures(sdl);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (auto& d : pictures)
            SDL_RenderCopyExF(sdl, d.texture, nullptr, &d.rect, d.angle, nullptr, d.flip);
        SDL_RenderPresent(sdl);
        SDL_RenderFlush(sdl);
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    for (auto& d : pictures) SDL_DestroyTexture(d.texture);
}

void BM_LevelFrame__sleuth(benchmark::State& state) {
    LevelOnScreen game;
    const auto before = engine::MaskStats::Current();
    const auto reusedBefore = engine::RenderSystem::Current().StillLayerReuses();
    for (auto _ : state) {
        game.KeepEffectsRunning();
        game.Step();
    }
    const auto& after = engine::MaskStats::Current();
    const double frames = static_cast<double>(state.iterations());
    // Frames that copied the still map instead of drawing it, and the drawers it holds.
    state.counters["still_reused"] =
        static_cast<double>(engine::RenderSystem::Current().StillLayerReuses() - reusedBefore) / frames;
    state.counters["still_drawers"] =
        static_cast<double>(engine::RenderSystem::Current().StillLayerDrawers());
    state.counters["clipped"] = static_cast<double>(after.clipped - before.clipped) / frames;
    state.counters["cpu_composed"] = static_cast<double>(after.cpuComposed - before.cpuComposed) / frames;
    state.counters["cpu_reused"] = static_cast<double>(after.cpuReused - before.cpuReused) / frames;
}

// The same frame with the pictures unmasked: what the sprite mask's clipping costs.
void BM_LevelFrame__unmasked(benchmark::State& state) {
    LevelOnScreen game;
    game::LevelRootController::Instance()->ShowNone();
    for (auto _ : state) {
        game.KeepEffectsRunning();
        game.Step();
    }
}

void BM_MapGesture__baseline(benchmark::State& state) {
    LevelOnScreen game;
    for (auto _ : state) game.Step();
}

// Two fingers that pinch in and out and drift, every frame.
void BM_MapGesture__pinchpan(benchmark::State& state) {
    LevelOnScreen game;
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 9;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        engine::Input::Current().HandleEvent(e);
    };
    finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f);
    game.Step();
    finger(SDL_FINGERMOTION, 1, 0.35f, 0.5f);
    game.Step();
    finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
    game.Step();
    float t = 0.f;
    for (auto _ : state) {
        t += 0.05f;
        const float spread = 0.15f + 0.12f * std::sin(t), drift = 0.1f * std::sin(t * 0.37f);
        finger(SDL_FINGERMOTION, 1, 0.5f - spread + drift, 0.5f + drift);
        finger(SDL_FINGERMOTION, 2, 0.5f + spread + drift, 0.5f + drift);
        game.Step();
    }
    state.counters["camera_size"] = game::CameraController::Instance()->CurrentSize();
}

}  // namespace

BENCHMARK(BM_LevelFrame__baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame__sleuth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame__unmasked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapGesture__baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapGesture__pinchpan)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
