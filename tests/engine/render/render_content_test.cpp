// Drawing components read from templates: good fields land on the components, and every
// bad field is an error naming the file and the path.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_content.h"
#include "engine/render/sprite_mask.h"
#include "engine/resources/template_builder.h"
#include "tests/golden/golden_check.h"

using namespace engine;
using namespace engine::resources;
using nlohmann::json;

namespace {

class RenderContent : public ::testing::Test {
  protected:
    void SetUp() override { RegisterRenderComponents(); }
    std::shared_ptr<GameObject> Build(const std::string& text, ReadContext& ctx) {
        // Sprite files in the templates, such as assets/panel.svg, are given relative to this
        // folder.
        ctx.SetContentRoot(golden::SourceDir() + "/tests/golden");
        // Text that isn't JSON throws here, so the bad cases below must be well formed and wrong
        // just in their fields.
        const json j = json::parse(text);
        // The name look.json stands in front of the paths in error messages; the content comes
        // from the text, not from a file of that name.
        return BuildTemplate(j, JsonPath("look.json"), ctx);
    }
    engine::Runtime runtime_;
};

TEST_F(RenderContent, GoodFieldsReachTheComponents) {
    ReadContext ctx;
    auto root = Build(R"({
      "name": "Root",
      "components": [
        { "type": "SpriteRenderer", "sprite": { "file": "assets/panel.svg", "pixelsPerUnit": 48, "border": [16, 16, 16, 16],
            "pivot": [0.5, 0] },
          "color": "#FF000080", "flipX": true, "drawMode": "Sliced", "size": [3, 1],
          "maskInteraction": "VisibleOutsideMask", "material": "Grey", "sortingLayer": "Mask", "sortingOrder": 10000 },
        { "type": "SortingGroup", "sortingLayer": "Ui", "sortingOrder": 3 }
      ],
      "children": [
        { "name": "Hole", "components": [ { "type": "SpriteMask", "sprite": "assets/circle.svg",
            "isCustomRangeActive": true, "backSortingLayer": "Mask", "backSortingOrder": 9999,
            "frontSortingLayer": "Mask", "frontSortingOrder": 10001 } ] },
        { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 6.4, "cullingLayers": [0, 5] } ] },
        { "name": "Fx", "components": [ { "type": "ParticleSystem", "duration": 1, "looping": false,
            "startSize": [0.1, 0.2], "startColor": { "random": ["#FFFFFF", "#FFE08080"] },
            "bursts": [ { "time": 0, "count": 8 } ], "shape": { "type": "Circle", "radius": 0.5 },
            "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, "#FFFFFF"], [1, "#FFFFFF00"]],
            "simulationSpace": "World", "blend": "Add", "sprite": "assets/star.svg",
            "sortingLayer": "Ui", "sortingOrder": 1 } ] }
      ]
    })",
                      ctx);
    ASSERT_TRUE(ctx.Ok()) << ctx.AllErrors();
    auto* r = root->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->GetSprite());
    EXPECT_EQ(r->GetSprite()->PixelBorder(), (Border{16, 16, 16, 16}));
    EXPECT_FLOAT_EQ(r->GetSprite()->Pivot().y, 0.f);
    EXPECT_FLOAT_EQ(r->GetSprite()->WorldSize().x, 1.f);
    EXPECT_TRUE(r->FlipX());
    EXPECT_EQ(r->DrawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(r->Size(), Vec2(3, 1));
    EXPECT_EQ(r->MaskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(r->SharedMaterial()->Look(), MaterialLook::Grey);
    EXPECT_EQ(r->SortingLayerName(), "Mask");
    EXPECT_EQ(r->SortingOrder(), 10000);
    EXPECT_NEAR(r->GetColor().a, 128.f / 255.f, 1e-4f);
    EXPECT_EQ(root->GetComponent<SortingGroup>()->SortingLayerName(), "Ui");
    auto* mask = root->Find("Hole")->GetComponent<SpriteMask>();
    EXPECT_TRUE(mask->IsCustomRangeActive());
    const int maskLayer = SortingLayers::Current().IndexOf("Mask");
    EXPECT_TRUE(mask->AppliesTo(maskLayer, 10000));
    EXPECT_FALSE(mask->AppliesTo(maskLayer, 9999)) << "the back limit itself is outside the range";
    EXPECT_TRUE(mask->AppliesTo(maskLayer, 10001));
    EXPECT_FALSE(mask->AppliesTo(maskLayer, 10002));
    auto* cam = root->Find("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 6.4f);
    EXPECT_EQ(cam->CullingMask(), (1u << 0) | (1u << 5));
    auto* fx = root->Find("Fx")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(fx->Settings().looping);
    EXPECT_EQ(fx->Settings().bursts.size(), 1u);
    EXPECT_EQ(fx->Settings().shape, ParticleShape::Circle);
    EXPECT_EQ(fx->Settings().space, ParticleSpace::World);
    EXPECT_FLOAT_EQ(fx->Settings().startSize.max, 0.2f);
    EXPECT_EQ(fx->SortingLayerName(), "Ui");
    ASSERT_TRUE(fx->GetSprite());
}

// A row holds one faulty component and a piece of the message it must cause. The test puts the
// component first in the list of a root object, which is why the expected paths start with
// /components/0.
struct BadCase {
    const char* name;
    const char* component;  // one component object
    const char* expected;
};

TEST_F(RenderContent, BadFieldsAreErrorsWithTheirPath) {
    const BadCase cases[] = {
        {"missing picture", R"({"type": "SpriteRenderer", "sprite": "assets/nope.svg"})",
         "look.json: /components/0/sprite: no such content file 'assets/nope.svg'"},
        {"picture outside the content",
         R"({"type": "SpriteRenderer", "sprite": "../golden/assets/card.svg"})",
         "must be a path inside the content folder"},
        {"unknown sorting layer", R"({"type": "SpriteRenderer", "sortingLayer": "Front"})",
         "/components/0/sortingLayer: unknown sorting layer 'Front' (known: Default, Mask, UI, Ui)"},
        {"layer names are exact", R"({"type": "SortingGroup", "sortingLayer": "ui"})",
         "unknown sorting layer 'ui'"},
        {"border larger than the picture",
         R"({"type": "SpriteRenderer", "sprite": {"file": "assets/panel.svg", "border": [30, 0, 30, 0]}})",
         "/components/0/sprite: sprite 'assets/panel.svg': the border is larger than the sprite"},
        {"rect outside the picture",
         R"({"type": "SpriteRenderer", "sprite": {"file": "assets/card.svg", "rect": [32, 0, 64, 64]}})",
         "the sprite's rect lies outside the picture (64 x 64 pixels)"},
        {"typo in a sprite field",
         R"({"type": "SpriteRenderer", "sprite": {"file": "assets/card.svg", "pixelPerUnit": 10}})",
         "/components/0/sprite/pixelPerUnit: unknown field"},
        {"sliced without a size",
         R"({"type": "SpriteRenderer", "sprite": "assets/card.svg", "drawMode": "Sliced"})",
         "/components/0/size: a sliced sprite needs a size"},
        {"unknown mask interaction", R"({"type": "SpriteRenderer", "maskInteraction": "Inside"})",
         "unknown name 'Inside' (known: None, VisibleInsideMask, VisibleOutsideMask)"},
        {"unknown material", R"({"type": "SpriteRenderer", "material": "Gray"})",
         "unknown name 'Gray' (known: Default, Grey, Ring)"},
        {"mask without a sprite", R"({"type": "SpriteMask"})", "/components/0/sprite: missing field"},
        {"reversed range", R"({"type": "ParticleSystem", "startSize": [2, 1]})",
         "/components/0/startSize: a range is written [smallest, largest]"},
        {"bad burst", R"({"type": "ParticleSystem", "bursts": [{"count": 3, "cycles": 0}]})",
         "/components/0/bursts/0: a burst needs"},
        {"curve keys out of order", R"({"type": "ParticleSystem", "sizeOverLifetime": [[0.5, 1], [0.2, 0]]})",
         "/components/0/sizeOverLifetime/1/0: key times go from 0 to 1 in order"},
        {"zero camera size", R"({"type": "Camera", "orthographicSize": 0})",
         "/components/0/orthographicSize: must be above 0"},
    };
    for (const auto& c : cases) {
        ReadContext ctx;
        Build(std::string(R"({"name": "Root", "components": [)") + c.component + "]}", ctx);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        EXPECT_NE(ctx.AllErrors().find(c.expected), std::string::npos) << c.name << ":\n" << ctx.AllErrors();
    }
}

}  // namespace
