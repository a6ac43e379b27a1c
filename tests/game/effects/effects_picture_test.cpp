// Every effect kind of the real content drawn headless in one frame and compared with a
// committed picture: a found ring part drawn, a wrong-tap cross with one stroke in, a
// typed bubble facing left, a pop bubble, the tip spark on its orbit and a star burst.
// SLEUTH_UPDATE_GOLDEN=1 rewrites tests/game/effects/golden/effect_kinds.png (look at it).
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/effects/effect_data.h"
#include "game/effects/find_item_effect.h"
#include "game/effects/particle_effect.h"
#include "game/effects/talk_effect.h"
#include "game/effects/tip_item_effect.h"
#include "game/effects/wrong_effect.h"
#include "tests/game/effects/effects_game.h"
#include "tests/golden/golden_check.h"

using namespace game;
using engine::GameObject;

namespace {

class OpenRenderer {
  public:
    OpenRenderer() {
        engine::RendererOptions o;
        o.headless = true;
        o.width = 360;
        o.height = 640;
        std::string error;
        EXPECT_TRUE(engine::Renderer::Current().Open(o, &error)) << error;
        engine::Renderer::Current().SetClearColor({0.16f, 0.2f, 0.26f, 1.f});
    }
};

// Frames of the effects' own clocks: the renderer draws once the run is over.
TEST(EffectPictures, EveryKindDrawsFromItsTemplates) {
    effects_test::EffectsGame game;
    OpenRenderer renderer;
    GameObject& knife = game.level->AddChild("Knife");
    knife.SetWorldPosition({-1.6f, 3.2f, 0});
    GameObject& hat = game.level->AddChild("Hat");
    hat.SetWorldPosition({1.6f, 3.2f, 0});
    GameObject& catcher = game.level->AddChild("WrongClick");

    EffecterManager::GetEffect<FindItemEffect>()->Show({1, 1, 1}, knife);
    EffecterManager::GetEffect<TipItemEffect>()->Show(hat);
    EffecterManager::GetEffect<WrongEffect>()->Show(&catcher, {1.4f, 0.4f, 0}, 1.f, false);
    auto* talk = EffecterManager::GetEffect<TalkEffect>();
    talk->Show({0, 0, 0}, "刀上有<color=#C0392B>血跡</color>。", 3.f, true, false);
    talk->Show({-1.6f, -3.8f, 0}, false, false, 1.5f);
    game.Run(0.8125);
    auto star = ParticleEffect::GenerateEffect("StarEffect", {1.2f, -3.3f, 0});
    star->SetLayerOrder("Ui", 1).Show();
    game.Run(0.375);  // the ring complete, the second stroke partly in, the text typed, stars flying
    game.Frame();
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(engine::Renderer::Current().ReadPixels(px, &w, &h));
    const std::string reference = golden::SourceDir() + "/tests/game/effects/golden/effect_kinds.png";
    if (std::getenv("SLEUTH_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden::SavePng(px, w, h, reference));
        return;
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << "no picture " << reference;
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(ref->w, w);
    ASSERT_EQ(ref->h, h);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(ref->pixels) + y * ref->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = px[static_cast<size_t>(y) * w + x], b = row[x];
            int worst = 0;
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(golden::Channel(a, shift) - golden::Channel(b, shift)));
            differing += worst > 12;
        }
    }
    SDL_FreeSurface(ref);
    // Anti-aliased edges of vector art and glyphs may differ a little between library builds.
    if (differing > 150) {
        golden::SavePng(px, w, h, "effect_kinds.actual.png");
        ADD_FAILURE() << differing << " pixels differ from " << reference
                      << "; this run's picture is effect_kinds.actual.png in the test's folder";
    }
}

}  // namespace
