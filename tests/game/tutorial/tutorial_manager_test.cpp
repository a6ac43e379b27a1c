// The tutorial manager in a small world of its own: steps queued by messages, the hole
// closing in over its target on every window shape, the text box, the input filter, the
// guide index and the finish message, the done flags across a restart, the fade-out, and
// the ways the player always gets on when a step's data is bad.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "game/services/desktop_companion.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "tests/game/tutorial/tutorial_world.h"

using namespace tutorial_test;

namespace {

// Counts the FinishTutorial messages of a world.
struct FinishCounter {
    int count = 0;
    engine::rx::Disposable sub;
    // The subscription captures this, so a counter must stay where it was built. Create it before
    // the manager, so that a finish message sent on the manager's first frame is counted too.
    FinishCounter() {
        sub = engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe(
            [this](const EventMessage& m) {
                if (m.messageType == EventMessageType::FinishTutorial) ++count;
            });
    }
    // Without this the broker would go on calling into a dead counter. The tests declare the
    // counter after the world, so it unsubscribes before the world is torn down.
    ~FinishCounter() { sub.Dispose(); }
};

// Dereferences without a check, so pass only objects that carry a Catcher.
Catcher& CatcherOf(GameObject& o) {
    return *o.GetComponent<Catcher>();
}

// A button whose tap publishes "done <id>", as the game's own buttons announce their use.
GameObject& ButtonEnding(TutorialWorld& w, const std::string& name, const std::string& id, Vec2 pos) {
    GameObject& b = w.UiButton(name, {0.5f, 0.5f}, pos);
    // The id is captured by value because the tap comes long after this function has returned.
    CatcherOf(b).onTap = [id] { TutorialWorld::Publish(Message("done " + id)); };
    return b;
}

// Follows one step frame by frame: the darkening during the delay, the hole closing in, the text
// box, and finally the rendered pixels.
TEST(TutorialDisplay, AfterItsDelayTheHoleClosesInOverTheTargetAndTheTextFollows) {
    TutorialWorld w;
    w.Backdrop();
    GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {120, 260});
    StepDef s = MakeStep("a", "Card");
    s.showingDelay = 0.5f;
    TutorialManager& m = w.MakeTutorial({s});
    w.Step(2);
    // Taken before the step is shown, as the reference for the darkened corner at the end of the
    // test.
    const int before = w.Brightness({20, 20});

    w.Publish(Message("show a"));
    w.Step();
    // Pointer identity: the current step points into the manager's own tutorialData and is not a
    // copy.
    ASSERT_EQ(m.currentTutorial, &m.tutorialData[0]);
    EXPECT_TRUE(TutorialManager::TutorialShowing());
    auto* bg = m.backgroundSR.Get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->SortingLayerName(), "Mask");
    EXPECT_EQ(bg->SortingOrder(), 10000);
    EXPECT_EQ(bg->MaskInteraction(), engine::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(m.backgroundCollider->Size(), Vec2(1000.f, 1000.f));

    // Nothing but the darkening during the delay.
    w.Step(25);
    // About 26 frames at 60 a second have passed, 0.43 s of the 0.5 s delay. The opacity needs 0.8
    // / 2 = 0.4 s, so it has already reached its top while no hole exists yet.
    EXPECT_TRUE(m.waiting);
    EXPECT_FALSE(m.circleGo);
    EXPECT_NEAR(bg->GetColor().a, 0.8f, 1e-4f) << "rises by 2 a second up to the colour's opacity";

    std::vector<float> scales;
    // Records the hole's width on every frame it exists. The limit of 60 frames keeps the test
    // from hanging if the step is never shown.
    while (!m.startReceiveMouseEvent && scales.size() < 60) {
        w.Step();
        if (auto* c = m.circleGo.Get()) scales.push_back(c->LocalScale().x);
        if (m.circleGo && scales.back() > 1.5f) {
            EXPECT_FALSE(m.textGo) << "the text waits for the hole";
        }
    }
    ASSERT_TRUE(m.startReceiveMouseEvent);
    // Guards front() and back() below and makes sure there are frames to compare.
    ASSERT_GE(scales.size(), 3u);
    // A hundred times its size would be ten screens across: it starts just wide enough to
    // uncover the whole view (two and a half view diagonals).
    const float diagonal = engine::Camera::Main()->ViewRect().Size().Length();
    EXPECT_NEAR(scales.front(), 2.5f * diagonal, 1e-3f) << "made just wider than the view";
    // 150 is a hundred times the final size of 1.5, so the width of the view was the limit that
    // applied.
    EXPECT_LT(scales.front(), 150.f);
    // Each frame divides the size by 1.25. The pair that reaches 1.5 is left out because the last
    // shrink is cut short: from 1.7 the next size would be 1.36, it stops at 1.5, and the ratio is
    // only about 1.13.
    for (size_t i = 0; i + 1 < scales.size(); ++i) {
        if (scales[i + 1] <= 1.5f) break;
        EXPECT_NEAR(scales[i] / scales[i + 1], 1.25f, 1e-3f) << "frame " << i;
    }
    for (float v : scales) EXPECT_GE(v, 1.5f - 1e-5f) << "never smaller than its size";
    EXPECT_FLOAT_EQ(scales.back(), 1.5f);
    EXPECT_EQ(m.circleGo->WorldPosition().XY(), TutorialWorld::CentreOf(card));
    EXPECT_EQ(BoxTexts(m), std::make_pair(std::string("點擊按鈕"), std::string("點擊這裡就能繼續。")));

    w.Step(20);  // the box's entrance has played
    const Vec2 target = w.PixelOf(TutorialWorld::CentreOf(card));
    const int cardBrightness = w.Brightness(target);
    EXPECT_GT(cardBrightness, 180) << "the card shows through the hole";
    // An opacity of 0.8 lets a fifth of the picture through. A third plus 10 leaves room for the
    // overlay's own colour: from 150 the limit is 60, while a fifth would be 30.
    EXPECT_LT(w.Brightness({20, 20}), before / 3 + 10) << "the rest of the screen is darkened";
}

// One window and hole size, with the rule expected to decide the starting width.
struct StartCase {
    const char* name;
    Vec2 window;
    float size;  // the hole's size, world units
    bool hundredTimes;
};
const StartCase kStartCases[] = {
    {"a small hole starts at a hundred times its size", {360, 640}, 0.05f, true},
    {"a large hole starts just wider than the view", {360, 640}, 2.f, false},
    {"so it does on a wide desktop window", {1280, 720}, 2.f, false},
};

TEST(TutorialDisplay, TheHoleStartsAtAHundredTimesItsSizeOrJustWiderThanTheView) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        TutorialWorld w(c.window);
        w.UiButton("Card", {0.5f, 0.5f}, {120, 160});
        StepDef s = MakeStep("a", "Card");
        s.circleScale = {c.size, c.size};
        // Only the hole matters here, so the step goes without its text box.
        s.showText = false;
        TutorialManager& m = w.MakeTutorial({s});
        w.Publish(Message("show a"));
        // Stops on the first frame the hole exists, so the scale read below is the starting one,
        // before any visible shrinking.
        for (int i = 0; i < 30 && !m.circleGo; ++i) w.Step();
        ASSERT_TRUE(m.circleGo);
        const float first = m.circleGo->LocalScale().x;
        const float diagonal = engine::Camera::Main()->ViewRect().Size().Length();
        EXPECT_FLOAT_EQ(first, c.hundredTimes ? 100.f * c.size : 2.5f * diagonal);
        // Holds for both rules: the width of the view only ever lowers the start, never raises it.
        EXPECT_LE(first, 100.f * c.size);
        ASSERT_TRUE(w.UntilShown(m)) << "the hole closed in and the step is shown";
        EXPECT_FLOAT_EQ(m.circleGo->LocalScale().x, c.size);
    }
}

// Runs three differently anchored buttons through four window shapes, since a wrong conversion
// between canvas and world may show only at some aspect ratios or away from the middle.
TEST(TutorialDisplay, TheHoleSitsOnItsTargetOnEveryWindowShape) {
    const struct {
        const char* name;
        Vec2 size;
    } windows[] = {
        {"9:16", {360, 640}}, {"9:19.5", {360, 780}}, {"3:4", {480, 640}}, {"wide desktop", {1280, 720}}};
    const struct {
        const char* name;
        Vec2 anchor, position;
    } buttons[] = {{"TopLeft", {0, 1}, {110, -90}},
                   {"BottomRight", {1, 0}, {-110, 90}},
                   {"Middle", {0.5f, 0.5f}, {0, 0}}};
    for (const auto& win : windows) {
        // One world per window; its three steps are then shown one after another by the same
        // manager.
        TutorialWorld w(win.size);
        w.Backdrop();
        std::vector<StepDef> steps;
        for (const auto& b : buttons) {
            w.UiButton(b.name, b.anchor, b.position);
            steps.push_back(MakeStep(b.name, b.name));
        }
        TutorialManager& m = w.MakeTutorial(steps);
        w.Step();
        for (const auto& b : buttons) {
            w.Publish(Message(std::string("show ") + b.name));
            ASSERT_TRUE(w.UntilShown(m)) << win.name << " " << b.name;
            w.Step(5);
            // Asked for after the step is shown, so the expected centre comes from the layout in
            // use at that moment.
            const Vec2 centre = TutorialWorld::CentreOf(*w.Ui().Find(b.name));
            EXPECT_NEAR(m.circleGo->WorldPosition().x, centre.x, 1e-4f) << win.name << " " << b.name;
            EXPECT_NEAR(m.circleGo->WorldPosition().y, centre.y, 1e-4f) << win.name << " " << b.name;
            EXPECT_GT(w.Brightness(w.PixelOf(centre)), 180)
                << win.name << " " << b.name << ": the button shows through";
            // Beside the button, past the hole's edge, the screen is dark.
            const Vec2 away = w.PixelOf(centre + Vec2{b.anchor.x > 0.5f ? -1.6f : 1.6f, 0.f});
            // The probe goes to the left of a button anchored on the right and to the right of the
            // others, which keeps it on the screen.
            EXPECT_LT(w.Brightness(away), 90) << win.name << " " << b.name << ": outside the hole";
            // Ends this step so that the next button's step can take its turn.
            w.Publish(Message(std::string("done ") + b.name));
        }
    }
}

// The stored text is split at its separator into hint and instruction. When there is none, the
// hint stays empty and the whole text becomes the instruction.
TEST(TutorialDisplay, TheBoxShowsHintAndInstructionAndAWholeTextWithoutItsSeparator) {
    const struct {
        const char* name;
        std::int64_t textId;
        std::string hint, instruction;
    } cases[] = {
        {"two parts", kTextTwoParts, "點擊按鈕", "點擊這裡就能繼續。"},
        {"no separator: the whole text", kTextNoStar, "", "沒有分隔的整段說明"},
        {"missing text: the lookup's own text", kTextMissing, "", "取值失败"},
    };
    for (const auto& c : cases) {
        TutorialWorld w;
        // The button ends the step itself, so the tap at the end shows that even a missing text
        // leaves a way on.
        ButtonEnding(w, "Card", "a", {0, 0});
        StepDef s = MakeStep("a", "Card");
        s.textId = c.textId;
        TutorialManager& m = w.MakeTutorial({s});
        w.Step();
        w.Publish(Message("show a"));
        ASSERT_TRUE(w.UntilShown(m)) << c.name;
        EXPECT_EQ(BoxTexts(m), std::make_pair(c.hint, c.instruction)) << c.name;
        w.Tap(*w.Ui().Find("Card"));
        EXPECT_EQ(m.currentTutorial, nullptr) << c.name << ": the player goes on";
    }
}

// Moving the box back inside the view must win over the offset in the step's data.
TEST(TutorialDisplay, TheBoxStaysOnScreenNextToATargetAtTheEdge) {
    TutorialWorld w({360, 640});
    w.UiButton("Corner", {1, 0}, {-60, 60}, {100, 100});
    StepDef s = MakeStep("a", "Corner");
    s.textOffset = {2.f, -2.f};  // would put the box off the bottom right corner
    TutorialManager& m = w.MakeTutorial({s});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    Vec3 corners[4];
    // All four corners are fetched in world space and each is tested, so leaving the view on any
    // one side fails.
    m.textGo->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
    const engine::Rect view = w.Camera().ViewRect();
    for (const Vec3& c : corners) EXPECT_TRUE(view.Contains(c.XY())) << c.x << ", " << c.y;
}

// Where a step's box goes, worked out alone over a table of targets: beside its target
// whenever the offset would put it over it, always inside the view, and smaller only
// when no side of the target has room for the whole box.
TEST(TutorialDisplay, TheBoxNeverCoversItsTargetAndKeepsInsideTheView) {
    // view and target are given by corner and size with y pointing up, while centre is the middle
    // of the box; scale is 1 when the box keeps its full size.
    struct Case {
        const char* name;
        engine::Rect view, target;
        Vec2 anchor, offset;
        Vec2 centre;  // where the box's centre is expected
        float scale;
    };
    // Half of this, 3 by 1, is where the 3 and the 1 in the expected centres come from.
    const Vec2 size{6.f, 2.f};
    const float g = 0.12f;  // the gap kept beside a target
    // In the second row the target's top is at 6 + 4 = 10, so the box's centre is at 10 + 0.12 + 1
    // = 11.12. In the last row 16 - 14.5 = 1.5 is free above the target; less the gap that is
    // 1.38, and a box 2 high must shrink to 0.69. Beside the target of the fifth row the box keeps
    // the height the offset asked for, 5 + 2 = 7.
    const Case cases[] = {
        {"clear of the target: where the offset puts it",
         {0, 0, 10, 16},
         {4, 4, 2, 2},
         {5, 5},
         {0, 4},
         {5, 9},
         1},
        {"over the target: above it", {0, 0, 10, 16}, {2, 6, 6, 4}, {5, 8}, {0, 1}, {5, 10 + g + 1}, 1},
        {"offset downwards: below it first",
         {0, 0, 10, 16},
         {2, 6, 6, 4},
         {5, 8},
         {0, -1},
         {5, 6 - g - 1},
         1},
        {"no room above: below it", {0, 0, 10, 16}, {2, 11, 6, 4.5f}, {5, 13}, {0, 1}, {5, 11 - g - 1}, 1},
        {"no room above or below: beside it",
         {0, 0, 20, 10},
         {6, 1, 4, 8},
         {8, 5},
         {0, 2},
         {10 + g + 3, 7},
         1},
        {"no room anywhere: smaller above it",
         {0, 0, 10, 16},
         {1, 1.5f, 8, 13},
         {5, 8},
         {0, 1},
         {5, 14.5f + g + 0.69f},
         0.69f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 0, which no case expects, so a call that fails to set the scale is noticed.
        float scale = 0.f;
        const Vec2 at = game::TutorialBoxPlace(c.anchor, c.offset, size, c.view, c.target, &scale);
        EXPECT_NEAR(at.x, c.centre.x, 0.01f);
        EXPECT_NEAR(at.y, c.centre.y, 0.01f);
        EXPECT_NEAR(scale, c.scale, 0.01f);
        const Vec2 half = size * (scale / 2.f);
        const engine::Rect box{at.x - half.x, at.y - half.y, half.x * 2.f, half.y * 2.f};
        const engine::Rect& t = c.target;
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // edges that merely touch are allowed.
        EXPECT_FALSE(box.x < t.x + t.width && t.x < box.x + box.width && box.y < t.y + t.height &&
                     t.y < box.y + box.height)
            << "the box covers the target";
        // Widened by a thousandth on each side against rounding: in the last case the box ends
        // exactly on the view's top edge, 14.5 + 0.12 + 1.38 = 16.
        const engine::Rect inView{c.view.x - 1e-3f, c.view.y - 1e-3f, c.view.width + 2e-3f,
                                  c.view.height + 2e-3f};
        // Two opposite corners are enough, because neither rectangle is rotated.
        EXPECT_TRUE(inView.Contains(box.Min()) && inView.Contains(box.Max())) << "the box leaves the view";
    }
}

// Taps one object per case and then checks every catcher, so a tap that leaks to a second object
// fails as well.
TEST(TutorialInput, OnlyTheNamedTargetsAndWhatIsInsideThemGetTheTaps) {
    const struct {
        const char* name;
        const char* tapped;
        const char* reached;  // the object whose catcher gets the tap, or none
    } cases[] = {
        {"the named target", "Card", "Card"},
        {"a child of the target", "Card/Label", "Label"},
        {"another button", "Other", nullptr},
    };
    for (const auto& c : cases) {
        TutorialWorld w;
        // The label sits 70 to the side with a width of 100, which leaves the middle of Card
        // uncovered for the case that taps Card itself.
        GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {0, 200}, {260, 140});
        w.UiButton("Label", {0.5f, 0.5f}, {70, 0}, {100, 60}, &card);
        w.UiButton("Other", {0.5f, 0.5f}, {0, -200});
        TutorialManager& m = w.MakeTutorial({MakeStep("a", "Card")});
        w.Step();
        w.Publish(Message("show a"));
        ASSERT_TRUE(w.UntilShown(m)) << c.name;
        w.Tap(*w.Ui().Find(c.tapped));
        for (const char* path : {"Card", "Card/Label", "Other"}) {
            GameObject& o = *w.Ui().Find(path);
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined. With "Label" expected, Card must stay at zero: the child's tap is not
            // passed on to its parent as well.
            const bool expected = c.reached && o.Name() == c.reached;
            EXPECT_EQ(CatcherOf(o).taps, expected ? 1 : 0) << c.name << ": " << path;
            // Press and release are counted apart from the tap, so a swallowed tap may not leave
            // half of itself behind.
            EXPECT_EQ(CatcherOf(o).downs, expected ? 1 : 0) << c.name << ": " << path << " press";
            EXPECT_EQ(CatcherOf(o).ups, expected ? 1 : 0) << c.name << ": " << path << " release";
        }
        // Passing a tap on does not end the step; here only its finish message does.
        EXPECT_EQ(m.currentTutorial, &m.tutorialData[0]) << c.name << ": the step waits for its message";
    }
}

// The same button is tapped before and after the step is shown, and only the second tap may
// arrive.
TEST(TutorialInput, TapsBeforeTheStepIsShownAndTapsOnEmptySpaceAreSwallowed) {
    TutorialWorld w;
    GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {0, 0});
    StepDef s = MakeStep("a", "Card");
    s.showingDelay = 1.f;
    TutorialManager& m = w.MakeTutorial({s});
    w.Step();
    w.Publish(Message("show a"));
    w.Step(3);
    w.Tap(card);  // during the delay
    EXPECT_EQ(CatcherOf(card).taps, 0);
    ASSERT_TRUE(w.UntilShown(m));
    // A corner pixel away from the card: the step is shown by now, but there is nothing named
    // under the tap.
    w.TapPixel({10, 10});
    EXPECT_EQ(CatcherOf(card).taps, 0);
    w.Tap(card);
    EXPECT_EQ(CatcherOf(card).taps, 1);
}

// Both conditions are needed, the flag and the name in the list. The second and third cases each
// drop one of them.
TEST(TutorialInput, DragsReachOnlyTheObjectsTheStepNamesForDrags) {
    const struct {
        const char* name;
        bool allowDrag;
        std::vector<std::string> names;
        bool reaches;
    } cases[] = {
        {"named for drags", true, {"Map"}, true},
        {"drags not allowed", false, {"Map"}, false},
        {"another object named", true, {"Card"}, false},
    };
    for (const auto& c : cases) {
        TutorialWorld w;
        GameObject& map = w.WorldObject("Map", {0.f, -2.f}, 2.f);
        StepDef s = MakeStep("a");
        s.allowDrag = c.allowDrag;
        s.allowDragObjectsNameList = c.names;
        TutorialManager& m = w.MakeTutorial({s});
        w.Step();
        w.Publish(Message("show a"));
        ASSERT_TRUE(w.UntilShown(m)) << c.name;
        const Vec2 from = w.PixelOf({0.f, -2.f});
        w.DragPixels(from, from + Vec2{80.f, 0.f});
        // The number of drag events depends on how many frames the drag takes, so only their
        // presence is compared; the end of the drag must come exactly once.
        EXPECT_EQ(CatcherOf(map).drags > 0, c.reaches) << c.name;
        EXPECT_EQ(CatcherOf(map).dragEnds, c.reaches ? 1 : 0) << c.name;
        // A drag must not count as a tap too, whether it was let through or not.
        EXPECT_EQ(CatcherOf(map).taps, 0) << c.name;
    }
}

// Ending on any tap needs no target and no button, so the tap positions are arbitrary.
TEST(TutorialSteps, AStepEndedByAnyTapIgnoresTapsUntilItIsShown) {
    TutorialWorld w;
    StepDef s = MakeStep("a");
    s.finishByClickingAnywhere = true;
    s.showingDelay = 0.5f;
    TutorialManager& m = w.MakeTutorial({s});
    w.Step();
    w.Publish(Message("show a"));
    w.Step();
    w.TapPixel({180, 320});
    w.TapPixel({30, 600});
    EXPECT_EQ(m.currentTutorial, &m.tutorialData[0]) << "taps during the delay do not count";
    ASSERT_TRUE(w.UntilShown(m));
    w.TapPixel({30, 600});
    EXPECT_EQ(m.currentTutorial, nullptr);
    // The guide index is one more than the number of steps ended: 2 after one step, 4 after three.
    EXPECT_EQ(TutorialManager::GuideIndex(), 2);
}

// Shows and ends three steps in order and checks that the finish message waits for the last one.
TEST(TutorialSteps, FinishTutorialComesOnceWhenTheLastOfThreeStepsEnds) {
    TutorialWorld w;
    FinishCounter finished;
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b"), MakeStep("c")});
    w.Step();
    EXPECT_FALSE(m.isFinishTutorial());
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_EQ(finished.count, 0) << "before " << id;
        w.Publish(Message(std::string("show ") + id));
        ASSERT_TRUE(w.UntilShown(m)) << id;
        w.Publish(Message(std::string("done ") + id));
        w.Step();
    }
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(TutorialManager::GuideIndex(), 4);
    EXPECT_TRUE(m.isFinishTutorial());
    for (const char* id : {"a", "b", "c"})
        EXPECT_TRUE(TutorialManager::IsStepDone(std::string("tutorial_test_") + id));
    // Dropping 12 characters removes "usage event " and leaves "start_1". The prefix would match
    // "start_over" as well, so a dropped step would turn up in this list and fail the comparison.
    std::vector<std::string> steps;
    for (const auto& line : w.AnalyticsLines())
        if (line.rfind("usage event start_", 0) == 0) steps.push_back(line.substr(12));
    EXPECT_EQ(steps, (std::vector<std::string>{"start_1", "start_2", "start_3"}));
}

// At the call the three steps are in three different states: a on screen, b queued and c not yet
// triggered. All of them must end up done.
TEST(TutorialSteps, FinishingForGoodMidStepEndsEveryStepOnceAndGuidesNoMore) {
    TutorialWorld w;
    FinishCounter finished;
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b"), MakeStep("c")});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    w.Publish(Message("show b"));  // waiting behind the step on screen
    m.FinishForGood();
    m.FinishForGood();  // a second call changes nothing
    w.Step();
    EXPECT_FALSE(TutorialManager::TutorialShowing());
    EXPECT_TRUE(m.tutorialQueue.empty());
    EXPECT_EQ(finished.count, 1);
    // Three steps plus one, although neither b nor c was ever shown.
    EXPECT_EQ(TutorialManager::GuideIndex(), 4) << "each step counted once";
    for (const char* id : {"a", "b", "c"})
        EXPECT_TRUE(TutorialManager::IsStepDone(std::string("tutorial_test_") + id)) << id;
    // The triggers of later steps show nothing any more.
    w.Publish(Message("show c"));
    // Half a second is given for a wrongly queued step to come up.
    for (int i = 0; i < 30; ++i) w.Step();
    EXPECT_FALSE(TutorialManager::TutorialShowing());
}

// Step a is on screen and b is waiting when a ends, so c has to join the queue behind b and not
// follow a directly.
TEST(TutorialSteps, AFollowUpIsQueuedBehindTheStepsAlreadyWaiting) {
    TutorialWorld w;
    StepDef follow = MakeStep("c");
    follow.followAfterTutorial = true;
    // The full ID is needed here: MakeStep puts "tutorial_test_" in front of the short one.
    follow.followedTutorialId = "tutorial_test_a";
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b"), follow});
    w.Step();
    w.Publish(Message("show a"));
    w.Publish(Message("show b"));
    w.Publish(Message("show c"));  // a follow-up has no trigger of its own
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.UntilShown(m)) << i;
        shown.push_back(m.currentTutorial->name);
        // Cuts the prefix off again, so "tutorial_test_c" gives "done c".
        w.Publish(Message("done " + m.currentTutorial->ID.substr(std::string("tutorial_test_").size())));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"step a", "step b", "step c"}));
    // Had the ignored "show c" been queued after all, c would come up a second time in these
    // frames.
    w.Step(10);
    EXPECT_EQ(m.currentTutorial, nullptr);
    EXPECT_TRUE(m.tutorialQueue.empty());
}

// The done flag has to be looked at again when a step leaves the queue, not only when it enters
// it.
TEST(TutorialSteps, AStepAlreadyDoneWhenItsTurnComesIsDroppedWithStartOver) {
    TutorialWorld w;
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b")});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    w.Publish(Message("show b"));
    // Written straight into the save data under the step's ID, past the manager, while b is
    // already queued.
    game::SaveHandler::SetSystemData<bool>("tutorial_test_b", true, true);  // done elsewhere meanwhile
    w.Publish(Message("done a"));
    w.Step(5);
    EXPECT_EQ(m.currentTutorial, nullptr);
    EXPECT_TRUE(m.tutorialQueue.empty());
    EXPECT_EQ(w.Analytics("usage event start_over"), 1);
    EXPECT_EQ(TutorialManager::GuideIndex(), 2) << "only the shown step counts";
}

// The background goes on fading after it has stopped catching taps, so the player need not wait
// for the fade to end.
TEST(TutorialSteps, AfterTheLastStepTheBackgroundFadesAndStopsCatchingTapsFiveFramesLater) {
    TutorialWorld w;
    GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {0, 0});
    TutorialManager& m = w.MakeTutorial({MakeStep("a", "Card")});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    // Half a second, more than the 0.4 s the background takes to reach 0.8, so the fade-out starts
    // from a known opacity.
    w.Step(30);
    ASSERT_NEAR(m.backgroundSR->GetColor().a, 0.8f, 1e-4f);
    w.Publish(Message("done a"));
    // One entry per frame after the step has ended, so the exact frame of the switch can be
    // compared.
    std::vector<bool> catching;
    for (int i = 0; i < 6; ++i) {
        w.Step();
        catching.push_back(m.backgroundCollider->Enabled());
    }
    // The collider still catches after frames one to four and is off from the fifth on.
    EXPECT_EQ(catching, (std::vector<bool>{true, true, true, true, false, false}));
    // Six frames are 0.1 s and take off 0.2, leaving 0.6. The tolerance of 0.02 is smaller than
    // one frame's change of about 0.033, so a fade that is a frame early or late fails.
    EXPECT_NEAR(m.backgroundSR->GetColor().a, 0.8f - 2.f * 6.f / 60.f, 0.02f)
        << "2 units of opacity a second";
    w.Tap(card);
    EXPECT_EQ(CatcherOf(card).taps, 1) << "the tap reaches the game directly";
    // The remaining 0.6 needs 0.3 s, or 18 frames; 30 are plenty, and the opacity must then rest
    // at 0.
    w.Step(30);
    EXPECT_FLOAT_EQ(m.backgroundSR->GetColor().a, 0.f);
}

// The manager lets go of the hole as soon as the step ends, while the object itself lives on for
// its shrinking.
TEST(TutorialSteps, TheHoleShrinksAwayBeforeItGoes) {
    TutorialWorld w;
    w.UiButton("Card", {0.5f, 0.5f}, {0, 0});
    TutorialManager& m = w.MakeTutorial({MakeStep("a", "Card")});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    GameObject* circle = m.circleGo.Get();
    // The test needs a reference of its own, because the manager's is cleared before the object is
    // gone. It turns false once the object is destroyed.
    engine::Ref<GameObject> ref(circle);
    w.Publish(Message("done a"));
    // No frame has run since the message, so the step is ended inside Publish.
    EXPECT_FALSE(m.circleGo) << "forgotten at once";
    w.Step(6);
    ASSERT_TRUE(ref) << "still there while it shrinks";
    EXPECT_LT(ref->LocalScale().x, 1.5f);
    EXPECT_GT(ref->LocalScale().x, 0.f);
    // Together with the six frames above this makes 18, or 0.3 s, by which time the object must be
    // destroyed.
    w.Step(12);
    EXPECT_FALSE(ref) << "gone once the shrink is over";
}

// ---- the ways out of bad data and the guide index ----

TEST(TutorialWayOut, ABadGestureIndexLeavesTheHandOutAndTheStepWorks) {
    TutorialWorld w;
    engine::LogCapture log;
    ButtonEnding(w, "Card", "a", {0, 0});
    StepDef s = MakeStep("a", "Card");
    s.showGesture = true;
    // The manager in this world has one gesture prefab, so 3 is out of range, as the log line
    // "gesture 3 of 1" says.
    s.gesturePrefabIndex = 3;
    TutorialManager& m = w.MakeTutorial({s});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    w.Step(10);
    EXPECT_FALSE(m.gestureGo);
    // Exactly one line although many frames have run, so the fault is not logged anew on each
    // frame.
    EXPECT_EQ(log.Count("names gesture 3 of 1"), 1) << log.All();
    w.Tap(*w.Ui().Find("Card"));
    EXPECT_EQ(m.currentTutorial, nullptr);
}

// Without a limit on the wait, the background would go on swallowing every tap for a step that can
// never be shown.
TEST(TutorialWayOut, AStepWhoseAnchorNeverAppearsEndsAfterABoundedWait) {
    TutorialWorld w;
    FinishCounter finished;
    GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {0, 0});
    TutorialManager& m = w.MakeTutorial({MakeStep("a", "Nowhere")});
    w.Step();
    w.Publish(Message("show a"));
    // The wait in frames at 60 a second, less 10. The 20 frames after the check then end 10 past
    // the limit.
    w.Step(static_cast<int>(TutorialManager::kAnchorWaitSeconds * 60) - 10);
    EXPECT_EQ(m.currentTutorial, &m.tutorialData[0]) << "the object may still come";
    w.Step(20);
    EXPECT_EQ(m.currentTutorial, nullptr);
    // A step given up still counts as ended, and as it is the only one, the tutorial is finished.
    EXPECT_EQ(finished.count, 1);
    // Five frames for the background's collider to switch off, so that the card can be tapped
    // again.
    w.Step(5);
    w.Tap(card);
    EXPECT_EQ(CatcherOf(card).taps, 1);
}

TEST(TutorialWayOut, AnAnchorThatAppearsLateIsUsed) {
    TutorialWorld w;
    TutorialManager& m = w.MakeTutorial({MakeStep("a", "Late")});
    w.Step();
    w.Publish(Message("show a"));
    // One second in which the manager keeps looking for an object that does not exist yet.
    w.Step(60);
    GameObject& late = w.UiButton("Late", {0.5f, 0.5f}, {50, -150});
    ASSERT_TRUE(w.UntilShown(m));
    EXPECT_EQ(m.circleGo->WorldPosition().XY(), TutorialWorld::CentreOf(late));
}

// Once enough taps have been swallowed, the step gives way, so a wrong name in its list cannot
// lock the player in.
TEST(TutorialWayOut, AStepThatKeepsSwallowingTapsLetsThePlayerGoOn) {
    TutorialWorld w;
    GameObject& card = w.UiButton("Card", {0.5f, 0.5f}, {0, 0});
    StepDef s = MakeStep("a", "Card");
    s.allowClickObjectsNameList = {"Crad"};  // a typo in the data
    TutorialManager& m = w.MakeTutorial({s});
    w.Step();
    w.Publish(Message("show a"));
    ASSERT_TRUE(w.UntilShown(m));
    // Counting from 1 gives one tap fewer than the limit; the single tap after the check is the
    // one that reaches it.
    for (int i = 1; i < TutorialManager::kSwallowedTapsBeforeWayOut; ++i) w.Tap(card);
    EXPECT_EQ(m.currentTutorial, &m.tutorialData[0]) << "a few stray taps are only swallowed";
    w.Tap(card);
    EXPECT_EQ(m.currentTutorial, nullptr);
    // The tap that ends the step is swallowed like those before it.
    EXPECT_EQ(CatcherOf(card).taps, 0);
    // Lets the background stop catching before the card is tapped again.
    w.Step(6);
    w.Tap(card);
    EXPECT_EQ(CatcherOf(card).taps, 1);
}

// Repeats the same trigger while the step is queued, while it is current and after it has ended;
// it may be shown only once.
TEST(TutorialWayOut, AStepIsNeverQueuedTwiceNorAgainInTheSameRun) {
    TutorialWorld w;
    StepDef a = MakeStep("a");
    a.isInSerial = true;  // its flag waits for the chain's end, so only the run remembers it
    TutorialManager& m = w.MakeTutorial({a, MakeStep("b")});
    w.Step();
    w.Publish(Message("show a"));
    w.Publish(Message("show a"));
    w.Step();
    w.Publish(Message("show a"));
    // Checked right after the message and before another frame, so a second entry could not have
    // been taken out of the queue unseen.
    EXPECT_TRUE(m.tutorialQueue.empty()) << "current, so not queued";
    ASSERT_TRUE(w.UntilShown(m));
    w.Publish(Message("done a"));
    w.Step(2);
    // The saved flag cannot stop this one, as the check on IsStepDone below shows.
    w.Publish(Message("show a"));
    w.Step(2);
    EXPECT_EQ(m.currentTutorial, nullptr) << "ended in this run";
    EXPECT_FALSE(TutorialManager::IsStepDone("tutorial_test_a")) << "the chain is still open";
    // The index moves on when a step ends, even while its done flag is held back, so the two must
    // not be derived from each other.
    EXPECT_EQ(TutorialManager::GuideIndex(), 2);
}

// The first run ends inside an open chain. The second has to show the whole chain again, yet must
// not count a second time the step that was counted before.
TEST(TutorialWayOut, AChainShownAgainAfterARestartCountsEachStepOnceAndFinishesOnce) {
    // Holds the saved data for both worlds. It is declared first so that it outlives them.
    test_support::TempPack data;
    // Builds the same steps afresh for each run. Only a and b belong to the chain; c stands alone
    // after it.
    auto steps = [] {
        StepDef a = MakeStep("a"), b = MakeStep("b");
        a.isInSerial = b.isInSerial = true;
        return std::vector<StepDef>{a, b, MakeStep("c")};
    };
    {
        // The block ends this world before the next one opens on the same data, which stands for
        // closing and restarting the game.
        TutorialWorld w({360, 640}, data.Root());
        TutorialManager& m = w.MakeTutorial(steps());
        w.Step();
        w.Publish(Message("show a"));
        ASSERT_TRUE(w.UntilShown(m));
        w.Publish(Message("done a"));
        w.Step(3);
        EXPECT_EQ(TutorialManager::GuideIndex(), 2);
    }
    TutorialWorld w({360, 640}, data.Root());
    FinishCounter finished;
    TutorialManager& m = w.MakeTutorial(steps());
    w.Step();
    std::vector<int> indices;
    for (const char* id : {"a", "b"}) {
        w.Publish(Message(std::string("show ") + id));
        ASSERT_TRUE(w.UntilShown(m)) << id << ": the open chain is shown again";
        w.Publish(Message(std::string("done ") + id));
        w.Step();
        indices.push_back(TutorialManager::GuideIndex());
    }
    // Ending a again leaves the index at the 2 it was saved with; ending b raises it to 3.
    EXPECT_EQ(indices, (std::vector<int>{2, 3})) << "a counted before, b counted now";
    EXPECT_FALSE(m.isFinishTutorial()) << "c is still to come";
    EXPECT_EQ(finished.count, 0);
    w.Publish(Message("show c"));
    ASSERT_TRUE(w.UntilShown(m));
    w.Publish(Message("done c"));
    w.Step();
    EXPECT_EQ(TutorialManager::GuideIndex(), 4);
    EXPECT_EQ(finished.count, 1);
    for (const char* id : {"a", "b", "c"})
        EXPECT_TRUE(TutorialManager::IsStepDone(std::string("tutorial_test_") + id));
}

// The check has two ways to start: the finish message in the run that ends the tutorial, and the
// manager's first frame in any later run.
TEST(TutorialPersistence, AFinishedTutorialIsNotShownAgainAfterARestartAndStartsTheNetworkCheck) {
    test_support::TempPack data;
    {
        TutorialWorld w({360, 640}, data.Root());
        auto companion = game::DesktopCompanion::Install({});
        GameObject& sdkObject = w.Root(game::DorvHuTuiSDK::kObjectName);
        auto& sdk = sdkObject.AddComponent<game::DorvHuTuiSDK>();
        TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b")});
        w.Step();
        EXPECT_FALSE(sdk.IsChecking()) << "not before the tutorial is finished";
        for (const char* id : {"a", "b"}) {
            w.Publish(Message(std::string("show ") + id));
            ASSERT_TRUE(w.UntilShown(m));
            w.Publish(Message(std::string("done ") + id));
        }
        w.Step();
        EXPECT_TRUE(sdk.IsChecking()) << "started by the finish message";
    }
    // The second run gets a new SDK object, so its check has to be started again and cannot be
    // left over from the first run.
    TutorialWorld w({360, 640}, data.Root());
    auto companion = game::DesktopCompanion::Install({});
    GameObject& sdkObject = w.Root(game::DorvHuTuiSDK::kObjectName);
    auto& sdk = sdkObject.AddComponent<game::DorvHuTuiSDK>();
    FinishCounter finished;
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b")});
    w.Step();
    // Known from the saved flags alone, since no step has been shown in this run.
    EXPECT_TRUE(m.isFinishTutorial());
    EXPECT_TRUE(game::IsTutorialFinished()) << "the network check asks the manager";
    EXPECT_TRUE(sdk.IsChecking()) << "started on the manager's first frame";
    w.Publish(Message("show a"));
    w.Publish(Message("show b"));
    w.Step(30);
    EXPECT_EQ(m.currentTutorial, nullptr);
    EXPECT_FALSE(m.backgroundSR) << "nothing was shown";
    // A tutorial finished in an earlier run does not announce itself again, so the check above did
    // not depend on the message.
    EXPECT_EQ(finished.count, 0);
}

// The same triggers are sent before the start message, after it, and in a second run that never
// gets it.
TEST(TutorialPersistence, WithAStartMessageStepsWaitForItUnlessAnEarlierRunBeganTheTutorial) {
    test_support::TempPack data;
    const EventMessage start = Message("FirstEnterGame");
    {
        TutorialWorld w({360, 640}, data.Root());
        TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b")}, 1, start);
        w.Step();
        w.Publish(Message("show a"));
        w.Step(5);
        EXPECT_EQ(m.currentTutorial, nullptr) << "the same level entered without the start message";
        // The early trigger is dropped, not kept for later, which is why "show a" has to be sent
        // again after the start message.
        EXPECT_TRUE(m.tutorialQueue.empty());
        // No frame runs between this and the next message, so the start has to take effect at
        // once.
        w.Publish(start);
        w.Publish(Message("show a"));
        ASSERT_TRUE(w.UntilShown(m));
        w.Publish(Message("done a"));
        w.Step(2);
    }
    // The next run goes on with the half-done tutorial without the start message.
    TutorialWorld w({360, 640}, data.Root());
    // The start message is still configured here; the saved progress of step a is what makes it
    // unnecessary.
    TutorialManager& m = w.MakeTutorial({MakeStep("a"), MakeStep("b")}, 1, start);
    w.Step();
    w.Publish(Message("show b"));
    ASSERT_TRUE(w.UntilShown(m));
    EXPECT_EQ(m.currentTutorial->ID, "tutorial_test_b");
    w.Publish(Message("done b"));
    w.Step(2);
    // Step a ended in the first run and b in this one, so the finished state is put together
    // across both.
    EXPECT_TRUE(m.isFinishTutorial());
}

}  // namespace
