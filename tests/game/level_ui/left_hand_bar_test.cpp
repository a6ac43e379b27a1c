// The level's bottom bar for the left thumb, in the real first level: with the setting on,
// each button's rectangle on screen is its made rectangle mirrored across the screen's
// middle (back where the tip button was, the tip button where back was); off, each is
// where it was made. The bar follows the setting while the level shows, and a level
// entered with the setting on starts mirrored.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/canvas.h"
#include "game/persistence/access_settings.h"
#include "tests/game/level_ui/ui_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using ui_test::UiWorld;
using Kest = GameEnum::KestType;

namespace {

const char* kButtons[] = {"Bottom/ButtonRoot/Back", "Bottom/ButtonRoot/TipButton", "Bottom/ButtonRoot/Energy",
                          "Bottom/ButtonRoot/Tips", "Bottom/Exit"};

// The button's rectangle on screen, in pixels: left, right, bottom, top.
struct Box {
    float l, r, b, t;
};

Box ScreenBox(UiWorld& w, const std::string& path) {
    engine::ui::Canvas::ForceUpdateCanvases();
    auto* o = w.Ui("LevelUI/" + path);
    EXPECT_NE(o, nullptr) << path;
    engine::Vec3 c[4];
    o->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    const auto a = w.ScreenOf(engine::Vec2{c[0].x, c[0].y}), b = w.ScreenOf(engine::Vec2{c[2].x, c[2].y});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

std::map<std::string, Box> Boxes(UiWorld& w) {
    std::map<std::string, Box> out;
    for (const char* b : kButtons) out[b] = ScreenBox(w, b);
    return out;
}

void ExpectMirrored(const std::map<std::string, Box>& made, const std::map<std::string, Box>& now,
                    float width) {
    for (const auto& [name, m] : made) {
        SCOPED_TRACE(name);
        const Box& n = now.at(name);
        EXPECT_NEAR(n.l, width - m.r, 1.5f);
        EXPECT_NEAR(n.r, width - m.l, 1.5f);
        EXPECT_NEAR(n.b, m.b, 0.5f) << "the bar keeps its height";
        EXPECT_NEAR(n.t, m.t, 0.5f);
    }
}

TEST(LeftHandBar, MirrorsTheBottomBarAtOnceAndBack) {
    test_support::TempPack data;
    const float width = 540.f;
    std::map<std::string, Box> made;
    {
        UiWorld w(data.Root());
        ASSERT_TRUE(w.Ready()) << w.Error();
        ASSERT_TRUE(w.Enter(Kest::KestE, 1));
        w.Seconds(0.5);
        made = Boxes(w);
        ASSERT_LT(made["Bottom/ButtonRoot/Back"].r, width / 2)
            << "made for the right thumb: back on the left";
        ASSERT_GT(made["Bottom/ButtonRoot/TipButton"].l, width / 2);
        AccessSettings::leftHand().SetValue(true, true);
        w.Frames(2);
        ExpectMirrored(made, Boxes(w), width);
        EXPECT_GT(ScreenBox(w, "Bottom/ButtonRoot/Back").l, width / 2) << "back under the right edge now";
        AccessSettings::leftHand().SetValue(false, true);
        w.Frames(2);
        for (const auto& [name, m] : Boxes(w)) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(m.l, made[name].l, 0.5f);
            EXPECT_NEAR(m.r, made[name].r, 0.5f);
        }
        AccessSettings::leftHand().SetValue(true, true);
        w.Frames(2);
    }
    // Saved on: the next start enters the level mirrored.
    UiWorld w(data.Root());
    ASSERT_TRUE(w.Ready()) << w.Error();
    ASSERT_TRUE(w.Enter(Kest::KestE, 1));
    w.Seconds(0.5);
    ExpectMirrored(made, Boxes(w), width);
}

}  // namespace
