/*
 * Checks how tweens behave once they are laid out on a shared timeline, and how a tween is turned
 * into an rx stream. Each test, or each case of a looped one, builds its own VirtualClock and
 * moves it by whole frames of 1/16 second, so nothing waits for real time. The code under test
 * changes game objects as frames pass, and the assertions read positions, callback counts and
 * notices between runs. Handles stay usable for queries after their tween has ended, which is how
 * the tests check who was killed along with whom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_observable.h"
#include "motion_test_support.h"

using namespace engine;
using namespace engine::tween;
using motion_test::VirtualClock;

namespace {

// Linear is named explicitly so that expected values are plain proportions: half the time gives
// half the distance.
const TweenDef kLinear{.duration = 1.f, .ease = Ease::Linear};

float X(GameObject& o) {
    return o.LocalPosition().x;
}

TEST(Sequence, AppendJoinInsertIntervalAndCallbackLayOutATimeline) {
    // The fade finds its property by component name in a global table, so it must be filled before
    // TweenFade is called; the test empties it again at the end.
    motion_test::RegisterTestBindings();
    VirtualClock clock;
    auto& card = clock.Root("Card");
    auto& group = card.AddComponent<motion_test::Group>();
    std::vector<double> calledAt;
    auto seq = Sequence(card);
    // Append places a tween at the current end, Join beside the last appended one, and Insert at
    // an absolute time. The scale is added last but runs from 0.25 to 0.75, so it does not
    // lengthen the total of 2. At 0.5 it is halfway from 1 to 2, hence 1.5.
    seq.Append(TweenLocalMoveX(card, 10.f, kLinear))                                      // 0 – 1
        .Join(TweenFade(card, "Group", 0.f, kLinear))                                     // 0 – 1
        .AppendInterval(0.5f)                                                             // 1 – 1.5
        .AppendCallback([&] { calledAt.push_back(clock.Now()); })                         // 1.5
        .Append(TweenLocalMoveY(card, 4.f, {.duration = 0.5f, .ease = Ease::Linear}))     // 1.5 – 2
        .Insert(0.25f, TweenScale(card, 2.f, {.duration = 0.5f, .ease = Ease::Linear}));  // 0.25 – 0.75
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);

    struct Sample {
        double at;
        float x, alpha, scale, y;
    } samples[] = {
        {0.5, 5.f, 0.5f, 1.5f, 0.f},
        {1.25, 10.f, 0.f, 2.f, 0.f},
        {1.75, 10.f, 0.f, 2.f, 2.f},
        {2.0, 10.f, 0.f, 2.f, 4.f},
    };
    double now = 0;
    for (const auto& s : samples) {
        // Sample times are absolute, so only the difference is run: going from 0.5 to 1.25 takes
        // 12 frames.
        clock.Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(X(card), s.x, 1e-4f) << "at " << s.at;
        EXPECT_NEAR(group.alpha, s.alpha, 1e-4f) << "at " << s.at;
        EXPECT_NEAR(card.LocalScale().x, s.scale, 1e-4f) << "at " << s.at;
        EXPECT_NEAR(card.LocalPosition().y, s.y, 1e-4f) << "at " << s.at;
    }
    // Exact comparison holds because 1.5 is 24 steps of 1/16, with no rounding. It also shows that
    // the callback fired just once.
    EXPECT_EQ(calledAt, std::vector<double>{1.5});
    EXPECT_FALSE(seq.IsActive()) << "the finished sequence is auto-killed";
    PropertyBindings::Global().Clear();
}

// Both tweens drive the same property and only give an end. The second must read its start when
// its turn comes: at 1.5 it is halfway from 5 to 10, so 7.5. A start read while building would be
// 0 and give 5.
TEST(Sequence, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    auto seq = Sequence(o);
    seq.Append(TweenLocalMoveX(o, 5.f, kLinear)).Append(TweenLocalMoveX(o, 10.f, kLinear));
    const std::pair<double, float> samples[] = {{0.5, 2.5f}, {1.5, 7.5f}, {2.0, 10.f}};
    double now = 0;
    for (auto [at, x] : samples) {
        clock.Run(at - now);
        now = at;
        EXPECT_NEAR(X(o), x, 1e-4f) << "at " << at;
    }
}

struct LoopCase {
    const char* name;
    SequenceDef def;
    // Pairs of absolute time and expected x, in increasing time because the loop runs the
    // difference between neighbours.
    std::vector<std::pair<double, float>> samples;
    int callbacksAtZero, callbacksAtHalf;
};

TEST(Sequence, LoopsAndDelay) {
    const LoopCase cases[] = {
        {"restart loops replay the children and the callbacks",
         {.loops = 2},
         {{0.5, 5.f}, {1.25, 2.5f}, {2.0, 10.f}},
         2,
         2},
        {"yoyo runs back; callbacks fire going forward only",
         {.loops = 2, .loopType = LoopType::Yoyo},
         {{0.5, 5.f}, {1.25, 7.5f}, {2.0, 0.f}},
         1,
         1},
        {"a delay before the whole sequence", {.delay = 0.5f}, {{0.5, 0.f}, {1.0, 5.f}, {1.5, 10.f}}, 1, 1},
    };
    for (const auto& c : cases) {
        VirtualClock clock;
        auto& o = clock.Root("O");
        int atZero = 0, atHalf = 0;
        auto seq = Sequence(o, c.def);
        // The callback at 0 takes no time, so the move appended after it still starts at 0. The
        // one at 0.5 falls inside the move and leaves the length at 1.
        seq.InsertCallback(0.f, [&] { ++atZero; })
            .Append(TweenLocalMoveX(o, 10.f, kLinear))
            .InsertCallback(0.5f, [&] { ++atHalf; });
        double now = 0;
        for (auto [at, x] : c.samples) {
            clock.Run(at - now);
            now = at;
            EXPECT_NEAR(X(o), x, 1e-4f) << c.name << " at " << at;
        }
        // Runs on past the end, so a callback that fired again after the finish would spoil the
        // counts.
        clock.Run(1.0);
        EXPECT_EQ(atZero, c.callbacksAtZero) << c.name;
        EXPECT_EQ(atHalf, c.callbacksAtHalf) << c.name;
        EXPECT_FALSE(seq.IsActive()) << c.name;
    }
}

// Complete is called at 0.5, while x is halfway and the y move has not begun. Both must land on
// their end values, and the callback between them must still fire, with no further frame run. The
// counters check for exactly one call, not merely at least one.
TEST(Sequence, CompleteRunsTheRestAtOnceAndChildrenReportTheirEnds) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    int childCompletes = 0, seqCompletes = 0, callbacks = 0;
    auto first = TweenLocalMoveX(o, 10.f, kLinear);
    first.OnComplete([&] { ++childCompletes; });
    auto seq = Sequence(o);
    seq.Append(first).AppendCallback([&] { ++callbacks; }).Append(TweenLocalMoveY(o, 3.f, kLinear));
    seq.OnComplete([&] { ++seqCompletes; });
    clock.Run(0.5);
    EXPECT_TRUE(seq.Complete());
    EXPECT_FLOAT_EQ(X(o), 10.f);
    EXPECT_FLOAT_EQ(o.LocalPosition().y, 3.f);
    EXPECT_EQ(childCompletes, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seqCompletes, 1);
    EXPECT_FALSE(first.IsActive()) << "children go with their sequence";
}

TEST(Sequence, AKeptSequencePlaysBackwardsThroughItsChildren) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    // Without autoKill off, the sequence would be gone at 2.0 and there would be nothing to play
    // backwards.
    auto seq = Sequence(o, {.autoKill = false});
    seq.Append(TweenLocalMoveX(o, 10.f, kLinear)).Append(TweenLocalMoveY(o, 10.f, kLinear));
    clock.Run(2.0);
    ASSERT_TRUE(seq.IsComplete());
    seq.PlayBackwards();
    // Time runs down from 2.0: after 0.5 it is 1.5, with y at 5 and x untouched. After another
    // second it is 0.5, with y back at 0 and x at 5. The last run is longer than the half second
    // left, so the sequence must stop at the start.
    clock.Run(0.5);
    EXPECT_NEAR(o.LocalPosition().y, 5.f, 1e-4f);
    EXPECT_NEAR(X(o), 10.f, 1e-4f);
    clock.Run(1.0);
    EXPECT_NEAR(o.LocalPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(X(o), 5.f, 1e-4f);
    clock.Run(1.0);
    EXPECT_NEAR(X(o), 0.f, 1e-4f);
    EXPECT_FALSE(seq.IsPlaying());
    EXPECT_TRUE(seq.IsActive());
}

// The sequence belongs to one object while its child moves another. Destroying the owner must stop
// the child although the moved object lives on, so x stays at the 5 reached at half time.
TEST(Sequence, DiesWithItsOwnerAndTakesItsChildren) {
    VirtualClock clock;
    auto& holder = clock.Root("Holder");
    auto& moved = clock.Root("Moved");
    auto child = TweenLocalMoveX(moved, 10.f, kLinear);
    auto seq = Sequence(holder);
    seq.Append(child);
    clock.Run(0.5);
    Destroy(&holder);
    clock.Run(1.0);
    EXPECT_NEAR(X(moved), 5.f, 1e-4f) << "stopped where the owner went";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
}

// A refusal is logged, not thrown, and leaves the tween as it was. The started tween keeps running
// alone and reaches 10 within the 1.25 seconds run in total, while the inner tween stays with the
// first sequence that took it.
TEST(Sequence, RefusesWhatCannotGoIn) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    LogCapture log;
    auto started = TweenLocalMoveX(o, 10.f, kLinear);
    clock.Run(0.25);
    auto seq = Sequence(o);
    seq.Append(started);
    EXPECT_TRUE(log.Contains("a tween that has started cannot join a sequence"));
    EXPECT_FALSE(started.IsInSequence());

    auto inner = TweenLocalMoveY(o, 1.f, kLinear);
    auto other = Sequence(o);
    seq.Append(inner);
    other.Append(inner);
    EXPECT_TRUE(log.Contains("a tween can be in one sequence only"));
    EXPECT_TRUE(inner.IsInSequence());
    EXPECT_FALSE(inner.Kill()) << "a child is controlled through its sequence";
    EXPECT_FALSE(inner.Pause());

    float dummy = 0;
    auto plain = TweenFloat(
        o, [&] { return dummy; }, [&](const float& v) { dummy = v; }, 1.f);
    plain.Append(TweenLocalMoveY(o, 2.f));
    EXPECT_TRUE(log.Contains("only a sequence takes other tweens"));
    clock.Run(1.0);
    EXPECT_NEAR(X(o), 10.f, 1e-4f) << "the refused tween ran on its own";
}

// ---- the completion stream ----

TEST(TweenStream, NotifiesAtOnceAndAgainAfterDelayPlusAllLoops) {
    struct StreamCase {
        const char* name;
        TweenDef def;
        // Delay plus loops times duration, in seconds after subscribing: 0.3 + 1 = 1.3 and 3 ×
        // 0.25 = 0.75.
        double end;
    } cases[] = {
        {"0.3 s delay and 1 s", {.duration = 1.f, .delay = 0.3f}, 1.3},
        {"three loops of 0.25 s", {.duration = 0.25f, .loops = 3}, 0.75},
    };
    for (const auto& c : cases) {
        VirtualClock clock;
        auto& o = clock.Root("O");
        auto tween = TweenLocalMoveX(o, 1.f, c.def);
        // Making the stream holds the tween back. The half second run before subscribing must not
        // move x or use up the delay, so times are measured from the subscription.
        auto stream = AsObservable(tween);
        clock.Run(0.5);
        EXPECT_EQ(X(o), 0.f) << c.name << ": paused until subscribed";
        const double subscribedAt = clock.Now();
        std::vector<double> notices;
        bool completed = false;
        stream.Subscribe([&](rx::Unit) { notices.push_back(clock.Now() - subscribedAt); }, nullptr,
                         [&] { completed = true; });
        clock.Run(c.end + 0.5);
        ASSERT_EQ(notices.size(), 2u) << c.name;
        EXPECT_EQ(notices[0], 0.0) << c.name;
        // The second notice comes on the first frame at or after the end. An end of 1.3 lies
        // between two steps and is met at 1.3125, so the check allows less than one step of
        // lateness.
        EXPECT_GE(notices[1], c.end - 1e-9) << c.name;
        EXPECT_LT(notices[1], c.end + motion_test::kStep) << c.name;
        EXPECT_TRUE(completed) << c.name;
        EXPECT_FLOAT_EQ(X(o), 1.f) << c.name << ": the last value is set before the notice";
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST(TweenStream, LeavingEarlyKillsTheTween) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    auto tween = TweenLocalMoveX(o, 10.f, kLinear);
    auto sub = AsObservable(tween).Subscribe();
    clock.Run(0.5);
    sub.Dispose();
    EXPECT_FALSE(tween.IsActive());
    const float x = X(o);
    clock.Run(1.0);
    EXPECT_FLOAT_EQ(X(o), x);
}

TEST(TweenStream, ATweenKilledElsewhereEndsTheStreamWithoutTheSecondNotice) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    auto tween = TweenLocalMoveX(o, 10.f, kLinear);
    int notices = 0;
    bool completed = false;
    // The first notice arrives while subscribing. The kill then ends the stream through the
    // completion callback alone, so the count stays at 1.
    AsObservable(tween).Subscribe([&](rx::Unit) { ++notices; }, nullptr, [&] { completed = true; });
    clock.Run(0.5);
    KillTweensOf(o);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(completed) << "a waiter is never left hanging";
}

TEST(TweenStream, ASequenceIsATweenToo) {
    VirtualClock clock;
    auto& o = clock.Root("O");
    auto seq = Sequence(o);
    seq.Append(TweenLocalMoveX(o, 2.f, {.duration = 0.25f})).AppendInterval(0.5f);
    std::vector<double> notices;
    // The expected list has a single entry, so the notice given at subscription does not come
    // through WhenAll. It falls at 0.25 + 0.5 = 0.75, which shows that a trailing interval counts
    // towards the sequence's length.
    rx::WhenAll({AsObservable(seq)}).Subscribe([&](rx::Unit) { notices.push_back(clock.Now()); });
    clock.Run(1.0);
    EXPECT_EQ(notices, std::vector<double>{0.75});
    EXPECT_FLOAT_EQ(X(o), 2.f);
}

}  // namespace
