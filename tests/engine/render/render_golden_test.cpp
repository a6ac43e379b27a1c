// Small scenes drawn headless on the software renderer and compared with committed
// pictures: sorting, sorting groups, masks inside and outside, the ring material, the grey
// look, nine-slices, flips and tints.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

// A failed load is reported with its reason but doesn't stop the test, and the empty pointer is
// returned to the caller.
SpritePtr LoadSprite(const std::string& name, SpriteOptions o = {}) {
    std::string error;
    SpritePtr s = Sprite::Load(golden::Asset(name), o, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

// Makes an object with one sprite, at a position relative to parent, or in the scene's root when
// parent is null. Objects enter the scene in the order of the calls, which decides ties in
// sorting. The renderer is returned so that callers can add a colour, flip or material.
SpriteRenderer& AddSprite(golden::Scene& scene, const std::string& name, const SpritePtr& sprite, Vec2 at,
                          const char* layer = "Default", int order = 0, GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->AddChild(name) : scene.Root(name);
    o.SetLocalPosition({at.x, at.y, 0});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

// Pixels per unit set the size in the world: the 64 pixel card at 40 is 64 / 40 = 1.6 units wide.
// A higher number makes a smaller sprite.
SpriteOptions Ppu(float pixelsPerUnit, Border border = {}) {
    SpriteOptions o;
    o.pixelsPerUnit = pixelsPerUnit;
    o.border = border;
    return o;
}

std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const Renderable* r : RenderSystem::Current().LastDrawOrder())
        names.push_back(r->gameObject().Name());
    return names;
}

// Items are added in the order given, and expected lists the same names from back to front.
struct OrderCase {
    const char* name;
    struct Item {
        const char* object;
        const char* layer;
        int order;
    };
    std::vector<Item> items;  // in scene order
    std::vector<std::string> expected;
};

TEST(SortedPass, DrawsByLayerThenOrderThenSceneOrder) {
    const OrderCase cases[] = {
        {"orders within one layer",
         {{"a", "Default", 5}, {"b", "Default", -1}, {"c", "Default", 2}},
         {"b", "c", "a"}},
        {"layer beats order", {{"top", "UI", -100}, {"low", "Default", 100}}, {"low", "top"}},
        {"UI and Ui are two layers",
         {{"ui2", "Ui", 0}, {"ui1", "UI", 0}, {"mask", "Mask", 0}},
         {"mask", "ui1", "ui2"}},
        {"ties keep scene order", {{"first", "Default", 0}, {"second", "Default", 0}}, {"first", "second"}},
    };
    for (const auto& c : cases) {
        golden::Scene scene(32, 32);
        SpritePtr card = LoadSprite("card.svg");
        for (auto& item : c.items) AddSprite(scene, item.object, card, {0, 0}, item.layer, item.order);
        scene.Step();
        EXPECT_EQ(DrawnNames(), c.expected) << c.name;
    }
}

TEST(SortedPass, SortingGroupKeepsItsSubtreeTogether) {
    golden::Scene scene(96, 96);
    SpritePtr card = LoadSprite("card.svg");
    SpritePtr square = LoadSprite("square.svg");
    GameObject& group = scene.Root("Group");
    auto& sg = group.AddComponent<SortingGroup>();
    sg.SetSortingOrder(3);
    // Inside the group: orders far above and below the sprite outside it.
    AddSprite(scene, "InsideHigh", card, {-0.3f, 0.2f}, "Default", 100, &group);
    AddSprite(scene, "InsideLow", square, {-0.5f, 0.4f}, "Default", -100, &group)
        .SetColor({0.9f, 0.2f, 0.2f, 1});
    AddSprite(scene, "Outside", square, {0.3f, -0.2f}, "Default", 5).SetColor({0.2f, 0.8f, 0.3f, 1});
    AddSprite(scene, "Below", square, {0.5f, -0.5f}, "Default", 0).SetColor({0.3f, 0.3f, 0.9f, 1});
    scene.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Below", "InsideLow", "InsideHigh", "Outside"}));
    golden::ExpectFrameMatches(scene, "sorting_group");
}

// Two ways to hide a sprite: Child is enabled itself but has an inactive parent, Disabled has its
// drawer switched off.
TEST(SortedPass, OnlyObjectsActiveInTheHierarchyAndEnabledDrawersDraw) {
    golden::Scene scene(32, 32);
    SpritePtr card = LoadSprite("card.svg");
    GameObject& parent = scene.Root("Parent");
    AddSprite(scene, "Child", card, {0, 0}, "Default", 0, &parent);
    AddSprite(scene, "Disabled", card, {0, 0}).SetEnabled(false);
    AddSprite(scene, "Visible", card, {0, 0});
    parent.SetActive(false);
    scene.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Visible"});
    parent.SetActive(true);
    scene.Step();
    // Once the parent is active again, Child returns to its place before Visible, since ties
    // follow scene order and not the time of activation. Disabled stays out.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Child", "Visible"}));
}

// The culling mask works on the object's layer, a bit number, and not on its sorting layer. The
// mask clears bit 8 and leaves the other bits set, so just the object on layer 8 is dropped.
TEST(SortedPass, CullingMaskHidesLayersTheCameraDoesNotSee) {
    golden::Scene scene(32, 32);
    SpritePtr card = LoadSprite("card.svg");
    AddSprite(scene, "Seen", card, {0, 0});
    AddSprite(scene, "Unseen", card, {0, 0}).gameObject().SetLayer(8);
    scene.Camera().SetCullingMask(~(1u << 8));
    scene.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Seen"});
}

// The sprites are added front to back, the reverse of how they must be drawn, so scene order can't
// produce the right picture. Front has order -5 but wins by its layer UI.
TEST(Golden, SortingAcrossLayersAndOrders) {
    golden::Scene scene(96, 96);
    SpritePtr card = LoadSprite("card.svg");
    SpritePtr square = LoadSprite("square.svg");
    AddSprite(scene, "Front", square, {0.35f, 0.35f}, "UI", -5).SetColor({0.95f, 0.95f, 0.95f, 0.8f});
    AddSprite(scene, "Middle", card, {0, 0}, "Default", 10);
    AddSprite(scene, "Back", square, {-0.35f, -0.35f}, "Default", 0).SetColor({0.2f, 0.3f, 0.9f, 1});
    scene.Step();
    golden::ExpectFrameMatches(scene, "sorting_layers");
}

// The map's pictures are seen only inside a mask; the tutorial's dark cover only outside
// a circle.
TEST(Golden, SpriteVisibleInsideACircleMask) {
    golden::Scene scene(96, 96);
    auto& card = AddSprite(scene, "Card", LoadSprite("card.svg", Ppu(40.f)), {0, 0});
    card.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // This sprite has no mask interaction and must appear whole, although it sits in the corner
    // away from the circle.
    AddSprite(scene, "Unmasked", LoadSprite("square.svg", Ppu(200.f)), {-0.75f, 0.75f})
        .SetColor({0.9f, 0.3f, 0.3f, 1});
    GameObject& m = scene.Root("Mask");
    m.SetLocalPosition({0.25f, -0.1f, 0});
    m.AddComponent<SpriteMask>().SetSprite(LoadSprite("circle.svg", Ppu(50.f)));
    scene.Step();
    golden::ExpectFrameMatches(scene, "mask_inside_circle");
}

// The cover darkens the map to a quarter of its brightness, except in the circle, where the map
// shows through untouched.
TEST(Golden, SpriteVisibleOutsideACircleMask) {
    golden::Scene scene(96, 96);
    AddSprite(scene, "Map", LoadSprite("card.svg", Ppu(32.f)), {0, 0});
    auto& cover = AddSprite(scene, "Cover", LoadSprite("square.svg", Ppu(25.f)), {0, 0}, "Mask", 10000);
    cover.SetColor({0, 0, 0, 0.75f});
    cover.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    GameObject& hole = scene.Root("Hole");
    hole.SetLocalPosition({0.3f, 0.3f, 0});
    auto& mask = hole.AddComponent<SpriteMask>();
    mask.SetSprite(LoadSprite("circle.svg", Ppu(80.f)));
    // The custom range limits the mask to sorting positions around the cover's 10000 in layer
    // Mask.
    mask.SetCustomRange(true);
    mask.SetBackLimit("Mask", 9999);
    mask.SetFrontLimit("Mask", 10001);
    scene.Step();
    golden::ExpectFrameMatches(scene, "mask_outside_circle");
}

// An unrotated square mask needs no per-pixel work: a clip rectangle gives the same result. The
// counters prove that this path was taken, which the picture alone couldn't show.
TEST(Golden, RectangularMaskClipsWithoutComposing) {
    golden::Scene scene(96, 96);
    auto& card = AddSprite(scene, "Card", LoadSprite("card.svg", Ppu(40.f)), {0, 0});
    card.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    GameObject& m = scene.Root("ScreenMask");
    m.SetLocalPosition({0.3f, 0.2f, 0});
    m.AddComponent<SpriteMask>().SetSprite(LoadSprite("square.svg", Ppu(64.f)));
    // A copy of the counters as they stand before the step; a reference would change along with
    // them.
    const auto before = MaskStats::Current();
    scene.Step();
    EXPECT_EQ(MaskStats::Current().clipped, before.clipped + 1);
    EXPECT_EQ(MaskStats::Current().cpuComposed, before.cpuComposed);
    golden::ExpectFrameMatches(scene, "mask_rect_clip");
}

TEST(Golden, RingProgressAtSeveralValues) {
    golden::Scene scene(128, 40, 0.4f);
    SpritePtr ring = LoadSprite("ring.svg", Ppu(110.f));
    const float values[] = {0.125f, 0.4f, 0.75f, 1.f};
    for (int i = 0; i < 4; ++i) {
        auto& r =
            AddSprite(scene, "Ring" + std::to_string(i), ring, {-0.96f + 0.64f * static_cast<float>(i), 0});
        r.SetSharedMaterial(Material::Shared(MaterialLook::Ring));
        r.MaterialInstance().SetFloat("_Progress", values[i]);
    }
    scene.Step();
    golden::ExpectFrameMatches(scene, "ring_progress");
}

TEST(Golden, GreyAndNormalLooks) {
    golden::Scene scene(96, 48, 0.5f);
    SpritePtr card = LoadSprite("card.svg", Ppu(80.f));
    AddSprite(scene, "Normal", card, {-0.5f, 0});
    AddSprite(scene, "Grey", card, {0.5f, 0}).SetSharedMaterial(Material::Shared(MaterialLook::Grey));
    scene.Step();
    golden::ExpectFrameMatches(scene, "grey_and_normal");
}

TEST(Golden, NineSliceKeepsCornersAtAnySize) {
    golden::Scene scene(128, 96);
    // The panel is 48 pixels, or 1 unit, wide, and its border of 16 pixels is a third of a unit on
    // each side.
    SpritePtr panel = LoadSprite("panel.svg", Ppu(48.f, {16, 16, 16, 16}));
    auto& wide = AddSprite(scene, "Wide", panel, {0, 0.45f});
    wide.SetDrawMode(SpriteDrawMode::Sliced);
    wide.SetSize({2.4f, 0.7f});
    auto& tall = AddSprite(scene, "Tall", panel, {-0.8f, -0.45f});
    tall.SetDrawMode(SpriteDrawMode::Sliced);
    // A width of 0.6 is less than two borders, 2/3 of a unit, so this panel also covers the case
    // where the corners don't fit side by side at full size.
    tall.SetSize({0.6f, 0.9f});
    // For contrast, this one is resized by the object's scale with no sliced mode, which stretches
    // the corners along with the rest.
    AddSprite(scene, "Plain", panel, {0.6f, -0.45f}).gameObject().SetLocalScale({1.6f, 0.8f, 1});
    scene.Step();
    golden::ExpectFrameMatches(scene, "nine_slice");
}

// Mirroring is tested in two ways, by the renderer's flip and by a negative scale on the object.
// The view is 2 units wide, so Plain at -1 and Mirrored at 1 sit on its edges and are partly cut
// off.
TEST(Golden, FlipsRotationAndTint) {
    golden::Scene scene(128, 64, 0.5f);
    SpritePtr arrow = LoadSprite("arrow.svg", Ppu(96.f));
    AddSprite(scene, "Plain", arrow, {-1.f, 0.2f});
    AddSprite(scene, "FlipX", arrow, {-0.3f, 0.2f}).SetFlipX(true);
    AddSprite(scene, "Rotated", arrow, {0.4f, 0}).gameObject().SetLocalRotation(90);
    // The tint multiplies the picture's colours, and its alpha of 0.5 lets the background through.
    AddSprite(scene, "Tinted", arrow, {-0.6f, -0.25f}).SetColor({1, 0.3f, 0.3f, 0.5f});
    AddSprite(scene, "Mirrored", arrow, {1.f, 0}).gameObject().SetLocalScale({-1, 1, 1});
    scene.Step();
    golden::ExpectFrameMatches(scene, "flips_rotation_tint");
}

}  // namespace
