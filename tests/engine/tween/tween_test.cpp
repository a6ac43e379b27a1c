/*
 * Drives tweens with a virtual clock and checks the values they write, the callbacks they fire and
 * what their handles answer. A test takes an owner object from the clock, starts a tween on it and
 * advances time with Run or Frame before comparing. Probe is the usual target: one float behind a
 * getter and setter, with counters for the callbacks. The fixture near the end adds property
 * bindings, which sit in a global table and are registered and cleared around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "motion_test_support.h"

using namespace engine;
using namespace engine::tween;
using motion_test::VirtualClock;

namespace {

// A float that tweens write into, with the callbacks it saw.
struct Probe {
    float value = 0.f;
    int starts = 0, updates = 0, steps = 0, completes = 0, kills = 0, rewinds = 0;

    // The lambdas hold `this`, so a Probe has to stay alive at one address while its tween can
    // still step.
    TweenHandle Tween(GameObject& owner, float to, const TweenDef& def,
                      std::optional<float> from = std::nullopt) {
        auto h = TweenFloat(
            owner, [this] { return value; }, [this](const float& v) { value = v; }, to, def, from);
        h.OnStart([this] { ++starts; })
            .OnUpdate([this] { ++updates; })
            .OnStepComplete([this] { ++steps; })
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; })
            .OnRewind([this] { ++rewinds; });
        return h;
    }
};

// Lasts one second, so a 0 to 10 tween reads 10t at time t.
const TweenDef kLinear{.duration = 1.f, .ease = Ease::Linear};

struct TimelineCase {
    const char* name;
    TweenDef def;
    // Times have to ascend, because the loop runs the clock by the difference from the previous
    // sample.
    std::vector<std::pair<double, float>> samples;  // (time since start, value)
};

TEST(Tween, ValuesAtChosenTimes) {
    // Out-quad at half time is 1 - 0.5 x 0.5 = 0.75, so 7.5. With a 0.5 s delay, 1.0 s is half
    // way, so 5. A restart loop still shows its end at exactly 1.0 (10, not 0) and is a quarter
    // into the second loop at 1.25. Odd yoyo passes, counted from 0, run backwards: 5.25 s is a
    // quarter into pass 5, so 7.5, while 10.0 s ends pass 9 back at 0.
    const TimelineCase cases[] = {
        {"linear 0→10 in 1 s", kLinear, {{0.25, 2.5f}, {0.5, 5.f}, {1.0, 10.f}, {2.0, 10.f}}},
        {"eased: out-quad runs ahead of linear",
         {.duration = 1.f, .ease = Ease::OutQuad},
         {{0.5, 7.5f}, {1.0, 10.f}}},
        {"delay holds the start",
         {.duration = 1.f, .ease = Ease::Linear, .delay = 0.5f},
         {{0.25, 0.f}, {0.5, 0.f}, {1.0, 5.f}, {1.5, 10.f}}},
        {"restart loops jump back to the start",
         {.duration = 1.f, .ease = Ease::Linear, .loops = 2},
         {{0.5, 5.f}, {1.0, 10.f}, {1.25, 2.5f}, {2.0, 10.f}, {3.0, 10.f}}},
        {"yoyo loops run back",
         {.duration = 1.f, .ease = Ease::Linear, .loops = 3, .loopType = LoopType::Yoyo},
         {{0.5, 5.f}, {1.25, 7.5f}, {2.0, 0.f}, {2.5, 5.f}, {3.0, 10.f}, {4.0, 10.f}}},
        {"endless yoyo keeps swinging",
         {.duration = 1.f, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::Yoyo},
         {{0.5, 5.f}, {5.25, 7.5f}, {10.0, 0.f}}},
        {"relative: the end is start + to",
         {.duration = 1.f, .ease = Ease::Linear, .relative = true},
         {{0.5, 5.f}, {1.0, 10.f}}},
        {"zero duration lands on its first step", {.duration = 0.f}, {{1.0 / 16, 10.f}}},
        {"made paused does not move", {.duration = 1.f, .autoPlay = false}, {{2.0, 0.f}}},
    };
    for (const auto& c : cases) {
        VirtualClock clock;
        auto& owner = clock.Root("Owner");
        Probe p;
        p.Tween(owner, 10.f, c.def);
        double now = 0.0;
        for (auto [at, expected] : c.samples) {
            clock.Run(at - now);
            now = at;
            EXPECT_NEAR(p.value, expected, 1e-4f) << c.name << " at " << at;
        }
    }
}

TEST(Tween, CallbacksFireAtTheirMoments) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Probe p;
    // The delay lasts to 0.5, the first loop to 1.5 and the second to 2.5; the runs below stop at
    // exactly those moments.
    auto h = p.Tween(owner, 10.f, {.duration = 1.f, .ease = Ease::Linear, .delay = 0.5f, .loops = 2});
    clock.Run(0.5);
    EXPECT_EQ(p.starts, 1) << "OnStart fires when the delay is over";
    // The frame that ends the delay already counts as an update, although the value is still at
    // the start.
    EXPECT_EQ(p.updates, 1);
    clock.Run(1.0);
    EXPECT_EQ(p.steps, 1);
    EXPECT_EQ(p.completes, 0);
    EXPECT_TRUE(h.IsPlaying());
    clock.Run(1.0);
    EXPECT_EQ(p.steps, 2);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1) << "auto-kill after completing runs OnKill";
    EXPECT_EQ(p.starts, 1);
    EXPECT_FALSE(h.IsActive());
    clock.Run(1.0);
    EXPECT_EQ(p.completes, 1);
}

TEST(Tween, AKeptTweenPlaysBackwardsAndForwardsAgain) {
    // A panel fade made once, played forward to close and backward to open.
    VirtualClock clock;
    auto& panel = clock.Root("Panel");
    Probe p;
    p.value = 1.f;
    // Runs from 1 to 0, so the value is 1 minus the position. With autoKill on, the later Restart
    // and PlayBackwards would find a dead handle after the first completion.
    auto fade = p.Tween(panel, 0.f, {.duration = 1.f, .ease = Ease::Linear, .autoKill = false}, 1.f);
    fade.Rewind();
    EXPECT_FLOAT_EQ(p.value, 1.f);
    clock.Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 1.f) << "a rewound tween waits";
    EXPECT_FALSE(fade.IsPlaying());

    fade.Restart();  // close
    clock.Run(1.0);
    EXPECT_FLOAT_EQ(p.value, 0.f);
    EXPECT_TRUE(fade.IsActive()) << "kept after completing";
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_EQ(p.completes, 1);

    fade.PlayBackwards();  // open
    clock.Run(0.25);
    EXPECT_NEAR(p.value, 0.25f, 1e-5f);
    EXPECT_TRUE(fade.IsBackwards());
    clock.Run(0.75);
    EXPECT_FLOAT_EQ(p.value, 1.f);
    // Counts the arrival at the start while playing backwards. The earlier Rewind, made before the
    // tween had moved, and the Restart added nothing.
    EXPECT_EQ(p.rewinds, 1);
    EXPECT_FALSE(fade.IsPlaying()) << "reaching the start pauses";

    fade.Restart();  // close again
    clock.Run(0.5);
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
    // Position 0.5 less 0.25 leaves 0.25, so the value is 0.75. Forward again, the remaining 0.75
    // s leads to the second completion.
    fade.PlayBackwards();  // from where it stands
    clock.Run(0.25);
    EXPECT_NEAR(p.value, 0.75f, 1e-5f);
    fade.PlayForward();
    clock.Run(0.75);
    EXPECT_FLOAT_EQ(p.value, 0.f);
    EXPECT_EQ(p.completes, 2);
    EXPECT_EQ(p.kills, 0);
}

TEST(Tween, PauseCompleteRewindAndKill) {
    // The control is applied half way through a 0 to 10 tween, at value 5, and one more second
    // follows: ample for a resumed tween, exactly enough for a restarted one. Rows with `active`
    // true are left paused. The others complete and auto-kill, or are killed directly, so they
    // count one kill. Plain Kill leaves 5 without a completion, while Kill(true) goes to 10 and
    // reports one.
    struct ControlCase {
        const char* name;
        std::function<void(TweenHandle&)> control;
        float valueAfter;  // after the control and one more second
        int completes;
        int kills;
        bool active;
    } cases[] = {
        {"pause holds", [](TweenHandle& h) { h.Pause(); }, 5.f, 0, 0, true},
        {"pause then play resumes",
         [](TweenHandle& h) {
             h.Pause();
             h.Play();
         },
         10.f, 1, 1, false},
        {"complete jumps to the end", [](TweenHandle& h) { h.Complete(); }, 10.f, 1, 1, false},
        {"kill leaves the value", [](TweenHandle& h) { h.Kill(); }, 5.f, 0, 1, false},
        {"kill completing", [](TweenHandle& h) { h.Kill(true); }, 10.f, 1, 1, false},
        {"rewind shows the start and waits", [](TweenHandle& h) { h.Rewind(); }, 0.f, 0, 0, true},
        {"restart replays from the start", [](TweenHandle& h) { h.Restart(); }, 10.f, 1, 1, false},
    };
    for (auto& c : cases) {
        VirtualClock clock;
        auto& owner = clock.Root("Owner");
        Probe p;
        auto h = p.Tween(owner, 10.f, kLinear);
        clock.Run(0.5);
        c.control(h);
        clock.Run(1.0);
        EXPECT_NEAR(p.value, c.valueAfter, 1e-4f) << c.name;
        EXPECT_EQ(p.completes, c.completes) << c.name;
        EXPECT_EQ(p.kills, c.kills) << c.name;
        EXPECT_EQ(h.IsActive(), c.active) << c.name;
    }
}

TEST(Tween, RestartPlaysTheDelayAgain) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Probe p;
    auto h = p.Tween(owner, 10.f, {.duration = 1.f, .ease = Ease::Linear, .delay = 0.5f, .autoKill = false});
    clock.Run(1.0);
    EXPECT_NEAR(p.value, 5.f, 1e-4f);
    h.Restart();
    // Restart writes the start value at once, before the clock moves again.
    EXPECT_FLOAT_EQ(p.value, 0.f);
    clock.Run(0.5);
    EXPECT_FLOAT_EQ(p.value, 0.f);
    clock.Run(0.5);
    EXPECT_NEAR(p.value, 5.f, 1e-4f);
}

TEST(Tween, DiesWithItsOwnerWithoutCallbacks) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Probe p;
    auto h = p.Tween(owner, 10.f, kLinear);
    clock.Run(0.5);
    Destroy(&owner);
    clock.Frame();  // the destroy takes effect at the end of that frame's phase
    // Read after that frame, since the tween may still step in the frame that removes its owner;
    // from here on the value has to stay put.
    const float frozen = p.value;
    clock.Run(1.0);
    EXPECT_FLOAT_EQ(p.value, frozen);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.kills, 0) << "an owner's destruction is silent";
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST(Tween, DestroyingTheOwnerFromACallbackStopsAtOnce) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    int writes = 0;
    auto h = TweenFloat(
        owner, [] { return 0.f; }, [&](const float&) { ++writes; }, 1.f,
        {.duration = 0.25f, .ease = Ease::Linear, .loops = 4});
    // Removes the owner in the middle of the tween's own step, with no wait for the end of a
    // frame. The tween system has to cope with its current tween ending there, with three loops
    // still to go.
    h.OnStepComplete([&] { DestroyImmediate(&owner); });
    clock.Run(2.0);
    // Four writes in a 0.25 s loop mean frames of 1/16 s; undisturbed, the four loops would write
    // 16 times.
    EXPECT_EQ(writes, 4) << "four steps of the first loop, then nothing";
}

TEST(Tween, AHandleAfterItsTweenEndedIsAHarmlessNoOp) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Probe first;
    auto old = first.Tween(owner, 10.f, {.duration = 0.25f, .ease = Ease::Linear});
    clock.Run(0.5);
    ASSERT_FALSE(old.IsActive());
    // The freed slot is taken by the next tween; the old handle must not reach it.
    Probe second;
    auto fresh = second.Tween(owner, 10.f, kLinear);
    // Controls through a stale handle report false; one that reached `fresh` would spoil its final
    // value below.
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(old.Pause());
    EXPECT_FALSE(old.Complete());
    EXPECT_FALSE(old.Restart());
    EXPECT_FALSE(old.PlayBackwards());
    // If the reused slot accepted this, FAIL would run when `fresh` completes one second later.
    old.OnComplete([] { FAIL() << "a callback set through a stale handle ran"; });
    EXPECT_EQ(old.Elapsed(), 0.f);
    EXPECT_EQ(old.Duration(), 0.f);
    EXPECT_FALSE(old == fresh);
    clock.Run(1.0);
    EXPECT_FLOAT_EQ(second.value, 10.f) << "the new tween ran untouched";
    EXPECT_FALSE(TweenHandle{}.IsActive());
    EXPECT_FALSE(TweenHandle{}.Play());
}

TEST(Tween, QueriesReportTiming) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Probe p;
    auto h = p.Tween(owner, 1.f, {.duration = 0.5f, .delay = 0.25f, .loops = 3, .id = "pulse"});
    // `false` asks for a single loop, 0.5. Otherwise the loops are counted in, 3 x 0.5 = 1.5, and
    // TotalTime adds the delay for 1.75.
    EXPECT_FLOAT_EQ(h.Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(h.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(h.Delay(), 0.25f);
    EXPECT_FLOAT_EQ(h.TotalTime(), 1.75f);
    EXPECT_EQ(h.Id(), "pulse");
    clock.Run(1.0);
    // Elapsed leaves the delay out: 1.0 - 0.25 = 0.75, which is one whole loop of 0.5 and half of
    // the next.
    EXPECT_NEAR(h.Elapsed(), 0.75f, 1e-5f);
    EXPECT_EQ(h.CompletedLoops(), 1);
    auto endless = p.Tween(owner, 1.f, {.loops = -1});
    EXPECT_TRUE(std::isinf(endless.Duration()));
    EXPECT_FALSE(endless.Complete()) << "an endless tween has no end to jump to";
}

TEST(Tween, KillTweensOfAnOwnerOptionallyByTag) {
    VirtualClock clock;
    auto& a = clock.Root("A");
    auto& b = clock.Root("B");
    Probe p1, p2, p3;
    p1.Tween(a, 1.f, {.id = "open"});
    p2.Tween(a, 1.f, {.id = "close"});
    p3.Tween(b, 1.f, {.id = "open"});
    EXPECT_EQ(CountTweensOf(a), 2);
    EXPECT_EQ(KillTweensOf(a, "open"), 1);
    EXPECT_EQ(p1.kills, 1);
    EXPECT_EQ(CountTweensOf(a), 1);
    // With no tag it takes what is left on `a`, and `complete` sends that tween to its end first,
    // hence the completion and the value 1.
    EXPECT_EQ(KillTweensOf(a, /*complete=*/true), 1);
    EXPECT_EQ(p2.completes, 1);
    EXPECT_FLOAT_EQ(p2.value, 1.f);
    EXPECT_EQ(CountTweensOf(a), 0);
    EXPECT_EQ(CountTweensOf(b), 1);
}

TEST(Tween, ATweenMadeDuringAFrameStartsOnTheNext) {
    // Made in a component's update at game time T, the tween reads x seconds in at T + x.
    class Starter : public Component {
      public:
        Probe* probe = nullptr;
        double madeAt = -1;

      protected:
        void Update() override {
            // The negative `madeAt` means nothing has been made yet. Without that test, later
            // frames would each start another tween.
            if (madeAt >= 0 || Time::Seconds() < 0.25) return;
            madeAt = Time::Seconds();
            probe->Tween(gameObject(), 10.f, kLinear);
        }
    };
    VirtualClock clock;
    Probe p;
    auto& s = clock.Root("S").AddComponent<Starter>();
    s.probe = &p;
    clock.Run(0.25);
    ASSERT_DOUBLE_EQ(s.madeAt, 0.25);
    // Still at the start in the frame that made it. Had the tween been stepped there, the reading
    // half a second later would be one frame ahead of 5.
    EXPECT_FLOAT_EQ(p.value, 0.f);
    clock.Run(0.5);
    EXPECT_NEAR(p.value, 5.f, 1e-4f);
}

struct TransformCase {
    const char* name;
    std::function<TweenHandle(GameObject&)> make;
    std::function<float(GameObject&)> read;
    float half, end;
};

TEST(Tween, TransformHelpers) {
    const TweenDef d = kLinear;
    // The item starts at local (1, 2, 0) under a parent at x = 10. Local move takes y from 2 to 8,
    // so 5 half way. Local x goes from 1 to -1000, half way -499.5, and the added 2 is the
    // untouched y. The world move runs from 10 + 1 = 11 to 10, so 10.5 half way. Uniform scale
    // takes x and z from 1 to 3: first 2 + 2, then 3 + 3.
    const TransformCase cases[] = {
        {"local move",
         [d](GameObject& o) {
             return TweenLocalMove(o, {4, 8, 0}, d);
         },
         [](GameObject& o) { return o.LocalPosition().y; }, 5.f, 8.f},
        {"local x keeps y", [d](GameObject& o) { return TweenLocalMoveX(o, -1000.f, d); },
         [](GameObject& o) { return o.LocalPosition().x + o.LocalPosition().y; }, -499.5f + 2.f,
         -1000.f + 2.f},
        {"local y", [d](GameObject& o) { return TweenLocalMoveY(o, 0.f, d); },
         [](GameObject& o) { return o.LocalPosition().y; }, 1.f, 0.f},
        {"world move under a shifted parent",
         [d](GameObject& o) {
             return TweenMove(o, {10, 0, 0}, d);
         },
         [](GameObject& o) { return o.WorldPosition().x; }, (11.f + 10.f) / 2.f, 10.f},
        {"uniform scale", [d](GameObject& o) { return TweenScale(o, 3.f, d); },
         [](GameObject& o) { return o.LocalScale().x + o.LocalScale().z; }, 4.f, 6.f},
        {"rotation in degrees", [d](GameObject& o) { return TweenLocalRotate(o, 90.f, d); },
         [](GameObject& o) { return o.LocalRotation(); }, 45.f, 90.f},
    };
    for (const auto& c : cases) {
        VirtualClock clock;
        auto& parent = clock.Root("Parent");
        // Sets local and world space apart; with the parent at the origin a mix-up of the two
        // would pass.
        parent.SetLocalPosition({10, 0, 0});
        auto& o = parent.AddChild("Item");
        o.SetLocalPosition({1, 2, 0});
        c.make(o);
        clock.Run(0.5);
        EXPECT_NEAR(c.read(o), c.half, 1e-4f) << c.name;
        clock.Run(0.5);
        EXPECT_NEAR(c.read(o), c.end, 1e-4f) << c.name;
    }
}

TEST(Tween, VectorAndColourTweens) {
    VirtualClock clock;
    auto& owner = clock.Root("Owner");
    Vec2 v{0, 0};
    Color c = Color::Black();
    TweenValue<Vec2>(
        owner, [&] { return v; }, [&](const Vec2& x) { v = x; }, Vec2{2, -4}, kLinear);
    TweenValue<Color>(
        owner, [&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 0.5f, 0, 0}, kLinear);
    clock.Run(0.5);
    EXPECT_EQ(v, (Vec2{1, -2}));
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.g, 0.25f, 1e-6f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);
}

TEST(Tween, TypedTextRevealsCharactersAndNeverCutsTags) {
    VirtualClock clock;
    auto& box = clock.Root("Dialog");
    std::vector<std::string> shown;
    TweenText(box, [&](const std::string& s) { shown.push_back(s); }, "找到<color=yellow>兇器</color>了",
              {.duration = 1.f, .ease = Ease::Linear});
    clock.Run(0.25);  // 1.25 of 5 characters
    EXPECT_EQ(shown.back(), "找");
    clock.Run(0.375);  // 3.125
    EXPECT_EQ(shown.back(), "找到<color=yellow>兇</color>");
    clock.Run(0.375);
    EXPECT_EQ(shown.back(), "找到<color=yellow>兇器</color>了");
    EXPECT_EQ(shown.front(), "") << "typing starts from empty";
    // std::unique shifts neighbouring repeats out without changing the size of `shown`, so equal
    // sizes mean that no two calls in a row brought the same text.
    const std::vector<std::string> distinct(shown.begin(), std::unique(shown.begin(), shown.end()));
    EXPECT_EQ(distinct.size(), shown.size()) << "the setter runs only when the text changes";
}

// The binding table is global, so it is filled before a test and emptied afterwards, or bindings
// would leak into the next one.
class BoundTween : public ::testing::Test {
  protected:
    void SetUp() override { motion_test::RegisterTestBindings(); }
    void TearDown() override { PropertyBindings::Global().Clear(); }
    VirtualClock clock;
};

TEST_F(BoundTween, PropertiesAreReachedByName) {
    auto& o = clock.Root("Card");
    auto& group = o.AddComponent<motion_test::Group>();
    auto& tint = o.AddComponent<motion_test::Tint>();
    auto& bar = o.AddComponent<motion_test::Bar>();
    TweenFade(o, "Group", 0.f, kLinear);                               // a float "alpha"
    TweenFade(o, "Tint", 0.f, kLinear);                                // the colour's alpha
    TweenProperty(o, "Bar", "fillAmount", 1.f, kLinear);               // a float
    TweenProperty(o, "Bar", "material._Progress", 1.f, kLinear, 0.f);  // a material float
    // Runs beside the fade of the same colour's alpha, so the test reads red instead: at 0.5 s a
    // quarter of the 2 s has passed, and 1 has become 0.75.
    TweenColorProperty(o, "Tint", "color", Color{0, 0, 0, 0}, {.duration = 2.f, .ease = Ease::Linear});
    clock.Run(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(bar.fill, 0.5f, 1e-5f);
    EXPECT_NEAR(bar.material["_Progress"], 0.5f, 1e-5f);
    EXPECT_NEAR(tint.color.r, 0.75f, 1e-5f);
    clock.Run(0.5);
    EXPECT_NEAR(group.alpha, 0.f, 1e-5f);
    EXPECT_NEAR(bar.material["_Progress"], 1.f, 1e-5f);
}

TEST_F(BoundTween, UnknownPropertiesAndMissingComponentsAreLoggedAndInactive) {
    auto& o = clock.Root("Card");
    o.AddComponent<motion_test::Group>();
    LogCapture log;
    // Two different failures: here the component exists but lacks the property, while further down
    // the object has no Tint. Both give an inactive handle and a log line.
    EXPECT_FALSE(TweenProperty(o, "Group", "fillAmount", 1.f).IsActive());
    EXPECT_TRUE(log.Contains("no float property 'fillAmount' is known for 'Group'"));
    EXPECT_FALSE(TweenFade(o, "Tint", 0.f).IsActive());
    EXPECT_TRUE(log.Contains("the object 'Card' has no Tint"));
    EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(BoundTween, APropertyWhoseComponentIsDestroyedIsLeftAlone) {
    auto& o = clock.Root("Card");
    auto& group = o.AddComponent<motion_test::Group>();
    auto prop = PropertyBindings::Global().BindFloat(o, "Group", "alpha");
    ASSERT_TRUE(prop.Valid());
    prop.Set(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    Destroy(&group);
    clock.Frame();
    EXPECT_FALSE(prop.Valid());
    prop.Set(1.f);  // no effect, no crash
    // Reading a dead binding gives 0, not the last value that was set.
    EXPECT_EQ(prop.Get(), 0.f);
}

}  // namespace
