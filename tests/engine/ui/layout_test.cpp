// Rect transforms and layout groups as tables: anchors, sizes and window shapes (9:16,
// 9:19.5, 3:4 and a wide desktop window), the canvas's size, moves made by code, and
// rows, columns and grids of children.
#include <gtest/gtest.h>

#include "engine/resources/template_builder.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_content.h"
#include "tests/engine/ui/ui_scene.h"

using namespace uitest;

namespace {

// One window shape with the canvas width it should give. The canvas is 1280 units tall in all of
// them, so only the width varies.
struct Window {
    const char* name;
    int w, h;
    // For the 1080 x 2340 phone this is 1280 x 1080 / 2340 = 590.769.
    float canvasWidth;  // 1280 x w / h layout units
};
const Window kWindows[] = {
    {"9:16 phone", 720, 1280, 720.f},
    {"9:19.5 phone", 1080, 2340, 590.769f},
    {"3:4 tablet", 1536, 2048, 960.f},
    {"wide desktop", 1920, 1080, 2275.556f},
};

// One rectangle described by its anchors, pivot, position and size, with the edges it should end
// up at. Edges counted from the right or top let one row serve every canvas width.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // Expected rectangle in canvas units from the canvas's lower-left corner; a negative
    // value counts from the right / top edge.
    float left, bottom, right, top;
};

// Turns a table edge into a distance from the left or bottom. On a 720 wide canvas -30 becomes
// 690, 0 stays 0 and -0.f becomes 720. The sign bit is tested because -0.f compares equal to 0,
// yet here it means the far edge itself.
float FromEdge(float v, float extent) {
    return v < 0.f || (v == 0.f && std::signbit(v)) ? extent + v : v;
}

// Checks every rectangle in every window twice over: its corners in screen pixels, after passing
// through the camera, and its width in layout units.
TEST(RectTransform, PlacesRectanglesForEveryWindowShape) {
    // Expected edges follow from position and size around the pivot. For the inset stretch, the
    // low corner is (-10 + 20, -10 + 30) = (10, 20) from the lower-left anchor, and the high
    // corner is (-10 - 20, -10 - 30) = (-30, -40) from the upper-right one. The right edge column
    // has its pivot on its right side, so its edges are at -5 and -5 - 80 = -85.
    const RectCase cases[] = {
        {"centred fixed box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 0, 0, 0, 0},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 0, 0, -0.f, -0.f},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, 0, -120, -0.f, -0.f},
        {"inset stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, 10, 20, -30, -40},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, 20, 30, 120, 80},
        {"right edge column", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {80, -200}, -85, 100, -5, -100},
    };
    for (const Window& win : kWindows) {
        // A fresh scene for each window; the rectangles of all cases then gather under its one
        // canvas without affecting each other.
        UiScene s(win.w, win.h);
        const Vec2 canvas = Canvas::CanvasSize();
        EXPECT_NEAR(canvas.x, win.canvasWidth, 0.01f) << win.name;
        EXPECT_FLOAT_EQ(canvas.y, 1280.f) << win.name;
        for (const auto& c : cases) {
            GameObject& o = s.CanvasObject().AddChild(c.name);
            RectTransform& rt = UiScene::Rect(o, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
            // Applies the layout at once, so the corners can be read without running a frame.
            Canvas::ForceUpdateCanvases();
            float left = FromEdge(c.left, canvas.x), right = FromEdge(c.right, canvas.x);
            float bottom = FromEdge(c.bottom, canvas.y), top = FromEdge(c.top, canvas.y);
            // This box is centred, so its edges depend on the canvas size and can't be written as
            // distances from one side. The zeros in its row are replaced here, and the row is
            // found by name: renaming it means changing this string too.
            if (std::string(c.name) == "centred fixed box") {
                left = canvas.x / 2 - 100;
                right = canvas.x / 2 + 100;
                bottom = canvas.y / 2 - 50;
                top = canvas.y / 2 + 50;
            }
            // Through the camera onto the screen: one layout unit is H / 1280 pixels.
            Vec3 corners[4];
            rt.GetWorldCorners(corners);
            // Corner 0 is the lower left and corner 2 the upper right, which is enough to fix an
            // unrotated rectangle.
            const Vec3 lo = s.Camera().WorldToScreenPoint(corners[0]);
            const Vec3 hi = s.Camera().WorldToScreenPoint(corners[2]);
            // The 2048 pixel tall tablet gives 1.6 pixels per unit, the 720 x 1280 phone exactly
            // 1.
            const float k = static_cast<float>(win.h) / 1280.f;
            const std::string what = std::string(win.name) + " / " + c.name;
            EXPECT_NEAR(lo.x, left * k, 0.05f) << what;
            EXPECT_NEAR(lo.y, bottom * k, 0.05f) << what;
            EXPECT_NEAR(hi.x, right * k, 0.05f) << what;
            EXPECT_NEAR(hi.y, top * k, 0.05f) << what;
            // GetRect answers in layout units, so the pixel factor isn't applied here.
            EXPECT_NEAR(rt.GetRect().width, right - left, 0.01f) << what;
        }
    }
}

// Setting the two offsets must give the matching size and position. The size is the difference
// between them, (-30 - 10, -40 - 20) = (-40, -60), and the position is the point midway, (-10,
// -10). On a stretched rectangle the size is relative to the parent, so the width is 720 - 40 =
// 680.
TEST(RectTransform, OffsetsAreTheCornersDistancesFromTheAnchors) {
    UiScene s(720, 1280);
    GameObject& o = s.CanvasObject().AddChild("Box");
    RectTransform& rt = UiScene::Rect(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt.OffsetMax(), Vec2(-30, -40));
    EXPECT_EQ(rt.SizeDelta(), Vec2(-40, -60));
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(-10, -10));
    EXPECT_NEAR(rt.GetRect().width, 680.f, 1e-3f);
}

// A position written straight to the object has to be taken over as its anchored position, or the
// next layout would put the child back where it was.
TEST(RectTransform, AMoveByCodeSurvivesTheParentsResize) {
    UiScene s(720, 1280);
    GameObject& panel = s.CanvasObject().AddChild("Panel");
    RectTransform& prt = UiScene::Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject& child = panel.AddChild("Child");
    RectTransform& crt = UiScene::Rect(child, {1, 1}, {1, 1}, {-50, -50}, {40, 40});
    Canvas::ForceUpdateCanvases();
    // The panel's upper-right corner is at (200, 200) from its centre, and the child sits 50 in
    // from it on both axes.
    EXPECT_EQ(child.LocalPosition().XY(), Vec2(150, 150));
    child.SetLocalPosition({100, 120, 0});  // what a tween of the local position does
    // Read before any canvas update, so the anchored position must already reflect the move: 100 -
    // 200 and 120 - 200.
    EXPECT_EQ(crt.AnchoredPosition(), Vec2(-100, -80));
    prt.SetSizeDelta({600, 600});  // the anchor corner moves out by 100
    Canvas::ForceUpdateCanvases();
    // The corner is now at (300, 300), and the offset (-100, -80) taken from the move still holds.
    EXPECT_EQ(child.LocalPosition().XY(), Vec2(200, 220));
}

// Moves a marker between parents anchored at opposite corners of the canvas, then moves the new
// parent to show that the marker is now laid out against it.
TEST(RectTransform, ReparentingKeepsTheWorldPositionAndFollowsTheNewParent) {
    UiScene s(720, 1280);
    GameObject& a = s.CanvasObject().AddChild("A");
    UiScene::Rect(a, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    GameObject& b = s.CanvasObject().AddChild("B");
    RectTransform& brt = UiScene::Rect(b, {1, 1}, {1, 1}, {-200, -200}, {300, 300});
    GameObject& marker = a.AddChild("Marker");
    RectTransform& mrt = UiScene::Rect(marker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Canvas::ForceUpdateCanvases();
    const Vec3 world = marker.WorldPosition();
    // With true the world position is kept, so the anchored position has to be worked out anew
    // against B's rectangle.
    marker.SetParent(&b, true);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(marker.WorldPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(marker.WorldPosition().y, world.y, 1e-4f);
    // Taken after the change of parent, as the baseline that B's own move must leave alone.
    const Vec2 before = mrt.AnchoredPosition();
    brt.SetAnchoredPosition({-150, -200});  // the new parent moves: the marker goes with it
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(mrt.AnchoredPosition(), before);
    EXPECT_GT(marker.WorldPosition().x, world.x);
}

// Places a panel read from JSON, with two children anchored to its edges, and checks that they
// land by the panel's final size rather than by whatever size it had while being built.
TEST(RectTransform, ATemplatesEdgeAnchoredObjectsSitAtTheirAnchorsOncePlaced) {
    // Templates read every object before putting the tree together, and put the tree
    // under its parent last: the anchors must still decide where each object sits.
    UiScene s(720, 1280);
    nlohmann::json panel = nlohmann::json::parse(R"({"name": "Panel",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [0, 100]}]},
          {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
            "anchorMax": [1, 0], "anchoredPosition": [-60, 40], "sizeDelta": [80, 80]}]}]})");
    // Makes the interface component types known by name before the template that uses them is
    // read.
    engine::ui::RegisterUiComponents();
    engine::resources::ReadContext ctx;
    GameObject* placed = engine::resources::InstantiateTemplate(panel, engine::resources::JsonPath("panel"),
                                                                ctx, s.CanvasObject());
    // Stops the test here if the template can't be placed, since the lines below follow the
    // pointer; the read errors are printed.
    ASSERT_NE(placed, nullptr) << ctx.AllErrors();
    Canvas::ForceUpdateCanvases();
    // The panel fills the 720 x 1280 canvas, so its top is 640 above the centre, and 640 - 20 =
    // 620. The bar's pivot is on its top edge, so its height plays no part.
    EXPECT_EQ(placed->Find("TopBar")->LocalPosition().XY(), Vec2(0, 620));
    // The lower-right corner is at (360, -640), and adding (-60, 40) gives (300, -600).
    EXPECT_EQ(placed->Find("Corner")->LocalPosition().XY(), Vec2(300, -600));
    EXPECT_EQ(placed->Find("TopBar")->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(0, -20));
}

// Covers both ways a rectangle can meet a new parent with its local values kept: a whole tree
// built with no parent at all, and a single object moved from one parent to another.
TEST(RectTransform, ATreeBuiltApartKeepsItsAnchoringWhenPlacedUnderAParent) {
    UiScene s(720, 1280);
    // Built outside the interface, as a template is: no parent rectangle yet.
    auto panel = GameObject::New("Panel");
    UiScene::Rect(*panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject& title = panel->AddChild("Title");
    RectTransform& trt = UiScene::Rect(title, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 80});
    // With false the authored anchored values count, not the place in the world, which meant
    // nothing while the tree had no parent rectangle.
    panel->SetParent(&s.CanvasObject(), false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(trt.AnchoredPosition(), Vec2(0, -50));
    EXPECT_NEAR(title.LocalPosition().y, 640 - 50, 1e-3f) << "anchored to the top of the full-screen panel";
    GameObject& badge = s.CanvasObject().AddChild("Badge");
    RectTransform& brt = UiScene::Rect(badge, {1, 0}, {1, 0}, {-30, 30}, {20, 20});
    badge.SetParent(&title, false);  // keeping its local values: same anchors, new rectangle
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(brt.AnchoredPosition(), Vec2(-30, 30));
    // The title is 400 wide, so its right edge is 200 from its centre and the badge sits 30 inside
    // it.
    EXPECT_NEAR(badge.LocalPosition().x, 200 - 30, 1e-3f);
}

// The canvas must move and scale with the camera, so that an object's world position can be used
// directly while its place on the screen stays fixed.
TEST(Canvas, FollowsTheCameraSoInterfacePositionsAreWorldPositions) {
    UiScene s(720, 1280, 6.4f);  // 12.8 world units tall: 100 layout units per world unit
    GameObject& o = s.CanvasObject().AddChild("Marker");
    UiScene::Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, -100}, {10, 10});
    s.Camera().gameObject().SetLocalPosition({3, 4, -10});
    // The canvas is brought to the camera during a frame, so each camera change needs a step
    // before positions are read.
    s.Step();
    // 200 layout units at 100 per world unit are 2 to the right of the camera, and -100 is 1 below
    // it.
    EXPECT_NEAR(o.WorldPosition().x, 3 + 2.f, 1e-4f);
    EXPECT_NEAR(o.WorldPosition().y, 4 - 1.f, 1e-4f);
    s.Camera().SetOrthographicSize(3.2f);  // zoomed in: the interface keeps its screen place
    s.Step();
    const Vec3 screen = s.Camera().WorldToScreenPoint(o.WorldPosition());
    // Zooming halves the world size of the canvas, but the window is 1280 pixels tall, so one unit
    // is still one pixel and the marker stays 200 right of the middle.
    EXPECT_NEAR(screen.x, 360 + 200, 0.05f);
    EXPECT_NEAR(screen.y, 640 - 100, 0.05f);
}

// Children with fixed wishes, for the group tables.
struct Child {
    // The flexible sizes default to -1, which asks for no share of spare room; in the first table
    // row such children stay at their preferred widths.
    float prefW, prefH, flexW = -1, flexH = -1;
};

// One row or column with its settings, its children's wishes and the rectangles that should
// result.
struct GroupCase {
    const char* name;
    bool vertical;
    // Given as left, right, top, bottom: {0, 20, 0, 10} keeps 20 free on the right and 10 at the
    // bottom.
    Padding padding;
    float spacing;
    TextAnchor alignment;
    bool controlW, controlH, expandW, expandH;
    Vec2 groupSize;
    std::vector<Child> children;
    std::vector<Rect> expected;  // each child's rectangle from the group's top-left, y down
};

// Builds each group from its table row, lays it out once and compares every child with the
// expected rectangle.
TEST(LayoutGroups, RowsAndColumnsPlaceAndSizeTheirChildren) {
    // Expanding: 600 - 300 leaves 300, split evenly into 250 and 350. Weights 1 and 3: 410 - 10 -
    // 200 leaves 200, shared as 50 and 150. Centred: two 100 wide children and a gap of 10 take
    // 210, so the first starts at (400 - 210) / 2 = 95. Squeezed: 200 of preferred height in 150
    // gives 75 each. Bottom right: the heights and gap take 95, so the first child starts at 300 -
    // 10 - 95 = 195, and it is 100 wide, ending at 280.
    const GroupCase cases[] = {
        {"row at preferred widths",
         false,
         {10, 10, 5, 5},
         20,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {500, 100},
         {{100, 40}, {150, 60}, {50, 30}},
         {{10, 5, 100, 40}, {130, 5, 150, 60}, {300, 5, 50, 30}}},
        {"row expanding to fill",
         false,
         {0, 0, 0, 0},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {600, 80},
         {{100, 40}, {200, 40}},
         {{0, 0, 250, 80}, {250, 0, 350, 80}}},
        {"flexible weights share the rest",
         false,
         {0, 0, 0, 0},
         10,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {410, 50},
         {{100, 50, 1}, {100, 50, 3}},
         {{0, 0, 150, 100}, {160, 0, 250, 100}}},
        {"centred row of fixed sizes",
         false,
         {0, 0, 0, 0},
         10,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {400, 200},
         {{0, 0}, {0, 0}},
         {{95, 75, 100, 50}, {205, 75, 100, 50}}},
        {"column squeezed below preferred",
         true,
         {0, 0, 0, 0},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {100, 150},
         {{50, 100}, {50, 100}},
         {{0, 0, 100, 75}, {0, 75, 100, 75}}},
        {"column aligned bottom right",
         true,
         {0, 20, 0, 10},
         5,
         TextAnchor::LowerRight,
         true,
         true,
         false,
         false,
         {300, 300},
         {{100, 50}, {60, 40}},
         {{180, 195, 100, 50}, {220, 250, 60, 40}}},
    };
    for (const auto& c : cases) {
        UiScene s(720, 1280);
        GameObject& g = s.CanvasObject().AddChild("Group");
        // The pivot is the group's top-left corner, so the children's local positions are measured
        // from there, as the table's are.
        UiScene::Rect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.groupSize, {0, 1});
        // The two pointer types have no common type of their own, so one branch is cast to the
        // shared base.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(&g.AddComponent<VerticalLayoutGroup>())
                       : &g.AddComponent<HorizontalLayoutGroup>();
        group->padding = c.padding;
        group->spacing = c.spacing;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.controlW;
        group->childControlHeight = c.controlH;
        group->childForceExpandWidth = c.expandW;
        group->childForceExpandHeight = c.expandH;
        std::vector<RectTransform*> kids;
        for (size_t i = 0; i < c.children.size(); ++i) {
            GameObject& k = g.AddChild("Child" + std::to_string(i));
            // The starting size counts where the group doesn't control an axis: the weighted row
            // keeps the height of 100, and the centred row keeps 100 x 50. That row is picked by
            // name, so the string must match the table.
            kids.push_back(
                &UiScene::Rect(k, {0, 1}, {0, 1}, {0, 0},
                               {100, c.name == std::string("centred row of fixed sizes") ? 50.f : 100.f}));
            auto& le = k.AddComponent<LayoutElement>();
            le.preferredWidth = c.children[i].prefW;
            le.preferredHeight = c.children[i].prefH;
            le.flexibleWidth = c.children[i].flexW;
            le.flexibleHeight = c.children[i].flexH;
        }
        // Lays out this group right away, without a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*g.GetComponent<RectTransform>());
        for (size_t i = 0; i < kids.size(); ++i) {
            const Rect r = kids[i]->GetRect();
            const Vec2 pos = kids[i]->gameObject().LocalPosition().XY();
            // Converts from y up around the child's pivot to y down from the top left. A 150 x 60
            // child with a central pivot at (205, -35) has r.x = -75 and r.y = -30, giving x = 130
            // and y = -(-35 - 30 + 60) = 5.
            const Rect fromTopLeft{pos.x + r.x, -(pos.y + r.y + r.height), r.width, r.height};
            const Rect& e = c.expected[i];
            const std::string what = std::string(c.name) + " child " + std::to_string(i);
            EXPECT_NEAR(fromTopLeft.x, e.x, 0.01f) << what;
            EXPECT_NEAR(fromTopLeft.y, e.y, 0.01f) << what;
            EXPECT_NEAR(fromTopLeft.width, e.width, 0.01f) << what;
            EXPECT_NEAR(fromTopLeft.height, e.height, 0.01f) << what;
        }
    }
}

// One grid set-up with the corner each cell should land on, listed in the order the children were
// added.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    float width;
    std::vector<Vec2> expectedTopLeft;  // of each cell, from the group's top-left, y down
};

TEST(LayoutGroups, GridsFillCellsInOrder) {
    // Cells of 100 with gaps of 10 repeat every 110. At width 330 three columns need 320 and a
    // fourth would need 430, so the fourth cell starts a new line. In the last case two rows and
    // three cells make two columns: filling starts in the right one, at x = 110, because the block
    // of columns stays at the group's left.
    const GridCase cases[] = {
        {"two fixed columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         5,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         400,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"columns from the width",
         GridLayoutGroup::Constraint::Flexible,
         4,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         330,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}}},
        {"from the upper right, down first",
         GridLayoutGroup::Constraint::FixedRowCount,
         3,
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Vertical,
         400,
         {{110, 0}, {110, 110}, {0, 0}}},
    };
    for (const auto& c : cases) {
        UiScene s(720, 1280);
        GameObject& g = s.CanvasObject().AddChild("Grid");
        UiScene::Rect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {c.width, 600}, {0, 1});
        auto& grid = g.AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 100};
        grid.spacing = {10, 10};
        grid.constraint = c.constraint;
        // Used as the column count or the row count by the fixed constraints; the flexible case
        // fits three columns in spite of it.
        grid.constraintCount = 2;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        std::vector<GameObject*> cells;
        for (int i = 0; i < c.count; ++i) {
            cells.push_back(&g.AddChild("Cell" + std::to_string(i)));
            // Starts at 10 x 10, so the width check below passes only if the grid has resized the
            // cell.
            UiScene::Rect(*cells.back(), {0, 1}, {0, 1}, {0, 0}, {10, 10});
        }
        s.Step();
        for (int i = 0; i < c.count; ++i) {
            const Rect r = cells[i]->GetComponent<RectTransform>()->GetRect();
            const Vec2 pos = cells[i]->LocalPosition().XY();
            EXPECT_NEAR(pos.x + r.x, c.expectedTopLeft[i].x, 0.01f) << c.name << " cell " << i;
            EXPECT_NEAR(-(pos.y + r.y + r.height), c.expectedTopLeft[i].y, 0.01f) << c.name << " cell " << i;
            EXPECT_NEAR(r.width, 100.f, 0.01f) << c.name;
        }
    }
}

// The third child's left edge shows how many children before it were given room: none at first,
// then one after the inactive child is switched on.
TEST(LayoutGroups, InactiveAndIgnoringChildrenTakeNoPlace) {
    UiScene s(720, 1280);
    GameObject& g = s.CanvasObject().AddChild("Row");
    UiScene::Rect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}, {0, 1});
    auto& row = g.AddComponent<HorizontalLayoutGroup>();
    // With expansion on, two children would share the 600 units and the third would start at 300
    // instead of 100.
    row.childForceExpandWidth = false;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(&g.AddChild("K" + std::to_string(i)));
        UiScene::Rect(*kids.back(), {0, 1}, {0, 1}, {0, 0}, {10, 10});
        kids.back()->AddComponent<LayoutElement>().preferredWidth = 100;
    }
    kids[0]->SetActive(false);
    kids[1]->GetComponent<LayoutElement>()->ignoreLayout = true;
    s.Step();
    const Vec2 p = kids[2]->LocalPosition().XY();
    // Adding the rectangle's own x to the position gives the left edge wherever the pivot is.
    EXPECT_NEAR(p.x + kids[2]->GetComponent<RectTransform>()->GetRect().x, 0.f, 0.01f);
    kids[0]->SetActive(true);
    s.Step();
    EXPECT_NEAR(kids[2]->LocalPosition().x + kids[2]->GetComponent<RectTransform>()->GetRect().x, 100.f,
                0.01f);
}

// The column's height must follow its texts both ways: growing when one wraps over several lines,
// shrinking when it becomes short again.
TEST(ContentSizeFitter, AColumnGrowsWithItsTexts) {
    UiScene s(720, 1280);
    GameObject& col = s.CanvasObject().AddChild("Column");
    // The width stays at 400 and the height of 10 is only a start; the fitter replaces it. With
    // the pivot on the top edge the column grows downwards.
    RectTransform& crt = UiScene::Rect(col, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 10}, {0.5f, 1});
    auto& v = col.AddComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.childForceExpandHeight = false;
    auto& fit = col.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Text*> texts;
    for (int i = 0; i < 2; ++i) {
        GameObject& row = col.AddChild("Row" + std::to_string(i));
        UiScene::Rect(row, {0, 1}, {0, 1}, {0, 0}, {10, 10});
        texts.push_back(&row.AddComponent<Text>());
        texts.back()->SetFontSize(40);
    }
    texts[0]->SetText("一行");
    texts[1]->SetText("這一段文字比較長，在四百個單位寬的框裡面要折成好幾行才能放得下。");
    // A text's height depends on how it wraps in the width the column gives it, so the result is
    // read after two frames.
    s.Step();
    s.Step();
    // Heights are checked in measured lines, so the test doesn't depend on the font's exact
    // metrics.
    const float line = texts[0]->Layout().lineHeight;
    ASSERT_GT(line, 40.f);
    const int lines = static_cast<int>(texts[1]->Layout().lines.size());
    // Confirms that the long text really wrapped; on a single line the height check would say
    // nothing about wrapping.
    EXPECT_GE(lines, 2);
    // One line, the gap of 10, then the wrapped lines: with three of them the column would be 4 x
    // line + 10 tall.
    EXPECT_NEAR(crt.GetRect().height, line + 10 + lines * line, 0.5f);
    texts[1]->SetText("短");
    s.Step();
    s.Step();
    EXPECT_NEAR(crt.GetRect().height, 2 * line + 10, 0.5f);
}

}  // namespace
