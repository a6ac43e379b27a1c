// Drawing costs on the software renderer at 720 x 1280 (the headless path), each beside a
// baseline measured in the same run; bench/ratios.sh prints the ratios.
//   SpriteFrame:   a frame of 1000 sprites and 60 texts through the engine's sorted pass,
//                  against a bare SDL loop copying the same textures to the same places.
//   TextFrame:     60 texts drawn with their pictures kept, against re-rendering them.
//   RecyclingList: a scrolling frame of a 1000-item list against a 10-item list.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/text.h"

#ifndef SLEUTH_BENCH_SOURCE_DIR
// When the build gives no source folder, the asset paths are relative to the working directory, so
// the program then has to be started from the folder that holds tests/golden/assets.
#define SLEUTH_BENCH_SOURCE_DIR "."
#endif

namespace {

using namespace engine;

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kSprites = 1000, kTexts = 60;

std::string Asset(const char* name) {
    return std::string(SLEUTH_BENCH_SOURCE_DIR) + "/tests/golden/assets/" + name;
}

// A runtime with a headless renderer and one camera, which each benchmark builds outside its timed
// loop. It aborts if the renderer can't open, since no timing would mean anything then.
struct World {
    std::unique_ptr<Runtime> runtime;
    World() {
        runtime = std::make_unique<Runtime>(std::make_unique<FixedStepClock>());
        RendererOptions o;
        o.headless = true;
        o.width = kWidth;
        o.height = kHeight;
        std::string error;
        if (!Renderer::Current().Open(o, &error)) std::abort();
        auto& cam = runtime->GetScene().CreateRoot("Camera");
        cam.SetLocalPosition({0, 0, -10});
        // The orthographic size is half the visible height, so 1280 / (2 * 6.4) = 100. The sprite
        // positions in BM_SpriteFrame__engine divide by that same 100, so the size, kHeight and
        // those divisions have to change together.
        cam.AddComponent<Camera>().SetOrthographicSize(6.4f);  // 100 pixels per world unit
    }
    // The redraw is asked for before the step so that each step draws a picture and the loop
    // doesn't time idle frames. The cast holds because the constructor hands the runtime a
    // FixedStepClock; time moves only by this Advance.
    void Frame() {
        runtime->RequestRedraw();
        runtime->Step();
        static_cast<FixedStepClock&>(runtime->Clock()).Advance();
    }
};

struct Placement {
    float x, y;  // pixels, top-left of the sprite
    Uint8 r, g, b, a;
};

// The fixed seed gives both SpriteFrame benchmarks the same places and tints. Taking 64 off each
// range keeps the whole sprite on screen: x stays within 656 and 656 + 64 = 720.
std::vector<Placement> Placements() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, kWidth - 64), py(0, kHeight - 64);
    std::uniform_int_distribution<int> c(120, 255);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i)
        out.push_back({px(rng), py(rng), static_cast<Uint8>(c(rng)), static_cast<Uint8>(c(rng)),
                       static_cast<Uint8>(c(rng)), 255});
    return out;
}

std::string Label(int i) {
    return "線索第" + std::to_string(i + 1) + "號";
}

// Textures and text pictures are made before the timed loop, so a frame costs only the clear, the
// copies and the one-pixel read.
void BM_SpriteFrame__baseline(benchmark::State& state) {
    World w;
    SDL_Renderer* sdl = Renderer::Current().Sdl();
    // Rasterised at 64 x 64, the size it is drawn at, so the copies need no scaling.
    TexturePtr card = TextureCache::Current().Get({Asset("card.svg"), 64, 64});
    TTF_Font* font = ui::FontLibrary::Current().Get(ui::kDefaultFont, 21);
    std::vector<TexturePtr> texts;
    for (int i = 0; i < kTexts; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, Label(i).c_str(), {255, 255, 255, 255});
        texts.push_back(Texture::FromSurface(s, nullptr));
        SDL_FreeSurface(s);
    }
    const auto places = Placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 20, 18, 26, 255);
        SDL_RenderClear(sdl);
        for (const Placement& p : places) {
            // Colour and alpha belong to the texture, and all the sprites share this one, so both
            // are set again before each copy; otherwise a sprite would take the tint of the one
            // before it.
            SDL_SetTextureColorMod(card->Sdl(), p.r, p.g, p.b);
            SDL_SetTextureAlphaMod(card->Sdl(), p.a);
            SDL_FRect dst{p.x, p.y, 64, 64};
            SDL_RenderCopyF(sdl, card->Sdl(), nullptr, &dst);
        }
        for (int i = 0; i < kTexts; ++i) {
            SDL_SetTextureColorMod(texts[i]->Sdl(), 255, 255, 255);
            SDL_SetTextureAlphaMod(texts[i]->Sdl(), 255);
            // Three columns 240 pixels apart and rows 60 apart, by integer division: text 4 lands
            // at x = 20 + 1 * 240 = 260, y = 20 + 1 * 60 = 80.
            SDL_FRect dst{20.f + (i % 3) * 240.f, 20.f + (i / 3) * 60.f,
                          static_cast<float>(texts[i]->Width()), static_cast<float>(texts[i]->Height())};
            SDL_RenderCopyF(sdl, texts[i]->Sdl(), nullptr, &dst);
        }
        Uint32 pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // wait for the drawing
        benchmark::DoNotOptimize(pixel);
    }
}
BENCHMARK(BM_SpriteFrame__baseline)->Unit(benchmark::kMillisecond);

// The engine's side of the comparison: the same sprites and labels built as scene objects, with
// the same pixel read closing each frame so that both loops pay for it.
void BM_SpriteFrame__engine(benchmark::State& state) {
    World w;
    SpriteOptions o;
    o.pixelsPerUnit = 100.f;  // 64 design pixels drawn 64 screen pixels wide
    SpritePtr card = Sprite::Load(Asset("card.svg"), o, nullptr);
    auto& scene = w.runtime->GetScene();
    GameObject& map = scene.CreateRoot("Map");
    // World y points up while pixel y points down, hence the swapped subtraction. A placement at
    // pixel (0, 0) has its centre at pixel (32, 32), which becomes ((32 - 360) / 100, (640 - 32) /
    // 100) = (-3.28, 6.08).
    for (const Placement& p : Placements()) {
        GameObject& s = map.AddChild("Sprite");
        // Top-left pixel to a world centre: 100 pixels per unit around the screen's centre.
        s.SetLocalPosition({(p.x + 32 - kWidth / 2.f) / 100.f, (kHeight / 2.f - p.y - 32) / 100.f, 0});
        auto& r = s.AddComponent<SpriteRenderer>();
        r.SetSprite(card);
        r.SetColor({p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f});
    }
    GameObject& root = scene.CreateRoot("UiRoot");
    root.AddComponent<ui::Canvas>().SetSortingLayerName("UI");
    for (int i = 0; i < kTexts; ++i) {
        GameObject& t = root.AddChild("Text");
        auto& rt = t.AddComponent<ui::RectTransform>();
        // Anchor and pivot both sit at the top-left corner, so the positions below are the
        // baseline's offsets with y negated: text 4 is at (260, -80).
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({230, 50});
        rt.SetAnchoredPosition({20.f + (i % 3) * 240.f, -20.f - (i / 3) * 60.f});
        auto& text = t.AddComponent<ui::Text>();
        text.SetFontSize(21);
        text.SetText(Label(i));
    }
    // One frame runs untimed, so work done only on the first draw stays out of the measurement.
    w.Frame();
    for (auto _ : state) {
        w.Frame();
        Uint32 pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(Renderer::Current().Sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}
BENCHMARK(BM_SpriteFrame__engine)->Unit(benchmark::kMillisecond);

// Both TextFrame benchmarks build this same scene; the cache flag is the only difference, so their
// ratio shows what keeping the pictures saves.
void TextFrame(benchmark::State& state, bool cached) {
    World w;
    GameObject& root = w.runtime->GetScene().CreateRoot("UiRoot");
    root.AddComponent<ui::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        GameObject& t = root.AddChild("Text");
        auto& rt = t.AddComponent<ui::RectTransform>();
        rt.SetSizeDelta({600, 60});
        // Rows run from y = 600 down to 600 - 59 * 20 = -580. They are 20 apart but 60 tall, so
        // neighbouring boxes overlap.
        rt.SetAnchoredPosition({0.f, 600.f - i * 20.f});
        auto& text = t.AddComponent<ui::Text>();
        text.SetFontSize(28);
        text.SetText(Label(i) + "：<color=yellow>碼頭</color>的刀");
        text.SetCacheEnabled(cached);
    }
    w.Frame();
    for (auto _ : state) w.Frame();
}
void BM_TextFrame__baseline(benchmark::State& state) {
    TextFrame(state, false);
}
void BM_TextFrame__cached(benchmark::State& state) {
    TextFrame(state, true);
}
BENCHMARK(BM_TextFrame__baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFrame__cached)->Unit(benchmark::kMillisecond);

// Only the item count differs between the two list benchmarks, so a gap between them is the cost
// of the items that aren't being scrolled through.
void ListFrame(benchmark::State& state, int items) {
    World w;
    GameObject& root = w.runtime->GetScene().CreateRoot("UiRoot");
    root.AddComponent<ui::Canvas>();
    GameObject& strip = root.AddChild("Strip");
    strip.AddComponent<ui::RectTransform>().SetSizeDelta({700, 200});
    auto& list = strip.AddComponent<ui::RecyclingListView>();
    list.cellInterval = 0.15f;
    list.SetCellFactory([](GameObject& parent) -> GameObject& {
        GameObject& c = parent.AddChild("Card");
        c.AddComponent<ui::RectTransform>().SetSizeDelta({90, 160});
        c.AddComponent<ui::Image>().SetColor({0.4f, 0.6f, 0.9f, 1});
        c.AddChild("Label").AddComponent<ui::Text>().SetFontSize(24);
        return c;
    });
    // The binder writes into the Text that the cell factory put under the card and doesn't check
    // for its absence, so the two must change together. Indexes start at 0 and labels at 1.
    list.SetContentBinder([](ui::ListCell& cell, int index) {
        cell.gameObject().GetComponentInChildren<ui::Text>(true)->SetText("第" + std::to_string(index + 1) +
                                                                          "項");
    });
    list.SetItemCount(items);
    w.Frame();
    float position = 0.f;
    for (auto _ : state) {
        // A steady scroll that wraps within the first ten items, so both lists do the same.
        position += 0.05f;
        // Position 9 is the last index of the ten-item list. At 0.05 a frame, one pass takes about
        // 180 frames before it jumps back to 0.
        if (position > 9.f) position = 0.f;
        list.SetScrollPosition(position);
        w.Frame();
    }
}
void BM_RecyclingList__baseline(benchmark::State& state) {
    ListFrame(state, 10);
}
void BM_RecyclingList__items1000(benchmark::State& state) {
    ListFrame(state, 1000);
}
BENCHMARK(BM_RecyclingList__baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecyclingList__items1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// A hand-written main, because the dummy drivers must be chosen before a World opens the renderer.
// The final 1 in setenv replaces values already in the environment. SDL shuts down last, after the
// benchmarks have destroyed their local Worlds.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
