// The still layer: the unchanging front of the scene's drawing order is drawn once into a
// target and copied; every frame must have the pixels of drawing everything, whatever
// changes on the map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

SpritePtr Load(const std::string& name, float pixelsPerUnit) {
    SpriteOptions o;
    o.pixelsPerUnit = pixelsPerUnit;
    std::string error;
    SpritePtr s = Sprite::Load(golden::Asset(name), o, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

// A small level: a map seen through a round window, props on it, and a mark above them.
struct LittleLevel {
    GameObject* map = nullptr;
    SpriteRenderer* prop = nullptr;
    GameObject* mark = nullptr;
    golden::Scene* scene = nullptr;

    explicit LittleLevel(golden::Scene& s) : scene(&s) {
        map = &s.Root("Map");
        auto& mapArt = map->AddComponent<SpriteRenderer>();
        mapArt.SetSprite(Load("card.svg", 30.f));
        mapArt.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        GameObject& window = s.Root("Window");
        window.AddComponent<SpriteMask>().SetSprite(Load("circle.svg", 45.f));
        GameObject& star = s.Root("Star");
        star.SetLocalPosition({-0.4f, 0.3f, 0});
        auto& starArt = star.AddComponent<SpriteRenderer>();
        starArt.SetSprite(Load("star.svg", 90.f));
        starArt.SetSortingOrder(1);
        GameObject& box = s.Root("Box");
        box.SetLocalPosition({0.3f, -0.2f, 0});
        prop = &box.AddComponent<SpriteRenderer>();
        prop->SetSprite(Load("square.svg", 160.f));
        prop->SetColor({0.9f, 0.4f, 0.2f, 0.8f});
        prop->SetSortingOrder(2);
        mark = &s.Root("Mark");
        auto& markArt = mark->AddComponent<SpriteRenderer>();
        markArt.SetSprite(Load("circle.svg", 200.f));
        markArt.SetColor({0.2f, 1.f, 0.3f, 0.7f});
        markArt.SetSortingOrder(10);
    }
};

// The frames of a run with or without the still layer: a few still frames, then `change`
// applied before each of the next frames.
struct StillRun {
    std::vector<std::vector<std::uint32_t>> frames;
    std::uint64_t reuses = 0;
    size_t heldDrawers = 0;
};

StillRun Play(bool stillLayer, const std::function<void(LittleLevel&, int)>& change) {
    golden::Scene scene(120, 120, 1.f);
    RenderSystem::Current().SetStillLayer(stillLayer);
    LittleLevel level(scene);
    StillRun run;
    // Every frame is drawn, as while something else on screen moves.
    auto keep = [&] {
        int w = 0, h = 0;
        run.frames.push_back(scene.Pixels(&w, &h));
    };
    for (int i = 0; i < 4; ++i) {
        scene.Runtime().RequestRedraw();
        scene.Step();
        keep();
    }
    for (int i = 0; i < 4; ++i) {
        change(level, i);
        scene.Runtime().RequestRedraw();
        scene.Step();
        keep();
    }
    run.reuses = RenderSystem::Current().StillLayerReuses();
    run.heldDrawers = RenderSystem::Current().StillLayerDrawers();
    return run;
}

struct Case {
    const char* name;
    std::function<void(LittleLevel&, int)> change;
    size_t heldAtTheEnd;  // drawers the layer holds after the changes
};

TEST(StillLayer, EveryFrameHasThePixelsOfDrawingEverything) {
    const std::vector<Case> cases{
        {"nothing changes", [](LittleLevel&, int) {}, 4},
        {"the mark above the map moves every frame",
         [](LittleLevel& l, int i) {
             l.mark->SetLocalPosition({0.1f * i, -0.05f * i, 0});
         },
         3},
        {"a prop is recoloured once (the find mark greys it)",
         [](LittleLevel& l, int i) {
             if (i == 0) l.prop->SetColor({0.3f, 0.3f, 0.3f, 1.f});
         },
         4},
        {"a prop in the middle moves every frame",
         [](LittleLevel& l, int i) {
             l.prop->gameObject().SetLocalPosition({0.3f - 0.07f * i, -0.2f, 0});
         },
         2},
        {"a prop is hidden", [](LittleLevel& l, int i) { l.prop->gameObject().SetActive(i % 2 == 1); }, 2},
        {"the round window moves",
         [](LittleLevel& l, int i) {
             l.scene->Runtime().GetScene().Find("Window")->SetLocalPosition({0.05f * i, 0, 0});
         },
         0},
        {"the camera pans",
         [](LittleLevel& l, int i) {
             l.scene->Camera().gameObject().SetLocalPosition({0.04f * i, 0, -10});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StillRun kept = Play(true, c.change);
        const StillRun drawn = Play(false, c.change);
        ASSERT_EQ(kept.frames.size(), drawn.frames.size());
        for (size_t f = 0; f < kept.frames.size(); ++f)
            EXPECT_TRUE(kept.frames[f] == drawn.frames[f]) << "frame " << f << " differs";
        EXPECT_EQ(drawn.reuses, 0u);
        EXPECT_EQ(kept.heldDrawers, c.heldAtTheEnd);
        if (c.heldAtTheEnd > 0) {
            EXPECT_GE(kept.reuses, 2u) << "the layer was not reused";
        }
    }
}

}  // namespace
