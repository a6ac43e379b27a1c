// The tutorial as content: a manager's steps are checked once when its template is read,
// and every fault names the file and the field.
#include <gtest/gtest.h>

#include "engine/render/render_content.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/ui_content.h"
#include "game/tutorial/tutorial_kinds.h"
#include "tests/golden/golden_check.h"

namespace {

using nlohmann::json;

// Builds tutorial templates as JSON in memory, has the engine's template builder read them, and
// checks either the component that comes out or the fault text that was collected. Step gives a
// small valid step and Manager wraps a list of steps in a root object with a Canvas child; both
// take a patch, so a test spells out only what it is about. Build registers the component kinds,
// runs the builder and hands back the object tree with the errors. A test needs its
// engine::Runtime to exist before it calls Build.
json Manager(json steps, json extra = json::object()) {
    json m = {{"type", "TutorialManager"},
              {"canvasRoot", "TextCanvas"},
              {"backgroundSprite", "art/ui/tutorial_dark.svg"},
              {"circleSprite", "art/tutorial/tutorial_hole.png"},
              {"UiTextPrefab", "TutorialTextBox"},
              {"gesturePrefabs", {"TutorialHand"}},
              {"tutorialData", steps}};
    // A JSON merge patch removes a key whose patch value is null. That is how a case takes a field
    // away: {"UiTextPrefab", nullptr} gives a manager with no such field.
    m.merge_patch(extra);
    return {{"name", "Tutorial"},
            {"components", {m}},
            {"children", {{{"name", "TextCanvas"}, {"components", {{{"type", "Canvas"}}}}}}}};
}

json Step(const std::string& id, json extra = json::object()) {
    json s = {
        {"name", "step " + id},
        {"ID", id},
        {"showTriggerMessage", {{"messageType", "BaseType"}, {"passingString", "ShowPangBai"}}},
        {"finishTriggerMessage", {{"messageType", "ClosePanel"}, {"passingString", "LevelStartPanel"}}}};
    // The merge goes into nested objects but replaces arrays whole. A patch that gives
    // showTriggerMessage only eventType and passingBool therefore keeps messageType and
    // passingString from above.
    s.merge_patch(extra);
    return s;
}

// Keep this in scope while using pointers got from root, since root is what the test holds the
// tree by.
struct Built {
    std::shared_ptr<engine::GameObject> root;
    std::string errors;
};

Built Build(const json& templ) {
    // The kinds must be registered before the template is read, or its type names could not be
    // found. Build runs once per table case, so registration is repeated within one process.
    engine::RegisterRenderComponents();
    engine::ui::RegisterUiComponents();
    game::RegisterTutorialKinds(engine::resources::ComponentRegistry::Global(),
                                engine::resources::DataAssetRegistry::Global());
    engine::resources::ReadContext ctx(golden::SourceDir() + "/content");
    Built b;
    // The name passed here is what the fault messages begin with; the table test looks for it.
    b.root = engine::resources::BuildTemplate(templ, engine::resources::JsonPath("tutorial.json"), ctx);
    b.errors = ctx.AllErrors();
    return b;
}

// Patches nearly every kind of field into one step: flags, numbers, vectors, a name list and a
// nested message with an event type.
TEST(TutorialContent, AStepIsReadWithEveryFieldAndItsMessages) {
    engine::Runtime runtime;
    json step =
        Step("first",
             {{"isInSerial", true},
              {"showTriggerMessage",
               {{"eventType", {{"kind", "PanelType"}, {"value", "LevelStartPanel"}}}, {"passingBool", true}}},
              {"posGoName", "Card"},
              {"showingDelay", 0.5},
              {"showCircle", true},
              {"circleScale", {2.0, 1.5}},
              {"showGesture", true},
              {"gestureRotation", {0, 0, -20}},
              {"showText", true},
              {"textId", 600001},
              {"allowClick", true},
              {"allowClickObjectsNameList", {"Card"}}});
    Built b = Build(Manager({step}));
    ASSERT_TRUE(b.errors.empty()) << b.errors;
    auto* m = b.root->GetComponent<game::TutorialManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->tutorialData.size(), 1u);
    const auto& s = m->tutorialData[0];
    EXPECT_TRUE(s.isInSerial);
    // This value and passingString come from Step, not from the patch, so they also show that the
    // merge kept them.
    EXPECT_EQ(s.showTriggerMessage.messageType, game::EventMessageType::BaseType);
    EXPECT_EQ(s.showTriggerMessage.passingString, "ShowPangBai");
    // Checked with ASSERT because the next line dereferences it.
    ASSERT_TRUE(s.showTriggerMessage.eventType);
    EXPECT_EQ(*s.showTriggerMessage.eventType, game::EventTypeValue(game::PanelType::LevelStartPanel));
    EXPECT_TRUE(s.showTriggerMessage.passingBool);
    EXPECT_EQ(s.finishTriggerMessage.messageType, game::EventMessageType::ClosePanel);
    EXPECT_EQ(s.circleScale, engine::Vec2(2.f, 1.5f));
    EXPECT_EQ(s.gestureRotation, engine::Vec3(0.f, 0.f, -20.f));
    EXPECT_EQ(s.textId, 600001);
    EXPECT_EQ(s.allowClickObjectsNameList, std::vector<std::string>{"Card"});
    EXPECT_FLOAT_EQ(s.gestureScale, 1.f) << "defaults stay";
}

// Each case spoils one thing in an otherwise valid template and expects the fault at that very
// place.
TEST(TutorialContent, FaultsInTheStepsAreReportedWithTheirField) {
    const struct {
        const char* name;
        json templ;
        // The path and message as they follow "/components/0", which is where Manager puts the
        // component.
        const char* says;
    } cases[] = {
        {"two steps with one ID", Manager({Step("a"), Step("a")}),
         "/tutorialData/1/ID: another step has the ID 'a'"},
        {"a gesture that is not there",
         Manager({Step("a", {{"showGesture", true}, {"gesturePrefabIndex", 1}})}),
         "/tutorialData/0/gesturePrefabIndex: no gesture 1 among the 1"},
        {"a follow-up of nothing",
         Manager({Step("a"), Step("b", {{"followAfterTutorial", true}, {"followedTutorialId", "z"}})}),
         "/tutorialData/1/followedTutorialId: no step has the ID 'z'"},
        {"no way to end", Manager({Step("a", {{"finishTriggerMessage", nullptr}})}),
         "/tutorialData/0/finishTriggerMessage: missing field"},
        {"a misspelt message type",
         Manager({Step("a", {{"showTriggerMessage", {{"messageType", "BaseTyp"}}}})}),
         "/tutorialData/0/showTriggerMessage/messageType: unknown name 'BaseTyp'"},
        {"a hole without size", Manager({Step("a", {{"showCircle", true}, {"circleScale", {0, 1}}})}),
         "/tutorialData/0/circleScale: both parts must be above 0"},
        {"an unknown field", Manager({Step("a", {{"allowClik", true}})}),
         "/tutorialData/0/allowClik: unknown field"},
        {"text without a box", Manager({Step("a", {{"showText", true}})}, {{"UiTextPrefab", nullptr}}),
         "/tutorialData/0/showText: a step with text needs the manager's UiTextPrefab"},
    };
    for (const auto& c : cases) {
        engine::Runtime runtime;
        Built b = Build(c.templ);
        // A substring search, so other faults in the same text do not fail the case. For the first
        // row it looks for "tutorial.json: /components/0/tutorialData/1/ID: another step has the
        // ID 'a'": the later of the two equal steps, index 1, is the one blamed.
        EXPECT_NE(b.errors.find(std::string("tutorial.json: /components/0") + c.says), std::string::npos)
            << c.name << "\n"
            << b.errors;
    }
}

}  // namespace
