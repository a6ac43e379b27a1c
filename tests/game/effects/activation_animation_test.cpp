/*
 * Opens and closes panels through their activation controllers and compares visibility, scale and
 * opacity with the times written in the templates. A panel is built from JSON text under a shared
 * root, its controller is fetched through the common base class, and SetActive hands back a stream
 * whose completion Listen records with its time. The tween, clip and canvas kinds switch the
 * panel's active state themselves, while the delayed clip kind leaves that to the caller. The
 * clock moves when a test calls Frame or Run, so the order of subscribing and running is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/canvas.h"
#include "game/effects/activation_animation_with_tween.h"
#include "game/effects/build_in_anim_activation_animation.h"
#include "game/effects/canvas_activation_animation.h"
#include "game/effects/tween_as_observerble.h"
#include "game/effects/ui_activation_with_animation.h"
#include "tests/game/effects/effects_world.h"

using namespace game;
using effects_test::Listen;
using effects_test::World;
using engine::GameObject;
using nlohmann::json;

namespace {

// Scale x runs 0 -> 1 over the clip's half second.
constexpr const char* kPopClip =
    R"({"type": "Animation", "playAutomatically": false, "clips": [{"name": "pop", "length": 0.5,
        "curves": [{"property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}]}]})";

// The controller text must be a complete JSON component object, because it is pasted after the
// clip and a comma. The clip thus comes first in the component list.
std::string WithClip(const char* controller) {
    return std::string(R"({"name": "Panel", "components": [)") + kPopClip + ", " + controller + "]}";
}

const std::string kTweenPanel = R"({"name": "Panel",
    "components": [{"type": "ActivationAnimationWithTween", "targetController": "Body"}],
    "children": [{"name": "Body", "components": [
      {"type": "TweenAnimation", "kind": "Scale", "from": 0, "to": 1, "duration": 0.5, "ease": "Linear",
       "id": "open", "autoPlay": false},
      {"type": "TweenAnimation", "kind": "LocalMoveX", "to": -10, "duration": 0.25, "delay": 0.5,
       "ease": "Linear", "id": "close", "autoPlay": false}]}]})";
// With no targetController the open animation sits on the panel itself, and with no animation
// whose id is "close" there is nothing to wait for when closing.
const std::string kTweenPanelWithoutClose = R"({"name": "Panel",
    "components": [{"type": "ActivationAnimationWithTween"},
      {"type": "TweenAnimation", "kind": "Scale", "from": 0, "to": 1, "duration": 0.5, "id": "open",
       "autoPlay": false}]})";
const std::string kClipPanel = WithClip(R"({"type": "BuildInAnimActivationAnimation"})");
const std::string kCanvasPanel =
    R"({"name": "Panel", "components": [{"type": "CanvasGroup"},
        {"type": "CanvasActivationAnimation", "duration": 0.25}]})";
// AllUse makes the close play the clip too. The delay of 0.125 s holds back the clip but not the
// completion, which the table below expects after 0.5 s and not 0.625 s.
const std::string kDelayedClipPanel =
    WithClip(R"({"type": "UIActivationWithAnimation", "delay": 0.125, "AllUse": true})");
const std::string kDelayedClipOpenOnly = WithClip(R"({"type": "UIActivationWithAnimation", "delay": 0.125})");

class Activation : public ::testing::Test {
  protected:
    void SetUp() override { ui = &world.Root("UiRoot"); }

    // A panel made from template text, alive, set up (one dispatcher step) and hidden or shown.
    GameObject& Panel(const std::string& text, bool startActive = true) {
        engine::resources::ReadContext ctx;
        engine::resources::BuildOptions options;
        options.registry = &world.components;
        GameObject* panel = engine::resources::InstantiateTemplate(
            json::parse(text), engine::resources::JsonPath("panel.json"), ctx, *ui, options, false);
        // This is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(ctx.Ok()) << ctx.AllErrors();
        // The frame comes before the panel may be hidden, so its components are set up while it is
        // still active.
        world.Frame();
        panel->SetActive(startActive);
        return *panel;
    }
    // The result is dereferenced unchecked, so the panel must carry a controller of some kind.
    static ActivationAnimationControllerBase& Controller(GameObject& panel) {
        return *panel.GetComponent<ActivationAnimationControllerBase>();
    }

    World world;
    GameObject* ui = nullptr;
};

TEST_F(Activation, OpeningAndClosingTakeTheirAnimationsTime) {
    // The times are seconds from the call to the completion of its stream. hides tells whether the
    // controller switches the panel's active state itself; where it is false the panel stays
    // active even after the close.
    struct KindCase {
        const char* name;
        std::string panel;
        double opens;
        double closes;
        bool hides;
    } cases[] = {
        {"tween animations: the longest open and close", kTweenPanel, 0.5, 0.75, true},
        {"clip forward and backward", kClipPanel, 0.5, 0.5, true},
        {"opacity fade", kCanvasPanel, 0.25, 0.25, true},
        {"delayed clip, also backward", kDelayedClipPanel, 0.5, 0.5, false},
        {"delayed clip, opening only", kDelayedClipOpenOnly, 0.5, 0.0, false},
    };
    for (const auto& c : cases) {
        GameObject& panel = Panel(c.panel, false);
        const double openAt = world.Now();
        auto opened = Listen(Controller(panel).SetActive(true));
        if (c.hides) {
            EXPECT_TRUE(panel.ActiveSelf()) << c.name << ": shown at once";
        }
        panel.SetActive(true);  // the kinds that do not show leave it to the caller
        world.Run(c.opens + 0.0625);
        EXPECT_TRUE(opened->done) << c.name;
        EXPECT_DOUBLE_EQ(opened->at - openAt, c.opens) << c.name;

        const double closeAt = world.Now();
        auto closed = Listen(Controller(panel).SetActive(false));
        // A close that takes no time has no moment in between to look at, so the check just before
        // the end is left out for it.
        if (c.closes > 0) {
            world.Run(c.closes - 0.0625);
            EXPECT_FALSE(closed->done) << c.name;
            EXPECT_TRUE(panel.ActiveSelf()) << c.name << ": visible while it closes";
        }
        // Together with the run above this ends 0.0625 s past the expected close. For the tween
        // panel, the close is still pending at 0.6875 s and done by 0.8125 s.
        world.Run(0.125);
        EXPECT_TRUE(closed->done) << c.name;
        EXPECT_NEAR(closed->at - closeAt, c.closes, 1e-9) << c.name;
        EXPECT_EQ(panel.ActiveSelf(), !c.hides) << c.name;
        // All cases share one world, so the panel is removed at once and the next case starts
        // without it.
        engine::DestroyImmediate(&panel);
    }
}

TEST_F(Activation, TweenKindReadsItsTimesAndWaitsForASubscriber) {
    GameObject& panel = Panel(kTweenPanel, false);
    auto& tween = *panel.GetComponent<ActivationAnimationWithTween>();
    EXPECT_FLOAT_EQ(tween.openMaxTime(), 0.5f);
    EXPECT_FLOAT_EQ(tween.closeMaxTime(), 0.75f);
    ASSERT_NE(tween.anim(), nullptr);
    EXPECT_EQ(tween.anim()->Id(), "open") << "the first authored animation of the target";

    auto open = tween.SetActive(true);
    // One second is longer than the whole open animation, so a stream that started without a
    // subscriber would have shown the panel by now.
    world.Run(1);
    EXPECT_FALSE(panel.ActiveSelf()) << "nothing happens before the completion is subscribed";
    open.Subscribe();
    EXPECT_TRUE(panel.ActiveSelf());
    world.Run(0.25);
    EXPECT_NEAR(panel.Find("Body")->LocalScale().x, 0.5f, 1e-4) << "the open animation plays";
}

TEST_F(Activation, WithoutCloseAnimationsThePanelHidesWhenTheCloseIsSubscribed) {
    GameObject& panel = Panel(kTweenPanelWithoutClose);
    // The stream is kept unsubscribed to show that the call alone hides nothing. No time runs
    // after Listen, so both the hiding and the completion must happen inside the subscription.
    auto close = Controller(panel).SetActive(false);
    EXPECT_TRUE(panel.ActiveSelf());
    auto heard = Listen(close);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(heard->done);
}

TEST_F(Activation, OpeningDuringACloseKeepsThePanelOpen) {
    // Only the kinds that hide their panel are listed, since for the others a late close could not
    // undo the opening.
    for (const std::string* text : {&kTweenPanel, &kClipPanel, &kCanvasPanel}) {
        GameObject& panel = Panel(*text);
        auto closing = Listen(Controller(panel).SetActive(false));
        // The shortest close here takes 0.25 s, so after 0.125 s all three are still under way.
        world.Run(0.125);
        ASSERT_TRUE(Controller(panel).ClosePending());
        Listen(Controller(panel).SetActive(true));
        EXPECT_TRUE(closing->done) << panel.Name() << ": whoever waits on the close is not left hanging";
        // Two seconds outlast the longest close, 0.75 s, so a close that was not cancelled would
        // have hidden the panel by now.
        world.Run(2);
        EXPECT_TRUE(panel.ActiveSelf()) << *text;
        EXPECT_FALSE(Controller(panel).ClosePending());
        engine::DestroyImmediate(&panel);
    }
}

TEST_F(Activation, TheOpacityFadesOutAndBackInFromWhereItStands) {
    GameObject& panel = Panel(kCanvasPanel);
    auto& group = *panel.GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 1.f);
    Controller(panel).SetActive(false).Subscribe();
    // Half of the 0.25 s fade has passed. Out-cubic has then covered 1 - 0.5^3 = 0.875 of the way,
    // leaving an alpha near 0.125, where a linear fade would stand at 0.5.
    world.Run(0.125);
    EXPECT_GT(group.Alpha(), 0.f);
    EXPECT_LT(group.Alpha(), 0.5f) << "out-cubic: most of the fade happens early";
    world.Run(0.1875);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
    EXPECT_FALSE(panel.ActiveSelf());

    Controller(panel).SetActive(true).Subscribe();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f) << "opens from where the close left it";
    world.Run(0.125);
    EXPECT_GT(group.Alpha(), 0.f);
    EXPECT_LT(group.Alpha(), 1.f);
    world.Run(0.1875);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.f);
}

TEST_F(Activation, TheClipKindClosesByPlayingBackward) {
    GameObject& panel = Panel(kClipPanel);
    Controller(panel).SetActive(true).Subscribe();
    world.Run(0.25);
    EXPECT_NEAR(panel.LocalScale().x, 0.5f, 1e-4);
    world.Run(0.5);
    Controller(panel).SetActive(false).Subscribe();
    // Playing back from 0.5 s for 0.125 s puts the clip at 0.375 s, and 0.375 / 0.5 gives a scale
    // of 0.75.
    world.Run(0.125);
    EXPECT_NEAR(panel.LocalScale().x, 0.75f, 1e-4) << "from the end back toward the start";
}

TEST_F(Activation, TheDelayedClipWaitsThenOpensForwardEvenAfterABackwardClose) {
    GameObject& panel = Panel(kDelayedClipPanel);
    auto* anim = panel.GetComponent<engine::anim::Animation>();
    // The stream is dropped here on purpose: this kind starts its delay from the call itself,
    // unlike the tween kind, which waits for a subscriber.
    Controller(panel).SetActive(true);
    world.Run(0.0625);
    EXPECT_FALSE(anim->IsPlaying()) << "the delay has not passed";
    world.Run(0.0625 + 0.25);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_NEAR(panel.LocalScale().x, 0.5f, 1e-4) << "a quarter second of the clip after the delay";
    world.Run(1);

    Controller(panel).SetActive(false);
    world.Run(0.125 + 0.25);
    EXPECT_LT(anim->DefaultState()->Speed(), 0.f);
    world.Run(1);
    EXPECT_NEAR(panel.LocalScale().x, 0.f, 1e-4) << "closed backward to the start";

    Controller(panel).SetActive(true);
    // The close left a negative speed on the same clip state, so the opening has to turn it
    // positive again. The wide scale bounds only ask that the clip is somewhere between its ends.
    world.Run(0.125 + 0.25);
    EXPECT_GT(anim->DefaultState()->Speed(), 0.f) << "an opening plays forward again";
    EXPECT_GT(panel.LocalScale().x, 0.1f);
    EXPECT_LT(panel.LocalScale().x, 0.9f);
}

TEST_F(Activation, ATweenAsAStreamNotifiesAtOnceAndAtItsEnd) {
    GameObject& holder = world.Root("Holder");
    engine::tween::TweenDef def;
    def.duration = 1.f;
    def.delay = 0.3125f;
    auto heard = Listen(TweenAsObserverble::AsObservable(engine::tween::TweenScale(holder, 2.f, def)));
    const double start = world.Now();
    EXPECT_EQ(heard->values, 1) << "at once";
    // Delay and duration add up to 1.3125 s, so the tween is unfinished after 1.25 s and finished
    // after 1.375 s.
    world.Run(1.25);
    EXPECT_FALSE(heard->done);
    world.Run(0.125);
    EXPECT_TRUE(heard->done);
    EXPECT_EQ(heard->values, 2);
    EXPECT_NEAR(heard->at - start, 1.3125 + 0.0625, 0.0625 + 1e-9);
}

}  // namespace
