/*
 * Drives one message box from hidden through opening, open and closing, on a clock that moves when
 * a test steps it. BoxWorld builds the scene, turns seconds into frames and makes messages whose
 * callbacks write into a shared events list. The tests call show and the click methods, let frames
 * pass, then compare state, title and that list, which checks both the order of the callbacks and
 * the message they belong to. A message shown while the box is busy waits in a queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/panels/text_tip_plane_script.h"

using game::TextTipPlaneScript;
using State = TextTipPlaneScript::BoxState;

namespace {

// A runtime with one message box, stepped frame by frame on a virtual clock.
struct BoxWorld {
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    TextTipPlaneScript* box = nullptr;
    engine::GameObject* cell = nullptr;
    std::vector<std::string> events;

    BoxWorld() {
        auto& root = runtime.GetScene().CreateRoot("UiRoot");
        root.AddChild("Other");
        auto& o = root.AddChild("TextTipPlane");
        cell = &o.AddChild("Cell");
        // The box is added while its object is inactive, so cell is already assigned when
        // SetActive(true) follows. The first test expects a hidden box straight after this
        // constructor, so activation must end with the box hiding itself.
        o.SetActive(false);
        box = &o.AddComponent<TextTipPlaneScript>();
        box->cell = cell;
        o.SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
            runtime.Step();
        }
    }
    // Rounds to the nearest frame at 60 per second: 0.55 s gives 33 frames, 0.25 s gives 15.
    // Without the added 0.5, a product just under a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    TextTipPlaneScript::CellInfo Message(const std::string& name, bool withAction = true) {
        TextTipPlaneScript::CellInfo info;
        info.tittle = name + " title";
        info.message = name + " text";
        // Without an action, ac stays empty. The callbacks copy the name but point to this world,
        // so they must not run after it is gone.
        if (withAction) info.ac = [this, name] { events.push_back(name + " ac"); };
        info.closeAction = [this, name] { events.push_back(name + " closed"); };
        return info;
    }
    bool Visible() const { return box->gameObject().ActiveSelf(); }
};

TEST(TextTipPlaneScript, StartsHiddenAndOpensWithAnOvershootToItsScale) {
    BoxWorld w;
    EXPECT_EQ(TextTipPlaneScript::Instance(), w.box);
    EXPECT_FALSE(w.Visible());
    auto info = w.Message("a");
    info.scale = 0.8f;
    auto done = w.box->show(info);
    ASSERT_TRUE(done.IsValid());
    bool completed = false;
    done.SubscribeCompleted([&] { completed = true; });
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.box->gameObject().SiblingIndex(), 1) << "drawn above its siblings";
    EXPECT_EQ(w.box->State(), State::Opening);
    EXPECT_EQ(w.box->ShownTittle(), "a title");
    float largest = 0;
    // Thirty frames are the 0.5 s of the opening. The peak is gathered over all of them because
    // the scale is back at its target by the end, where a single look would miss the overshoot.
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        largest = std::max(largest, w.cell->LocalScale().x);
    }
    EXPECT_GT(largest, 0.8f) << "it overshoots";
    w.Frames(1);
    EXPECT_EQ(w.box->State(), State::Open);
    EXPECT_FLOAT_EQ(w.cell->LocalScale().x, 0.8f);
    EXPECT_TRUE(completed) << "the stream completes after 0.5 s";
}

TEST(TextTipPlaneScript, ConfirmRunsTheActionThenTheCloseActionAndCloseRunsOnlyTheLatter) {
    const struct {
        const char* name;
        bool withAction;
        bool autoinvoke;
        bool pressConfirm;
        // What events must hold once the box is open and before a click counts; only an
        // auto-invoked action has run by then.
        std::vector<std::string> whenOpen;
        std::vector<std::string> afterClose;
    } cases[] = {
        {"confirm", true, false, true, {}, {"m ac", "m closed"}},
        {"close button", true, false, false, {}, {"m closed"}},
        {"auto-invoked action runs once when open", true, true, true, {"m ac"}, {"m ac", "m closed"}},
        {"no action: confirm only closes", false, false, true, {}, {"m closed"}},
    };
    for (const auto& c : cases) {
        BoxWorld w;
        auto info = w.Message("m", c.withAction);
        info.autoinvoke = c.autoinvoke;
        w.box->show(info);
        w.box->ClickInvokeBtn();  // during the opening: ignored
        w.box->ClickCloseBtn();
        // 33 frames go past the 30 of the opening. Had either early click counted, events or the
        // state would differ from here on.
        w.Seconds(0.55);
        EXPECT_EQ(w.events, c.whenOpen) << c.name;
        EXPECT_EQ(w.box->InvokeRunsAction(), c.withAction && !c.autoinvoke) << c.name;
        if (c.pressConfirm) {
            w.box->ClickInvokeBtn();
        } else {
            w.box->ClickCloseBtn();
        }
        EXPECT_EQ(w.box->State(), State::Closing) << c.name;
        w.Seconds(0.25);
        EXPECT_EQ(w.events, c.afterClose) << c.name;
        EXPECT_FALSE(w.Visible()) << c.name;
        EXPECT_EQ(w.box->State(), State::Hidden) << c.name;
    }
}

TEST(TextTipPlaneScript, AMessageShownWhileTheBoxIsBusyWaitsUntilItHasClosed) {
    // When the second message arrives: seconds after the first was shown, and whether the
    // first is closed (with its confirm button) before that.
    const struct {
        const char* name;
        double secondAt;
        bool closeFirstBefore;
    } cases[] = {
        {"during the opening", 0.2, false},
        {"while open", 1.0, false},
        {"during the closing", 1.1, true},
    };
    for (const auto& c : cases) {
        BoxWorld w;
        w.box->show(w.Message("first"));
        if (c.closeFirstBefore) {
            w.Seconds(1.0);
            w.box->ClickInvokeBtn();
            // Six frames into the closing; the 9 frames stepped further down bring it to 15, by
            // which it has ended.
            w.Seconds(c.secondAt - 1.0);
        } else {
            w.Seconds(c.secondAt);
        }
        auto second = w.box->show(w.Message("second"));
        EXPECT_FALSE(second.IsValid()) << c.name << ": busy, no stream";
        EXPECT_EQ(w.box->QueuedCount(), 1u) << c.name;
        EXPECT_EQ(w.box->ShownTittle(), "first title") << c.name << ": the text on screen stays";
        if (c.closeFirstBefore) {
            w.Seconds(0.15);  // the closing that was under way ends
        } else {
            // Takes the box past its opening in both remaining cases, as 0.2 + 0.6 s is already
            // beyond 0.5 s. A click before that would be ignored.
            w.Seconds(0.6);
            EXPECT_EQ(w.box->ShownTittle(), "first title") << c.name;
            w.box->ClickInvokeBtn();  // the first message's own action
            w.Seconds(0.25);
        }
        EXPECT_EQ(w.box->ShownTittle(), "second title") << c.name << ": opens once the first has closed";
        EXPECT_EQ(w.box->State(), State::Opening) << c.name;
        w.Seconds(0.6);
        w.box->ClickInvokeBtn();
        w.Seconds(0.25);
        EXPECT_EQ(w.events,
                  (std::vector<std::string>{"first ac", "first closed", "second ac", "second closed"}))
            << c.name << ": each action belongs to its own message";
    }
}

TEST(TextTipPlaneScript, AnActionThatShowsAnotherMessageQueuesIt) {
    BoxWorld w;
    auto first = w.Message("first");
    // Replaces the action made by Message. It runs within the confirm click, when the box is still
    // busy with the first message, so show queues the new one and leaves the text on screen alone.
    first.ac = [&w] {
        w.events.push_back("first ac");
        w.box->show(w.Message("follow-up", false));
    };
    w.box->show(first);
    w.Seconds(0.6);
    w.box->ClickInvokeBtn();
    EXPECT_EQ(w.box->QueuedCount(), 1u);
    w.Seconds(0.25);
    EXPECT_EQ(w.box->ShownTittle(), "follow-up title");
    w.Seconds(0.6);
    w.box->ClickCloseBtn();
    w.Seconds(0.25);
    EXPECT_EQ(w.events, (std::vector<std::string>{"first ac", "first closed", "follow-up closed"}));
}

TEST(TextTipPlaneScript, ADestroyedBoxIsNoLongerTheInstance) {
    BoxWorld w;
    w.box->show(w.Message("a"));
    // Destroyed at the start of its opening, as no frame has passed since show. From here on w.box
    // must not be used, so the static Instance is asked instead.
    engine::DestroyImmediate(&w.box->gameObject());
    EXPECT_EQ(TextTipPlaneScript::Instance(), nullptr);
    w.Seconds(1);  // the running animation ended with it
}

}  // namespace
