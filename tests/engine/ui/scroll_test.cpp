// Scroll views and the recycling list driven by real pointer events, the content
// readers of the interface, and the rule that an idle screen draws no frames.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_content.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_content.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

// Turns synthetic SDL pointer events into input and steps a scene frame by frame, then checks
// where scrolled content ends up. Mouse sends one event, and Flick spaces such events over frames,
// so distance and frame count together set the speed of a drag. ListRig holds a scene with one
// list for the list tests, while the ScrollRect and idle-screen tests build their own scene. The
// UiContent fixture takes another path: it parses JSON text into a component tree and collects
// errors in a context, which must be examined before the tree is used.
void Mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        // SDL_Event is a union, so the coordinates go into the member that matches the type. The
        // cast drops fractions: a drag of 130 pixels over 40 frames moves 3.25 pixels a step, and
        // arrives as whole steps of 3 or 4.
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        e.button.button = SDL_BUTTON_LEFT;
    }
    Input::Current().HandleEvent(e);
}

// A quick flick: `steps` frames of motion, then the release.
void Flick(UiScene& s, Vec2 from, Vec2 to, int steps) {
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    // The press gets a frame of its own, so the drag has a starting point before the first motion
    // arrives.
    s.Step();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to steps makes the last motion land exactly on `to`, so the release at
        // the same point adds no jump. The float cast keeps i / steps from being an integer
        // division, which would give 0 until the last step.
        Mouse(SDL_MOUSEMOTION, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        s.Step();
    }
    Mouse(SDL_MOUSEBUTTONUP, to);
    // The release is processed here, so a position read straight after Flick already includes one
    // frame of movement without the finger.
    s.Step();
}

// Screen 360 x 640, canvas 720 x 1280: two layout units per pixel.
struct ListRig {
    UiScene s{360, 640, 6.4f};
    // Not owned: the component belongs to the Strip object inside the scene, and the pointer is
    // good only as long as `s` lives.
    RecyclingListView* list = nullptr;
    std::vector<std::pair<int, int>> contents;  // (cell slot, index) as cells take items
    explicit ListRig(int count, float interval = 0.2f) {
        // 600 units are 300 pixels on screen, so at an interval of 0.2 neighbouring items lie 120
        // units, or 60 pixels, apart.
        GameObject& o = s.Child("Strip", {0, 0}, {600, 300});
        o.AddComponent<Image>().SetColor({1, 1, 1, 0.f});  // takes the drags
        list = &o.AddComponent<RecyclingListView>();
        list->cellInterval = interval;
        // The factory and the binder are set before the item count, so the cells made for the
        // first items already come from them.
        list->SetCellFactory([](GameObject& parent) -> GameObject& {
            GameObject& c = parent.AddChild("Card");
            UiScene::Rect(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 200});
            c.AddComponent<Image>();
            return c;
        });
        // The lambda keeps `this`, so a rig must stay where it was constructed; copying or moving
        // it would leave the binder writing into the old object.
        list->SetContentBinder([this](ListCell& cell, int index) {
            contents.emplace_back(static_cast<int>(cell.gameObject().SiblingIndex()), index);
        });
        list->SetItemCount(count);
        s.Step(2);
    }
    // Recycled cells hold items in no particular order, so the indices are sorted before a test
    // compares them. Inactive pool cells are left out.
    std::vector<int> VisibleIndices() {
        std::vector<int> out;
        for (ListCell* c : list->Cells())
            if (c->gameObject().ActiveSelf()) out.push_back(c->DataIndex());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(RecyclingList, AFixedPoolCoversOnlyWhatIsVisible) {
    for (int count : {10, 1000}) {
        ListRig rig(count);
        EXPECT_EQ(rig.list->PoolSize(), 8) << "1 / 0.2 + 3 cells, whatever the count";
        // At position 0 an item's place is 0.5 + 0.2 x index, with the view running from 0 to 1.
        // Items 0 to 2 lie at 0.5, 0.7 and 0.9; item 3 at 1.1 is just past the edge but still
        // active.
        EXPECT_EQ(rig.VisibleIndices(), (std::vector<int>{0, 1, 2, 3})) << count;
        for (ListCell* c : rig.list->Cells())
            if (c->gameObject().ActiveSelf()) {
                EXPECT_NEAR(c->Place(), 0.5f + 0.2f * c->DataIndex(), 1e-5f);
            }
    }
}

TEST(RecyclingList, CellsAreToldTheirPlaceOnEveryChangeAndReusedAsItScrolls) {
    ListRig rig(1000);
    rig.list->JumpTo(500);
    // In the middle of the list both sides fill up: item 497 is at 0.5 - 3 x 0.2 = -0.1 and item
    // 503 at 1.1. That makes seven active cells out of the pool of eight.
    EXPECT_EQ(rig.VisibleIndices(), (std::vector<int>{497, 498, 499, 500, 501, 502, 503}));
    const auto updates = rig.list->ContentUpdates();
    rig.list->JumpTo(501);
    // Moving on by one shifts the active range to 498 to 504: item 497 leaves and only 504 needs
    // new content. The counter must therefore be read before the jump.
    EXPECT_EQ(rig.list->ContentUpdates(), updates + 1) << "one item comes in, the others keep their cells";
    for (ListCell* c : rig.list->Cells())
        if (c->DataIndex() == 501) {
            EXPECT_NEAR(c->Place(), 0.5f, 1e-5f) << "the current item sits at the centre";
        }
    // The default cell moves along the view by its place.
    for (ListCell* c : rig.list->Cells())
        if (c->DataIndex() == 502) {
            // Item 502 is one interval after the current item 501, so it sits 0.2 x 600 = 120
            // units right of the centre.
            EXPECT_NEAR(c->gameObject().LocalPosition().x, 0.2f * 600.f, 1e-3f);
        }
}

TEST(RecyclingList, DraggingScrollsItSettlesOnAnItemAndReportsTheSelection) {
    ListRig rig(50);
    std::vector<int> selected;
    rig.list->OnSelectionChanged().Subscribe([&](int i) { selected.push_back(i); });
    // Drag left by 1.5 items (one item is 0.2 x 600 units = 60 pixels), slowly.
    Flick(rig.s, {180, 320}, {180 - 90, 320}, 30);
    rig.s.Step(120);
    EXPECT_NEAR(rig.list->ScrollPosition(), std::round(rig.list->ScrollPosition()), 1e-4f)
        << "settled on an item";
    // The range leaves room for the list to settle on either neighbour of 1.5, or one further if
    // the release carries it on.
    EXPECT_GE(rig.list->ScrollPosition(), 1.f);
    EXPECT_LE(rig.list->ScrollPosition(), 3.f);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), rig.list->SelectedIndex());
    // A fast flick keeps going after the release.
    const float before = rig.list->ScrollPosition();
    // 200 pixels in 3 frames is about 67 pixels a frame, over 20 times the speed of the slow drag.
    // The drag itself covers 400 / 120, about 3.3 items; anything beyond atRelease comes from
    // coasting.
    Flick(rig.s, {300, 320}, {100, 320}, 3);
    const float atRelease = rig.list->ScrollPosition();
    rig.s.Step(240);
    EXPECT_GT(rig.list->ScrollPosition(), atRelease + 0.5f) << "inertia";
    EXPECT_GT(atRelease, before);
}

TEST(RecyclingList, PullingPastTheEndSpringsBack) {
    ListRig rig(5);
    Flick(rig.s, {180, 320}, {180 + 150, 320}, 20);  // towards items before the first
    // Checked right after the release, while the list is still out of range. The drag of 300 units
    // would be 2.5 items, but only the sign is tested because the pull past the end need not
    // follow the finger fully.
    EXPECT_LT(rig.list->ScrollPosition(), 0.f);
    rig.s.Step(120);
    EXPECT_NEAR(rig.list->ScrollPosition(), 0.f, 1e-3f);
}

TEST(ScrollRect, ContentFollowsDragsSpringsBackAndSnapsToCells) {
    UiScene s(360, 640, 6.4f);
    GameObject& view = s.Child("View", {0, 0}, {400, 400});
    view.AddComponent<Image>().SetColor({1, 1, 1, 0.f});
    view.AddComponent<RectMask2D>();
    GameObject& content = view.AddChild("Content");
    // Anchor and pivot are both the top left corner, so an anchored y of 0 shows the top of the
    // content and y grows as the content moves up. The largest valid y is 2000 - 400 = 1600.
    RectTransform& crt = UiScene::Rect(content, {0, 1}, {0, 1}, {0, 0}, {400, 2000}, {0, 1});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(&crt);
    scroll.horizontal = false;
    s.Step();
    std::vector<float> reported;
    scroll.OnValueChanged().Subscribe([&](Vec2 v) { reported.push_back(v.y); });
    Flick(s, {180, 400}, {180, 250}, 30);  // up 150 pixels: 300 units, slowly
    EXPECT_NEAR(crt.AnchoredPosition().y, 300.f, 12.f)
        << "under the finger, plus the release frame's coasting";
    // Long enough for the coasting to end, so the last reported value can be compared with the
    // resting position.
    s.Step(300);
    ASSERT_FALSE(reported.empty());
    EXPECT_GE(crt.AnchoredPosition().y, 300.f);
    EXPECT_LE(crt.AnchoredPosition().y, 1600.f) << "never further than the content's end";
    EXPECT_NEAR(reported.back(), scroll.NormalizedPosition().y, 1e-5f);
    // Pulled past the top, it follows less than the finger and springs back.
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(crt.AnchoredPosition().y, 0.f, 1e-3f);
    s.Step();
    Flick(s, {180, 250}, {180, 350}, 20);  // down 100 pixels: 200 units past the top
    EXPECT_LT(crt.AnchoredPosition().y, 0.f);
    EXPECT_GT(crt.AnchoredPosition().y, -200.f);
    s.Step(200);
    EXPECT_NEAR(crt.AnchoredPosition().y, 0.f, 0.05f);
    // With cells it comes to rest on a whole cell.
    scroll.snapCell = {0, 200};
    Flick(s, {180, 400}, {180, 270}, 40);  // 260 units
    s.Step(300);
    const float rest = crt.AnchoredPosition().y;
    // Rules out a return to the start: 0 is also a whole multiple of 200 and would pass the next
    // check.
    EXPECT_GT(rest, 100.f);
    EXPECT_NEAR(rest / 200.f, std::round(rest / 200.f), 1e-3f) << rest;
}

TEST(IdleScreen, DrawsNoFramesWhileNothingChanges) {
    UiScene s(360, 640, 6.4f);
    GameObject& label = s.Child("Label", {0, 300}, {600, 100});
    label.AddComponent<Text>().SetText("靜止的畫面");
    GameObject& b = s.Child("Button", {0, 0}, {300, 120});
    b.AddComponent<Image>();
    b.AddComponent<Button>();
    GameObject& strip = s.Child("Strip", {0, -300}, {600, 300});
    strip.AddComponent<Image>().SetColor({1, 1, 1, 0.1f});
    auto& list = strip.AddComponent<RecyclingListView>();
    // No factory is set here, so the list runs on its default cells.
    list.SetItemCount(1000);
    // The first frames draw the new scene and let the layout settle; the count is taken only
    // afterwards, so that work is not mistaken for idle drawing.
    s.Step(10);
    const auto drawn = Renderer::Current().FramesDrawn();
    s.Step(30);
    EXPECT_EQ(Renderer::Current().FramesDrawn(), drawn) << "nothing moved, nothing was drawn";
    label.GetComponent<Text>()->SetText("變了");
    // Three steps but one drawn frame: the changed text is drawn once and the screen then goes
    // idle again.
    s.Step(3);
    EXPECT_EQ(Renderer::Current().FramesDrawn(), drawn + 1) << "one change, one frame";
}

class UiContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // The builder finds components by their type name, so both sets are registered before a
        // test builds a template.
        RegisterRenderComponents();
        RegisterUiComponents();
    }
    std::shared_ptr<GameObject> Build(const std::string& text, resources::ReadContext& ctx) {
        // The content root comes first, because sprite paths such as assets/card.svg are relative
        // to it.
        ctx.SetContentRoot(golden::SourceDir() + "/tests/golden");
        const auto j = nlohmann::json::parse(text);
        // The name only labels the JSON path in messages; the template comes from the text.
        // Malformed JSON throws in parse above and never reaches the context's errors.
        return resources::BuildTemplate(j, resources::JsonPath("panel.json"), ctx);
    }
    engine::Runtime runtime_;
};

TEST_F(UiContent, ATemplateOfInterfaceComponentsComesAlive) {
    resources::ReadContext ctx;
    auto tree = Build(R"({ "name": "Panel", "components": [
        { "type": "Canvas", "sortingLayer": "UI", "sortingOrder": 2 },
        { "type": "CanvasGroup", "alpha": 0.5 } ],
      "children": [
        { "name": "Title", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100] },
            { "type": "Text", "text": "<color=yellow>標題</color>", "fontSize": 40, "alignment": "MiddleCenter",
              "bestFit": true, "minSize": 20, "maxSize": 60, "color": "#FFFFFF" } ] },
        { "name": "Ok", "components": [
            { "type": "RectTransform", "sizeDelta": [200, 80] },
            { "type": "Image", "sprite": { "file": "assets/panel.svg", "border": [16, 16, 16, 16] }, "imageType": "Sliced" },
            { "type": "Button", "transition": "ColorTint", "targetGraphic": "Ok",
              "colors": { "pressed": "#C0C0C0", "fadeDuration": 0 } } ] },
        { "name": "Row", "components": [
            { "type": "HorizontalLayoutGroup", "spacing": 8, "padding": { "left": 4 }, "childAlignment": "MiddleLeft" },
            { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize" } ] },
        { "name": "List", "components": [
            { "type": "RecyclingListView", "cellInterval": 0.25, "itemCount": 100,
              "cellTemplate": { "name": "Cell", "components": [ { "type": "Image", "sprite": "assets/card.svg" } ] } } ] }
      ] })",
                      ctx);
    // Stops the test here on any error, because the lines below follow pointers into the tree
    // unchecked.
    ASSERT_TRUE(ctx.Ok()) << ctx.AllErrors();
    runtime_.GetScene().AddRoot(tree);
    auto* title = tree->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->Style().alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(title->Style().bestFit);
    auto* ok = tree->Find("Ok")->GetComponent<Button>();
    // The template names its target graphic by object, "Ok", and the button must end up with the
    // Image on that object, which is also its own.
    EXPECT_EQ(ok->TargetGraphic(), tree->Find("Ok")->GetComponent<Image>());
    EXPECT_EQ(tree->Find("Ok")->GetComponent<Image>()->GetType(), Image::Type::Sliced);
    EXPECT_FLOAT_EQ(tree->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    auto* list = tree->Find("List")->GetComponent<RecyclingListView>();
    EXPECT_EQ(list->ItemCount(), 100);
    runtime_.Step();
    // 1 / 0.25 + 3 = 7 cells for 100 items. The pool is checked after a step, once the tree is
    // part of the running scene.
    EXPECT_EQ(list->PoolSize(), 7);
    EXPECT_NE(list->Cells()[0]->GetComponent<Image>(), nullptr);
}

TEST_F(UiContent, BadInterfaceFieldsAreReportedWithTheirPath) {
    const struct {
        const char* name;
        const char* component;
        const char* expected;
    } cases[] = {
        {"unknown font", R"({"type": "Text", "font": "Arial"})", "/components/0/font: no font named 'Arial'"},
        {"bad alignment", R"({"type": "Text", "alignment": "Centre"})", "unknown name 'Centre'"},
        {"bad colour", R"({"type": "Image", "color": "yellowish"})",
         "/components/0/color: expected a colour"},
        {"fill origin out of range", R"({"type": "Image", "fillMethod": "Horizontal", "fillOrigin": 2})",
         "/components/0/fillOrigin: this fill method has origins 0 to 1"},
        {"sliced without border", R"({"type": "Image", "sprite": "assets/card.svg", "imageType": "Sliced"})",
         "/components/0/imageType: a sliced image needs a sprite with a border"},
        {"best fit limits reversed", R"({"type": "Text", "bestFit": true, "minSize": 40, "maxSize": 20})",
         "best fit needs 1 <= minSize <= maxSize"},
        {"typo in a field", R"({"type": "Button", "interactible": false})",
         "/components/0/interactible: unknown field"},
        {"broken cell template",
         R"({"type": "RecyclingListView", "cellTemplate": {"name": "C", "components": [{"type": "Nope"}]}})",
         "/components/0/cellTemplate"},
        {"group alpha above 1", R"({"type": "CanvasGroup", "alpha": 2})",
         "/components/0/alpha: alpha goes from 0 to 1"},
    };
    for (const auto& c : cases) {
        // A fresh context for each case, so an error from one cannot satisfy the next.
        resources::ReadContext ctx;
        // The component is wrapped as the only one of its object, which is why the expected paths
        // start with /components/0. The returned tree is dropped, since only the errors matter.
        Build(std::string(R"({"name": "P", "components": [)") + c.component + "]}", ctx);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        // A substring is enough, so the file label before the path and any further errors do not
        // affect the match.
        EXPECT_NE(ctx.AllErrors().find(c.expected), std::string::npos) << c.name << ":\n" << ctx.AllErrors();
    }
}

}  // namespace
