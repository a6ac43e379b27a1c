// The menu screens laid out on phones from 9:16 to 9:19.5 and on a 3:4 tablet, drawn
// headless: every button on screen lies wholly inside the window and clear of the banner
// advertisement at the bottom.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/safe_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label_beside_icon.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/fit_in_parent.h"
#include "tests/game/menus/menu_world.h"

namespace {

using menus_test::MenuWorld;

// An axis-aligned rectangle in window pixels. y grows upward: the safe-area test below takes y0
// from the bottom inset and y1 from the height less the top one.
struct ScreenRect {
    float x0, y0, x1, y1;
    // `slack` widens `o` by that many pixels on each side, so a rounding error at an edge is not a
    // failure. With a slack of 1 in a window 540 wide, x0 = -0.6 and x1 = 540.8 still count as
    // inside.
    bool Inside(const ScreenRect& o, float slack) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: a button
    // may stand directly on top of the banner.
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box around the object's four projected corners; a rotated object gets its bounding box. The
// object must have a RectTransform and a main camera must exist, as neither pointer is checked.
ScreenRect OnScreen(engine::GameObject& o) {
    engine::Vec3 corners[4];
    o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
    // Starts inside out, so the first corner replaces all four bounds whatever its position.
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : corners) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(c);
        r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x);
        r.y0 = std::min(r.y0, p.y), r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

// Every button that can be tapped below `root`, but the cards of the level strip (the
// strip runs off both sides on purpose).
std::vector<std::string> Misplaced(engine::GameObject& root, const ScreenRect& window,
                                   const ScreenRect& banner) {
    std::vector<std::string> out;
    root.Visit(
        [&](engine::GameObject& o) {
            // Matched by the start of the object's own name, so renaming the cards would bring the
            // strip's overhanging ones into the check.
            if (o.Name().starts_with("LevelCell")) return true;
            // Inactive buttons are passed over, which means a hidden screen yields no problems at
            // all. Callers that need proof that a screen is up must test that themselves.
            if (!o.ActiveInHierarchy() || !o.GetComponent<engine::ui::Button>()) return true;
            const ScreenRect r = OnScreen(o);
            // One pixel of slack for the window edge. The banner is tested only when the window
            // test passes, so a button is reported at most once.
            if (!r.Inside(window, 1.f))
                out.push_back(o.Path() + " leaves the window");
            else if (r.Overlaps(banner))
                out.push_back(o.Path() + " is under the banner");
            return true;
        },
        false);
    return out;
}

TEST(MenuLayout, ButtonsStayInTheWindowAndClearOfTheBanner) {
    // All three are 960 pixels high and the width follows from the shape: 960 * 9 / 16 = 540, 960
    // * 9 / 19.5 = 443 rounded, 960 * 3 / 4 = 720.
    const struct {
        const char* name;
        int w, h;
    } windows[] = {{"9:16 phone", 540, 960}, {"9:19.5 phone", 443, 960}, {"3:4 tablet", 720, 960}};
    for (const auto& size : windows) {
        SCOPED_TRACE(size.name);
        // Each shape boots its own world, because the size is handed to the renderer before the
        // game boots. A width above 0 is what opens the headless renderer.
        MenuWorld w(menus_test::At("2026-03-05 10:00"), size.w, size.h);
        ASSERT_TRUE(w.Booted());
        const ScreenRect window{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        engine::GameObject* bannerObject =
            w.Runtime().GetScene().Find("Services/ServicesOverlay/SimulatedAds/Banner");
        ASSERT_NE(bannerObject, nullptr);
        // An inactive banner would make the overlap test meaningless, so its presence is required
        // before it is measured.
        ASSERT_TRUE(bannerObject->ActiveInHierarchy()) << "the banner is up";
        const ScreenRect banner = OnScreen(*bannerObject);
        // ASSERT_NE in here returns from the lambda alone: a missing screen is recorded as a
        // failure and the screens after it are still checked. ADD_FAILURE likewise goes on, so one
        // run lists every misplaced button of a screen.
        auto check = [&](const char* screen) {
            engine::GameObject* root = MenuWorld::Ui(screen);
            ASSERT_NE(root, nullptr) << screen;
            for (const auto& problem : Misplaced(*root, window, banner)) ADD_FAILURE() << problem;
        };
        check("HomeScreen");
        w.Open(game::PanelType::SignUpPanel);
        // 30 frames at 60 a second, so that the panel is measured after its opening has had time
        // to run.
        w.Seconds(0.5);
        check("SginPanel");
        ASSERT_TRUE(w.Enter("LevelSelection"));
        check("LevelSelectionScreen");
        // The panel type and the object it brings up can have quite different names: this one is
        // checked as TiliShopPanel, and InLevelAlertAdTint below as AdNextPanel.
        w.Open(game::PanelType::InLevelPingtu);
        w.Seconds(0.5);
        check("TiliShopPanel");
        w.Open(game::PanelType::PintuShopPanel);
        w.Seconds(0.5);
        ASSERT_NE(MenuWorld::Ui("PintuShopPanel"), nullptr) << "the selection holds the puzzle shop";
        // Needed beside the check that follows, which would pass on a hidden panel because
        // inactive buttons are skipped.
        EXPECT_TRUE(MenuWorld::Ui("PintuShopPanel")->ActiveInHierarchy()) << "it answers its panel type";
        check("PintuShopPanel");
        w.Open(game::PanelType::InLevelAlertAdTint);
        w.Seconds(0.5);
        check("AdNextPanel");
    }
}

// The red reminder badges (sign-in waiting, energy low) lie wholly inside the safe part of
// the window, on every shape, with and without a phone's notch and rounded corners.
TEST(MenuLayout, ReminderBadgesStayInsideTheSafeArea) {
    const struct {
        const char* name;
        int w, h;
        engine::SafeAreaInsets insets;
    } shapes[] = {
        {"9:16 phone", 540, 960, {}},
        {"9:19.5 phone", 443, 960, {}},
        {"3:4 tablet", 720, 960, {}},
        {"9:19.5 phone with a notch", 443, 960, {44, 20, 0, 0}},
        {"phone on its side margins", 540, 960, {30, 10, 24, 24}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        MenuWorld w(menus_test::At("2026-03-05 10:00"), shape.w, shape.h);
        ASSERT_TRUE(w.Booted());
        // Set after the boot but before the scene is entered, so the level selection comes up with
        // these insets already in force.
        ASSERT_TRUE(engine::SetSafeArea(shape.insets));
        ASSERT_TRUE(w.Enter("LevelSelection"));
        w.Seconds(0.5);
        // The window less its insets, in pixels.
        const ScreenRect safe{static_cast<float>(shape.insets.left), static_cast<float>(shape.insets.bottom),
                              static_cast<float>(shape.w - shape.insets.right),
                              static_cast<float>(shape.h - shape.insets.top)};
        int badges = 0;
        for (const char* path :
             {"LevelSelectionScreen/TopUI/SignIn/Dot", "LevelSelectionScreen/TopUI/Pills/Energy/Dot"}) {
            engine::GameObject* dot = MenuWorld::Ui(path);
            ASSERT_NE(dot, nullptr) << path;
            dot->SetActive(true);  // where it shows matters, not whether it is due now
            // The badge may have been inactive until now, so the layout is brought up to date
            // before its corners are read.
            engine::ui::Canvas::ForceUpdateCanvases();
            const ScreenRect r = OnScreen(*dot);
            EXPECT_TRUE(r.Inside(safe, 0.5f)) << path << " at " << r.x0 << "," << r.y0 << " - " << r.x1 << ","
                                              << r.y1 << " leaves the safe area";
            ++badges;
        }
        EXPECT_EQ(badges, 2);
        // The insets are set through a free function and not on `w`, so they are cleared here
        // before the next shape boots its own world.
        engine::SetSafeArea({});
    }
}

// A button whose label is laid out beside an icon that the button does not show (the
// sign-in's doubled claim, the shop's free video) has its word in the middle.
TEST(MenuLayout, LabelsOfButtonsWithoutTheirIconSitInTheMiddle) {
    MenuWorld w(menus_test::At("2026-03-05 10:00"), 540, 960);
    ASSERT_TRUE(w.Booted());
    const char* buttons[] = {"SginPanel/Safe/Window/GetDouble", "TiliShopPanel/Safe/Window/Offer3/Watch"};
    // The two buttons belong to different panels, so both panels are opened before either button
    // is measured. The sign-in is opened on the home screen, the shop after the level selection
    // has been entered.
    w.Open(game::PanelType::SignUpPanel);
    w.Seconds(0.5);
    ASSERT_TRUE(w.Enter("LevelSelection"));
    w.Open(game::PanelType::InLevelPingtu);
    w.Seconds(0.5);
    for (const char* path : buttons) {
        SCOPED_TRACE(path);
        engine::GameObject* button = MenuWorld::Ui(path);
        ASSERT_NE(button, nullptr);
        engine::GameObject* label = button->Find("Label");
        ASSERT_NE(label, nullptr);
        auto* layout = label->GetComponent<engine::ui::LabelBesideIcon>();
        ASSERT_NE(layout, nullptr) << "the label follows its icon";
        // Guards the premise of the test: if the icon were showing, the label would rightly sit
        // off centre and the comparison below would not apply.
        EXPECT_FALSE(layout->BesideIcon());
        engine::ui::Canvas::ForceUpdateCanvases();
        const ScreenRect b = OnScreen(*button), l = OnScreen(*label);
        // Compares the horizontal centres only. A button from 100 to 300 and a label from 160 to
        // 240 both centre on 200; a label still leaving room for an icon would be shifted to one
        // side.
        EXPECT_NEAR((l.x0 + l.x1) / 2, (b.x0 + b.x1) / 2, 0.5f) << "no blank gap beside the word";
    }
}

TEST(FitInParent, ScalesToFitOrToCover) {
    using Mode = game::FitInParent::Mode;
    // Fit takes the smaller of the two axis ratios and Envelope the larger. For a 720 x 1280
    // design in a 591 x 1280 parent the ratios are 0.82 and 1, so Fit gives 0.82 and Envelope 1.
    // The margin counts on both sides: 1164 - 2 * 30 = 1104. maxScale limits Fit, while Envelope
    // goes past it, to 960 / 720 = 1.33 with a maxScale of 1.
    const struct {
        Mode mode;
        engine::Vec2 design, parent, margin;
        float maxScale, scale;
    } rows[] = {
        {Mode::Fit, {720, 1280}, {720, 1280}, {0, 0}, 1.f, 1.f},
        {Mode::Fit, {720, 1280}, {591, 1280}, {0, 0}, 1.f, 591.f / 720.f},  // a tall phone: the width decides
        {Mode::Fit, {720, 1280}, {960, 1280}, {0, 0}, 1.f, 1.f},            // a tablet: never above maxScale
        {Mode::Fit, {600, 1000}, {720, 1164}, {6, 30}, 1.f, 1104.f / 1000.f > 1.f ? 1.f : 1104.f / 1000.f},
        {Mode::Envelope, {720, 1280}, {960, 1280}, {0, 0}, 1.f, 960.f / 720.f},  // covers, cut at the top and
                                                                                 // bottom
        {Mode::Envelope, {720, 1280}, {591, 1280}, {0, 0}, 1.f, 1.f},
    };
    // ScaleFor is called without an object, so this test needs no booted world.
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(game::FitInParent::ScaleFor(r.mode, r.design, r.parent, r.margin, r.maxScale),
                        r.scale);
}

}  // namespace
