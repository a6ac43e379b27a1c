// The two button components driven by real pointer input: a headless renderer, a main
// camera and a canvas, with mouse presses handed to the input layer as the program's
// event loop hands them over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_content.h"
#include "engine/render/renderer.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_content.h"
#include "game/effects/animation_button.h"
#include "game/effects/button_click_effect_script.h"
#include "game/effects/effects_content.h"
#include "game/startup/task_dispatcher.h"
#include "tests/game/audio/sound_world.h"
#include "tests/game/effects/effects_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr int kWidth = 360, kHeight = 640;  // two layout units a pixel

class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RendererOptions o;
        o.headless = true;
        o.width = kWidth;
        o.height = kHeight;
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no button is
        // driven without a renderer.
        ASSERT_TRUE(engine::Renderer::Current().Open(o, &error)) << error;
        auto& camera = sound.Root("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().SetOrthographicSize(6.4f);
        ui = &sound.Root("UiRoot");
        ui->AddComponent<engine::ui::Canvas>().SetSortingLayerName("UI");
        engine::EventSystem::Current();
        game::TaskDispatcher::Instance();
        // Make looks up the type names of its template text in this registry, so every kind has to
        // be registered before the first button is built.
        effects_test::TakeEngineKinds(kinds.components);
        engine::anim::RegisterAnimComponents(kinds.components);
        game::RegisterEffectsContent(kinds.components, kinds.dataAssets);
    }
    // A button in the middle of the screen, from template text.
    GameObject& Make(const std::string& components) {
        // The argument is one or more JSON component objects separated by commas. It may not be
        // empty, since the fixed part before it ends in a comma and the parser rejects a trailing
        // one.
        engine::resources::ReadContext ctx;
        engine::resources::BuildOptions options;
        options.registry = &kinds.components;
        const std::string text = R"({"name": "Button", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}, )" +
                                 components + "]}";
        GameObject* b = engine::resources::InstantiateTemplate(nlohmann::json::parse(text),
                                                               engine::resources::JsonPath("button.json"),
                                                               ctx, *ui, options, false);
        EXPECT_TRUE(ctx.Ok()) << ctx.AllErrors();
        sound.Frame();
        return *b;
    }
    // Press and release share the middle pixel, (180, 320). At two layout units a pixel the button
    // covers 100 by 50 pixels around it, so both events land on the button.
    static void Mouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.x = kWidth / 2;
        e.button.y = kHeight / 2;
        e.button.button = SDL_BUTTON_LEFT;
        engine::Input::Current().HandleEvent(e);
    }
    // A frame follows each event, so the press is handled before the test looks at the result and
    // before a release can arrive.
    void Press() {
        Mouse(SDL_MOUSEBUTTONDOWN);
        sound.Frame();
    }
    void Release() {
        Mouse(SDL_MOUSEBUTTONUP);
        sound.Frame();
    }
    // Play requests for other clips are left out, so only the click sound counts. The list covers
    // the whole test so far, which is how a second click on release would show up.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (auto& r : sound.Requests(engine::audio::AudioRequestKind::Play, false))
            if (r.clip == "sounds/click.ogg") out.push_back(r.clip);
        return out;
    }

    // The pack is declared before the sound world because members are built in this order and the
    // world needs the pack's root. Destruction runs the other way, so the pack outlives the world.
    test_support::TempPack data;
    sound_test::SoundWorld sound{data.Root(), {.music = false}};
    struct {
        engine::resources::ComponentRegistry components;
        engine::resources::DataAssetRegistry dataAssets;
    } kinds;
    GameObject* ui = nullptr;
};

TEST_F(Buttons, AHeldPressStaysSwollenAndSpringsBackOnRelease) {
    GameObject& button = Make(R"({"type": "ButtonClickEffectScript"})");
    Press();
    EXPECT_EQ(Clicks().size(), 1u) << "the click sound plays on the press";
    sound.Run(2);
    EXPECT_NEAR(button.LocalScale().x, 1.1f, 1e-4) << "held for two seconds: still swollen";
    Release();
    EXPECT_GT(button.LocalScale().x, 1.f) << "the spring back has only begun";
    // The release has already run one frame, in which the scale was still above 1. This run gives
    // the spring time to settle.
    sound.Run(0.4375);
    EXPECT_NEAR(button.LocalScale().x, 1.f, 1e-4);
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(Buttons, WithoutItsAnimationTheBounceDoesNothingAtAll) {
    GameObject& button = Make(R"({"type": "ButtonClickEffectScript", "playClickAnim": false})");
    Press();
    sound.Run(0.5);
    Release();
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.f);
    EXPECT_TRUE(Clicks().empty()) << "not even the sound";
}

TEST_F(Buttons, AnAnimationButtonPlaysForwardBackwardForward) {
    GameObject& button =
        Make(R"({"type": "Animation", "playAutomatically": false, "clips": [{"name": "toggle",
        "length": 0.5, "curves": [{"path": "", "property": "localRotation.z", "keys": [[0, 0], [0.5, 90]]}]}]},
        {"type": "AnimationButton"})");
    auto& toggle = *button.GetComponent<AnimationButton>();
    // Each tap starts where the one before ended: the first turns the button from 0 to 90 degrees,
    // the second plays back to 0, the third goes forward again.
    const struct {
        bool beClick;
        float endAngle;
    } taps[] = {{true, 90.f}, {false, 0.f}, {true, 90.f}};
    for (const auto& t : taps) {
        Press();
        Release();
        EXPECT_EQ(toggle.BeClick, t.beClick);
        sound.Run(0.25);
        // The clip turns 90 degrees in 0.5 s, or 180 a second, so 0.25 s gives 45. The tolerance
        // of 6 degrees equals about 0.033 s and leaves room for the time that passes in the
        // release frame.
        EXPECT_NEAR(button.LocalRotation(), 45.f, 6.f) << "half way";
        // In total 0.75 s have run by the end of this step, longer than the clip, so the angle
        // rests at its end value and can be compared tightly.
        sound.Run(0.5);
        EXPECT_NEAR(button.LocalRotation(), t.endAngle, 1e-3);
    }
}

}  // namespace
