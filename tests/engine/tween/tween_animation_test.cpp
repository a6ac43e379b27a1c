/*
 * Checks tween animations that are written as components in JSON templates, from reading the
 * fields to the values they drive. The fixture fills the property bindings and the component
 * registry, builds objects from text under a root on the virtual clock, and then plays animations
 * by id or lets them start by themselves. Playing returns how many were started; the tests then
 * advance frames and read scale, alpha, position or rotation. Further tests feed in faulty
 * components to check the reported paths, and build the same component from code without JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"
#include "engine/tween/tween_animation.h"
#include "motion_test_support.h"

using namespace engine;
using namespace engine::tween;
using engine::resources::BuildOptions;
using engine::resources::ComponentRegistry;
using engine::resources::JsonPath;
using engine::resources::ReadContext;
using nlohmann::json;

namespace {

class AuthoredAnimations : public ::testing::Test {
  protected:
    // The bindings must be in place before a template is read, because unknown component and
    // property names are reported while building. The options point at the fixture's own registry,
    // so both have to live as long as the test.
    void SetUp() override {
        motion_test::RegisterTestBindings();
        RegisterTweenComponents(registry);
        registry.Register<motion_test::Group>("Group");
        options.registry = &registry;
    }
    // The bindings are global and would otherwise carry over into the next test in the same
    // process.
    void TearDown() override { PropertyBindings::Global().Clear(); }

    // A read error fails the test but does not stop it, so callers check the returned pointer
    // before using it. Each call makes a new root to build under.
    GameObject* Instantiate(const char* text) {
        ReadContext ctx;
        GameObject* o = resources::InstantiateTemplate(json::parse(text), JsonPath("ui/panel.json"), ctx,
                                                       clock.Root("UiRoot"), options);
        EXPECT_TRUE(ctx.Ok()) << ctx.AllErrors();
        return o;
    }

    motion_test::VirtualClock clock;
    ComponentRegistry registry;
    BuildOptions options;
};

// The id "open" is used twice on the panel and once on its child, and "close" twice on the panel,
// one of them moving the child. This lets a test tell apart where an animation sits and what it
// moves.
const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "Group"},
    {"type": "TweenAnimation", "kind": "Scale", "from": 0, "to": 1, "duration": 0.5, "ease": "Linear",
     "id": "open", "autoPlay": false},
    {"type": "TweenAnimation", "kind": "Fade", "component": "Group", "from": 0, "to": 1, "duration": 0.25,
     "delay": 0.25, "ease": "Linear", "id": "open", "autoPlay": false},
    {"type": "TweenAnimation", "kind": "Fade", "component": "Group", "to": 0, "duration": 0.25, "ease": "Linear",
     "id": "close", "autoPlay": false},
    {"type": "TweenAnimation", "kind": "LocalMoveX", "target": "Body", "to": -1000, "duration": 0.5,
     "delay": 0.25, "ease": "Linear", "id": "close", "autoPlay": false}
  ],
  "children": [{"name": "Body", "components": [
    {"type": "TweenAnimation", "kind": "Rotate", "to": 90, "duration": 0.25, "loops": 2, "delay": 0.125, "id": "open",
     "autoPlay": false}
  ]}]
})";

TEST_F(AuthoredAnimations, PlayByIdAndWaitForTheLongest) {
    GameObject* panel = Instantiate(kPanel);
    ASSERT_NE(panel, nullptr);
    auto& group = *panel->GetComponent<motion_test::Group>();
    GameObject& body = *panel->Find("Body");
    clock.Run(0.25);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.f) << "nothing plays on its own with autoPlay off";

    // Length is delay plus loops times duration, and the longest match wins: "open" has 0.5 and
    // 0.25 + 0.25, "close" has 0.25 and 0.25 + 0.5. An id nobody uses gives 0.
    EXPECT_FLOAT_EQ(MaxTweenAnimationTime(*panel, "open"), 0.5f);
    EXPECT_FLOAT_EQ(MaxTweenAnimationTime(*panel, "close"), 0.75f);
    EXPECT_FLOAT_EQ(MaxTweenAnimationTime(*panel, "open", /*includeChildren=*/true), 0.625f)
        << "0.125 + 2 × 0.25";
    EXPECT_FLOAT_EQ(MaxTweenAnimationTime(*panel, "shake"), 0.f);

    EXPECT_EQ(PlayTweenAnimations(*panel, "open"), 2);
    // The scale is halfway through its 0.5 seconds, while the fade has only just used up its
    // delay. Alpha was 1 before, so reading 0 shows that the authored start was applied.
    clock.Run(0.25);
    EXPECT_NEAR(panel->LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(group.alpha, 0.f, 1e-5f) << "the delayed fade starts from its 'from'";
    EXPECT_FLOAT_EQ(body.LocalRotation(), 0.f) << "the child's animation was not asked for";
    clock.Run(0.25);
    EXPECT_NEAR(panel->LocalScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(group.alpha, 1.f, 1e-5f);

    EXPECT_EQ(PlayTweenAnimations(*panel, "close"), 2);
    // The closing fade has no "from", so it starts at the current alpha of 1 and is done here. The
    // move has only finished its delay, and the next half second carries it to the end.
    clock.Run(0.25);
    EXPECT_NEAR(group.alpha, 0.f, 1e-5f);
    EXPECT_NEAR(body.LocalPosition().x, 0.f, 1e-5f);
    clock.Run(0.5);
    EXPECT_NEAR(body.LocalPosition().x, -1000.f, 1e-3f) << "a target elsewhere in the template";

    EXPECT_EQ(PlayTweenAnimations(*panel, "open", true), 3);
    // The child's rotation takes 0.125 + 2 × 0.25 seconds. Ending at 90, not 180 or 0, means the
    // second loop repeats the first instead of adding to it or running back.
    clock.Run(0.625);
    EXPECT_NEAR(body.LocalRotation(), 90.f, 1e-4f);
}

// Scale is at 0.5 when the animation is played again. After 0.125 of 0.5 seconds a fresh run from
// 0 reads 0.25; carrying on would read 0.75, and starting from the current scale 0.625. The count
// of 2 is the scale and the fade.
TEST_F(AuthoredAnimations, PlayingAgainStartsAfreshFromTheAuthoredStart) {
    GameObject* panel = Instantiate(kPanel);
    ASSERT_NE(panel, nullptr);
    PlayTweenAnimations(*panel, "open");
    clock.Run(0.25);
    PlayTweenAnimations(*panel, "open");
    EXPECT_EQ(CountTweensOf(*panel), 2) << "the first run was replaced, not doubled";
    clock.Run(0.125);
    EXPECT_NEAR(panel->LocalScale().x, 0.25f, 1e-5f);
}

// With autoPlay left out, the animation plays by itself. Eight frames pass but the first only
// starts it, so seven steps count: 7/16 of 360 is 157.5. The tween loops forever, so only
// destroying its object can bring the count to 0.
TEST_F(AuthoredAnimations, AutoPlayRunsOnTheFirstFrameAndDiesWithTheObject) {
    GameObject* o = Instantiate(R"({"name": "Spinner", "components": [
        {"type": "TweenAnimation", "kind": "Rotate", "to": 360, "duration": 1, "ease": "Linear", "loops": -1}]})");
    ASSERT_NE(o, nullptr);
    clock.Run(0.5);
    EXPECT_NEAR(o->LocalRotation(), 180.f - 360.f / 16.f, 1e-3f)
        << "started on the first frame, one step behind";
    EXPECT_EQ(CountTweensOf(*o), 1);
    Destroy(o);
    clock.Frame();
    EXPECT_EQ(ActiveTweenCount(), 0);
}

// Each row holds one mistake and the text expected for it. The "speed" row uses Bar, which is in
// the bindings but not in the component registry, so its name is looked up in the bindings. The
// typo row makes sure a misspelt field is reported instead of leaving the default in force without
// a word.
TEST_F(AuthoredAnimations, EveryBadFieldIsReportedWithItsPath) {
    struct BadCase {
        const char* name;
        const char* component;
        const char* error;
    } cases[] = {
        {"unknown kind", R"({"type": "TweenAnimation", "kind": "Wobble", "to": 1, "duration": 1})",
         "/components/0/kind: unknown name 'Wobble'"},
        {"missing end", R"({"type": "TweenAnimation", "kind": "Rotate", "duration": 1})",
         "/components/0/to: missing"},
        {"missing duration", R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1})",
         "/components/0/duration: missing"},
        {"a point for a move", R"({"type": "TweenAnimation", "kind": "Move", "to": 3, "duration": 1})",
         "/components/0/to: expected [x, y]"},
        {"a fade names its component",
         R"({"type": "TweenAnimation", "kind": "Fade", "to": 0, "duration": 1})",
         "/components/0/component: this kind of animation needs"},
        {"an unknown component kind",
         R"({"type": "TweenAnimation", "kind": "Fade", "component": "Sprite", "to": 0, "duration": 1})",
         "/components/0/component: no animatable opacity is known for 'Sprite'"},
        {"an unknown property",
         R"({"type": "TweenAnimation", "kind": "Float", "component": "Bar", "property": "speed", "to": 0, "duration": 1})",
         "/components/0/property: no animatable 'speed' is known for 'Bar'"},
        {"no loops", R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1, "duration": 1, "loops": 0})",
         "/components/0/loops: loops are a count"},
        {"negative duration", R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1, "duration": -1})",
         "/components/0/duration: a duration cannot be negative"},
        {"unknown ease",
         R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1, "duration": 1, "ease": "OutWobble"})",
         "/components/0/ease: unknown name 'OutWobble'"},
        {"a typo",
         R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1, "duration": 1, "autoplay": false})",
         "/components/0/autoplay: unknown field"},
        {"a target outside the template",
         R"({"type": "TweenAnimation", "kind": "Rotate", "to": 1, "duration": 1, "target": "Nowhere"})",
         "Nowhere"},
    };
    for (const auto& c : cases) {
        ReadContext ctx;
        // Wraps the component as the only entry of a template, which is why the expected paths
        // start with /components/0.
        const json t = {{"name", "P"}, {"components", json::array({json::parse(c.component)})}};
        // Building alone must find the errors; no object is created from the template.
        resources::BuildTemplate(t, JsonPath("ui/panel.json"), ctx, options);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
        EXPECT_NE(ctx.AllErrors().find("ui/panel.json"), std::string::npos) << c.name;
    }
}

TEST_F(AuthoredAnimations, MadeFromCodeToo) {
    auto& o = clock.Root("Badge");
    TweenAnimationDef def;
    def.kind = TweenAnimationKind::Color;
    def.component = "Tint";
    def.toColor = Color{1, 0, 0, 1};
    def.tween = {.duration = 0.5f, .ease = Ease::Linear, .autoPlay = false, .id = "warn"};
    auto& tint = o.AddComponent<motion_test::Tint>();
    o.AddComponent<TweenAnimation>(def);
    EXPECT_EQ(PlayTweenAnimations(o, "warn"), 1);
    clock.Run(0.25);
    EXPECT_NEAR(tint.color.g, 0.5f, 1e-5f);
}

}  // namespace
