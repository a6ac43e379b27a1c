// The camera over the real first level: fitting on several screens, pan, pinch and wheel
// limits, the move to a tip and back, and what stopping the camera control clears.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/drag_event_handler.h"
#include "tests/game/levels/level_world.h"

using namespace game;
using engine::Rect;
using engine::Vec2;
using level_test::LevelWorld;
using Kest = GameEnum::KestType;

namespace {

// Each case starts a LevelWorld, enters the first KestE level, feeds SDL mouse, wheel or finger
// events, runs frames so the input takes effect, and then compares the rectangle seen through the
// play window with that of the map. The rule behind nearly all of them is that the window never
// leaves the map, which Inside checks with the tolerance below. Camera() is called only once a
// level has been entered. The fixture repeats that entry for each gesture test, so no zoom or
// position carries over from one test to the next.
constexpr float kEps = 0.02f;

::testing::AssertionResult Inside(const Rect& window, const Rect& map) {
    // The tolerance widens each edge outward: with the map's left edge at -5, a window starting at
    // -5.01 passes and one at -5.03 fails.
    if (window.x < map.x - kEps || window.y < map.y - kEps ||
        window.x + window.width > map.x + map.width + kEps ||
        window.y + window.height > map.y + map.height + kEps)
        return ::testing::AssertionFailure()
               << "window (" << window.x << ", " << window.y << ", " << window.width << " x " << window.height
               << ") leaves the map (" << map.x << ", " << map.y << ", " << map.width << " x " << map.height
               << ")";
    return ::testing::AssertionSuccess();
}

// Looks the controller up on each call, so tests that leave and re-enter a level hold no old
// reference. There is no null check: a level must have been entered first.
CameraController& Camera() {
    return *CameraController::Instance();
}

struct ScreenCase {
    const char* name;
    int width, height;
};
const ScreenCase kScreens[] = {
    {"phone 9:16", 540, 960},    {"tall phone 9:19.5", 540, 1170},        {"tablet 3:4", 768, 1024},
    {"square window", 800, 800}, {"wide desktop window 16:9", 1280, 720},
};

TEST(Camera, FitsTheMapIntoTheWindowOnEveryScreen) {
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.name);
        // The screen size is fixed when the world is built, so each screen gets a world of its
        // own.
        LevelWorld world(c.width, c.height);
        ASSERT_TRUE(world.Ready()) << world.BootError();
        ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
        const Rect window = Camera().WindowWorldRect(), map = Camera().MapWorldRect();
        EXPECT_TRUE(Inside(window, map));
        // The map covers the window: one side of the window is the map's.
        const bool widthFits = std::fabs(window.width - map.width) < kEps;
        const bool heightFits = std::fabs(window.height - map.height) < kEps;
        // Inside alone would also accept a tiny window in the middle of the map. Requiring one
        // matching side proves that the view is as large as the map allows.
        EXPECT_TRUE(widthFits || heightFits) << window.width << " x " << window.height;
        EXPECT_NEAR(window.Center().x, 0.f, kEps);
        EXPECT_NEAR(window.Center().y, 0.f, kEps);
        // The window lies on the screen: nothing of the map that can be reached is cut off.
        const Rect view = engine::Camera::Main()->ViewRect();
        EXPECT_TRUE(Inside(window, view));
        // Nothing has zoomed yet, so the size must still be the one computed on entry, which later
        // serves as the upper zoom limit.
        EXPECT_FLOAT_EQ(Camera().CurrentSize(), Camera().startOrtho());
    }
}

class CameraOnPhone : public ::testing::Test {
  protected:
    LevelWorld world;
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so the tests can use Camera()
        // without checking the entry again.
        ASSERT_TRUE(world.Ready()) << world.BootError();
        ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    }
    ::testing::AssertionResult WindowInside() {
        return Inside(Camera().WindowWorldRect(), Camera().MapWorldRect());
    }
    // Two fingers around the centre of the screen, from `from` to `to` pixels apart.
    void Pinch(float from, float to, int steps, bool release = true) {
        const Vec2 c = engine::ScreenSize() * 0.5f;
        // Finger 0 is the left one and 1 the right one, while the events carry ids 1 and 2. A
        // distance of 100 puts them 50 pixels either side of the centre.
        auto at = [&](float d, int finger) { return c + Vec2{finger == 0 ? -d / 2 : d / 2, 0.f}; };
        // The first finger starts a drag of the map; the second joins it.
        LevelWorld::Finger(SDL_FINGERDOWN, 1, at(from, 0));
        world.Frames(1);
        // This 30-pixel shift turns the touch into a drag before the second finger lands. It is
        // kept in every later position of finger 1, so the real spread is the distance plus 30.
        LevelWorld::Finger(SDL_FINGERMOTION, 1, at(from, 0) + Vec2{-30.f, 0.f});
        world.Frames(1);
        LevelWorld::Finger(SDL_FINGERDOWN, 2, at(from, 1));
        world.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point. From 100 to 300 in 10 steps gives 120
            // first and exactly 300 last.
            const float d = from + (to - from) * static_cast<float>(i) / steps;
            LevelWorld::Finger(SDL_FINGERMOTION, 1, at(d, 0) + Vec2{-30.f, 0.f});
            LevelWorld::Finger(SDL_FINGERMOTION, 2, at(d, 1));
            world.Frames(1);
            // Checked at each step, because a view that left the map briefly and came back would
            // look right at the end. A failure does not stop the loop, so the fingers are still
            // lifted.
            EXPECT_TRUE(WindowInside()) << "during the pinch, step " << i;
        }
        if (!release) return;
        LevelWorld::Finger(SDL_FINGERUP, 2, at(to, 1));
        LevelWorld::Finger(SDL_FINGERUP, 1, at(to, 0) + Vec2{-30.f, 0.f});
        world.Frames(1);
    }
};

TEST_F(CameraOnPhone, PinchingZoomsInAndNeverShowsMoreThanTheMap) {
    const float start = Camera().CurrentSize();
    Pinch(100.f, 300.f, 10);
    // The real spread grows from 130 to 330 pixels, about 2.5 times, so the size has to fall below
    // half.
    EXPECT_LT(Camera().CurrentSize(), start * 0.5f);
    EXPECT_GE(Camera().CurrentSize(), Camera().minCamSize);
    // Pinching out far past the map holds the size at the covering one.
    Pinch(300.f, 40.f, 10);
    world.Seconds(1.0);
    // Closing from a spread of 330 to 70 pixels is a larger ratio than the zoom in was, so only
    // the upper limit can bring the size to rest at its starting value.
    EXPECT_NEAR(Camera().CurrentSize(), start, 0.01f);
    EXPECT_TRUE(WindowInside());
}

TEST_F(CameraOnPhone, PanningToEveryEdgeStopsAtTheMapsEdge) {
    // At the starting size the window already fills the map along one side and could not pan that
    // way, so the view is zoomed in first.
    Pinch(100.f, 300.f, 8);
    world.Seconds(0.5);
    const Vec2 c = engine::ScreenSize() * 0.5f;
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1}, Vec2{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "direction " << dir.x << ", " << dir.y);
        // Two long strokes: far enough to cross the whole map.
        for (int stroke = 0; stroke < 2; ++stroke) {
            // Each stroke runs from 200 pixels before the centre to 300 beyond it, 500 in all, in
            // steps of 50.
            const Vec2 from = c - dir * 200.f;
            LevelWorld::Mouse(SDL_MOUSEBUTTONDOWN, from);
            world.Frames(1);
            for (int i = 1; i <= 10; ++i) {
                LevelWorld::Mouse(SDL_MOUSEMOTION, from + dir * (50.f * static_cast<float>(i)));
                world.Frames(1);
                ASSERT_TRUE(WindowInside()) << "step " << i;
            }
            LevelWorld::Mouse(SDL_MOUSEBUTTONUP, from + dir * 500.f);
            world.Seconds(0.5);
        }
        EXPECT_TRUE(WindowInside());
        // The drag went far enough to reach the edge it points away from.
        const Rect window = Camera().WindowWorldRect(), map = Camera().MapWorldRect();
        // The map follows the finger, so a stroke to the right uncovers the left part of the map
        // and ends with the left edges touching. A stroke to the left ends at the right edges.
        if (dir.x > 0) {
            EXPECT_NEAR(window.x, map.x, kEps);
        }
        if (dir.x < 0) {
            EXPECT_NEAR(window.x + window.width, map.x + map.width, kEps);
        }
    }
}

TEST_F(CameraOnPhone, TheMouseWheelZoomsAboutThePointerWithinTheLimits) {
    const float start = Camera().CurrentSize();
    const Vec2 c = engine::ScreenSize() * 0.5f;
    LevelWorld::Wheel(3.f, c + Vec2{80.f, 80.f});
    world.Frames(2);
    EXPECT_LT(Camera().CurrentSize(), start);
    EXPECT_TRUE(WindowInside());
    // Far more notches than the range holds, so the size must stop at the minimum and not pass it.
    for (int i = 0; i < 40; ++i) {
        LevelWorld::Wheel(3.f, c);
        world.Frames(1);
    }
    EXPECT_NEAR(Camera().CurrentSize(), Camera().minCamSize, 1e-3f);
    // Zooming out about a point off the centre also shifts the camera, which could push the window
    // over an edge halfway. The position therefore has to be corrected at each notch, not just at
    // the end.
    for (int i = 0; i < 40; ++i) {
        LevelWorld::Wheel(-3.f, c + Vec2{-200.f, 150.f});
        world.Frames(1);
        ASSERT_TRUE(WindowInside());
    }
    EXPECT_NEAR(Camera().CurrentSize(), start, 1e-3f);
}

TEST_F(CameraOnPhone, ATapDoesNotMoveTheCameraAndThreeFingersFreezeIt) {
    const auto before = Camera().Position();
    world.TapPixel(engine::ScreenSize() * 0.5f);
    world.Seconds(1.0);
    EXPECT_EQ(Camera().Position(), before);
    // Twice the minimum is still below the starting size, so the camera has room to pan and to
    // zoom both ways, and a gesture that got through would show.
    Camera().SetCameraOrthSize(Camera().minCamSize * 2.f);
    const auto zoomed = Camera().Position();
    const Vec2 c = engine::ScreenSize() * 0.5f;
    LevelWorld::Finger(SDL_FINGERDOWN, 1, c);
    world.Frames(1);
    LevelWorld::Finger(SDL_FINGERMOTION, 1, c + Vec2{-40.f, 0.f});
    LevelWorld::Finger(SDL_FINGERDOWN, 2, c + Vec2{50.f, 0.f});
    // The first finger's move and both new touches arrive before the same frame, so that move must
    // not pan the map either.
    LevelWorld::Finger(SDL_FINGERDOWN, 3, c + Vec2{0.f, 50.f});
    world.Frames(1);
    for (int i = 1; i <= 5; ++i) {
        // Fingers 1 and 2 spread from 90 to 390 pixels, which would be a clear zoom if the resting
        // third finger did not block it.
        LevelWorld::Finger(SDL_FINGERMOTION, 1, c + Vec2{-40.f - 30.f * static_cast<float>(i), 0.f});
        LevelWorld::Finger(SDL_FINGERMOTION, 2, c + Vec2{50.f + 30.f * static_cast<float>(i), 0.f});
        world.Frames(1);
    }
    EXPECT_EQ(Camera().Position(), zoomed);
    EXPECT_FLOAT_EQ(Camera().CurrentSize(), Camera().minCamSize * 2.f);
}

TEST_F(CameraOnPhone, TheMoveToATipAndBackEndsWhereItBegan) {
    const auto startPosition = Camera().Position();
    const float startSize = Camera().CurrentSize();
    const float mapW = Camera().MapWorldRect().width;
    Camera().MoveCamToTarget({4.9f, -4.9f, 0.f});  // near a corner: the view is kept on the map
    EXPECT_TRUE(Camera().isMovingToTarget());
    world.Seconds(0.9);
    EXPECT_FALSE(Camera().isMovingToTarget());
    // The tip view's size depends on the map's width and not on the zoom before the move.
    EXPECT_NEAR(Camera().CurrentSize(), 0.33f * mapW, 1e-3f);
    const Rect tipView = Camera().WindowWorldRect(), map = Camera().MapWorldRect();
    EXPECT_GE(tipView.x, map.x - kEps);
    EXPECT_LE(tipView.x + tipView.width, map.x + map.width + kEps);
    Camera().ScaleToStartSize();
    world.Seconds(0.9);
    EXPECT_FALSE(Camera().isMovingToTarget());
    EXPECT_NEAR(Camera().CurrentSize(), startSize, 1e-3f);
    EXPECT_NEAR(Camera().Position().x, startPosition.x, 1e-3f);
    EXPECT_NEAR(Camera().Position().y, startPosition.y, 1e-3f);
}

TEST_F(CameraOnPhone, LeavingDuringATipMoveLeavesGesturesWorkingInTheNextLevel) {
    Camera().MoveCamToTarget({2.f, 2.f, 0.f});
    world.Seconds(0.2);
    // The exit must fall in the middle of the move, otherwise the checks below would prove
    // nothing.
    ASSERT_TRUE(Camera().isMovingToTarget());
    world.Level(Kest::KestE, 1)->ExitLevel();
    // No frame runs between the exit and this check, so the exit itself has to end the move.
    EXPECT_FALSE(Camera().isMovingToTarget());
    world.Seconds(1.0);
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    EXPECT_FALSE(Camera().isMovingToTarget());
    // Zoomed in so that there is room to pan. The finger then goes left, the map follows it, and
    // the camera's x must grow.
    Camera().SetCameraOrthSize(Camera().minCamSize * 1.5f);
    const auto before = Camera().Position();
    const Vec2 c = engine::ScreenSize() * 0.5f;
    world.DragPixels(c, c + Vec2{-80.f, 0.f}, 6);
    EXPECT_GT(Camera().Position().x, before.x) << "the map follows the finger again";
}

TEST_F(CameraOnPhone, ADragCutShortByLeavingTheLevelDoesNotBlockLaterTaps) {
    const Vec2 c = engine::ScreenSize() * 0.5f;
    world.DragPixels(c, c + Vec2{-80.f, 0.f}, 4, /*release=*/false);
    ASSERT_TRUE(DragEventHandler::isInMapDragging());
    world.Level(Kest::KestE, 1)->ExitLevel();
    world.Seconds(1.0);
    // The button comes up only after the level has been left, so the drag never gets a normal end
    // inside its own level.
    LevelWorld::Mouse(SDL_MOUSEBUTTONUP, c + Vec2{-80.f, 0.f});
    world.Frames(1);
    EXPECT_FALSE(DragEventHandler::isInMapDragging());
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    // A tap that finds a point shows that the old drag no longer swallows input.
    world.TapPoint("crowbar");
    world.Seconds(1.0);
    EXPECT_TRUE(world.Point("crowbar")->Passed());
}

}  // namespace
