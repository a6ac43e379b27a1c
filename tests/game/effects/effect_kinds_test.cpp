/*
 * Plays the find, wrong-tap, talk, tip and particle effects of the real content on a stepped clock
 * and checks them at chosen moments. A test fetches a kind from EffecterManager, calls Show, lets
 * time pass with Run and reads scale, alpha, ring progress or pool state straight from the cell in
 * use. Times are sums of sixteenths of a second, so a 0.2 s wait is seen to end at 0.25 s, the
 * first step past it. Finished cells rest in a pool, which lets tests go on using pointers to
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/effects/effect_data.h"
#include "game/effects/find_item_effect.h"
#include "game/effects/particle_effect.h"
#include "game/effects/talk_effect.h"
#include "game/effects/tip_item_effect.h"
#include "game/effects/wrong_effect.h"
#include "tests/game/effects/effects_game.h"
#include "tests/game/effects/effects_world.h"

using namespace game;
using effects_test::EffectsGame;
using effects_test::Listen;
using engine::GameObject;
using engine::Vec3;

namespace {

// Gives -1 when the renderer has no material, a value no test expects, so the comparison fails
// instead of the program crashing.
float Progress(const engine::Ref<engine::SpriteRenderer>& r) {
    return r->SharedMaterial() ? r->SharedMaterial()->GetFloat("_Progress") : -1.f;
}
float Alpha(const engine::Ref<engine::SpriteRenderer>& r) {
    return r->GetColor().a;
}

class Kinds : public ::testing::Test {
  protected:
    EffectsGame game;
    GameObject& Clue(const char* name, Vec3 at) {
        GameObject& o = game.level->AddChild(name);
        o.SetWorldPosition(at);
        return o;
    }
};

// Show completes after 0.5 s while its ring stays, and Stop completes at the 0.2 s mark while the
// ring still fades. Neither completion means the cell is back in its pool, so the two are checked
// apart.
TEST_F(Kinds, AFoundClueGetsARingThatStaysUntilTheKindStops) {
    auto* find = EffecterManager::GetEffect<FindItemEffect>();
    ASSERT_NE(find, nullptr);
    GameObject& clue = Clue("Knife", {2, -1, 0});
    const double start = game.Now();
    auto shown = Listen(find->Show({0.5f, 3.f, 1.f}, clue));
    ASSERT_EQ(find->effects.size(), 1u);
    // Taken before Stop, which empties the list at once. The cell lives on for the fade and then
    // in the pool, so the reference stays good.
    FindItemEffectSubCell& cell = *find->effects[0].Get();
    EXPECT_EQ(cell.gameObject().Parent(), &clue);
    EXPECT_EQ(cell.gameObject().WorldPosition(), (Vec3{2, -1, 0}));
    EXPECT_EQ(cell.gameObject().LocalScale(), (Vec3{1, 3, 1})) << "never smaller than the ring itself";
    EXPECT_FLOAT_EQ(Alpha(cell.circleImg), 1.f);
    EXPECT_EQ(game.EffectSounds(), std::vector<std::string>{"sounds/right_tap.ogg"});

    game.Run(0.125);
    // 0.125 / 0.2 = 0.625: the ring fills at an even rate.
    EXPECT_NEAR(Progress(cell.circleImg), 0.625f, 1e-4) << "the ring draws itself in 0.2 s";
    game.Run(0.125);
    EXPECT_FLOAT_EQ(Progress(cell.circleImg), 1.f);
    game.Run(0.25);
    EXPECT_TRUE(shown->done);
    EXPECT_DOUBLE_EQ(shown->at - start, 0.5);
    game.Run(2);
    EXPECT_TRUE(cell.gameObject().ActiveSelf()) << "found circles stay on screen";

    const double stopAt = game.Now();
    auto stopped = Listen(find->Stop());
    EXPECT_TRUE(find->effects.empty());
    game.Run(0.1875);
    EXPECT_FALSE(stopped->done);
    EXPECT_GT(Alpha(cell.circleImg), 0.f);
    game.Run(0.0625);
    EXPECT_TRUE(stopped->done);
    EXPECT_DOUBLE_EQ(stopped->at - stopAt, 0.25) << "0.2 s, on the frame that reaches it";
    EXPECT_FALSE(cell.Pooled()) << "still fading";
    // This ends 0.375 s after Stop, one step beyond 0.3125 s, the first step to reach 0.3 s.
    game.Run(0.125);
    EXPECT_TRUE(cell.Pooled()) << "back once the 0.3 s fade is over";
    EXPECT_EQ(game.Resting<FindItemEffectSubCell>(), 1);
}

// With nothing to fade, Stop must still give its value and complete, or a caller waiting on it
// would hang. No frame runs here, so both happen inside the calls. A count of 0 also shows that
// the pool exists, as Resting gives -1 without one.
TEST_F(Kinds, StoppingWithNoRingsCompletesAtOnceAndChangesNothing) {
    auto* find = EffecterManager::GetEffect<FindItemEffect>();
    auto heard = Listen(find->Stop());
    EXPECT_TRUE(heard->done) << "already complete, never a stream that does not end";
    EXPECT_EQ(heard->values, 1);
    EXPECT_EQ(game.Resting<FindItemEffectSubCell>(), 0);
}

TEST_F(Kinds, AWrongTapDrawsARingThenACrossAndGoesBackAfterTwoSeconds) {
    auto* wrong = EffecterManager::GetEffect<WrongEffect>();
    ASSERT_NE(wrong, nullptr);
    GameObject& catcher = Clue("WrongClick", {0, 0, 0});
    const double start = game.Now();
    auto done = Listen(wrong->Show(&catcher, {1.5f, 0.5f, 0.f}, 1.f, false));
    auto* cell = catcher.GetComponentInChildren<WrongEffectSubCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject().WorldPosition(), (Vec3{1.5f, 0.5f, 0.f}));
    EXPECT_EQ(game.EffectSounds(), std::vector<std::string>{"sounds/wrong_tap.ogg"});
    ASSERT_EQ(game.vibrator.vibrations.size(), 1u);
    EXPECT_EQ(game.vibrator.vibrations[0], (std::pair<std::int32_t, std::int32_t>{300, 100}));

    // Times count from the tap. X2 fades in over 0.3 s from 1 s on: at 1.25 s it is 0.25 / 0.3 =
    // 0.8333 of the way, and out-quad makes that 1 - (1 - 0.8333)^2 = 0.97222. X1 starts at 1.3 s,
    // so it still reads 0 there and is full by 1.625 s.
    struct Moment {
        double at;
        float ring, x2, x1;
    } moments[] = {
        {0.5, 0.5f, 0.f, 0.f},       // the ring draws for a second
        {1.0, 1.f, 0.f, 0.f},        // then the second stroke fades in
        {1.25, 1.f, 0.97222f, 0.f},  // (out-quad) while the first stroke waits 0.3 s more
        {1.625, 1.f, 1.f, 1.f},
    };
    for (const auto& m : moments) {
        // Runs only what is left until the entry's time, so the table must stay in rising order
        // with gaps of whole steps.
        game.Run(m.at - (game.Now() - start));
        EXPECT_NEAR(Progress(cell->Circle), m.ring, 1e-4) << m.at;
        EXPECT_NEAR(Alpha(cell->X2), m.x2, 1e-4) << m.at;
        EXPECT_NEAR(Alpha(cell->X1), m.x1, 1e-4) << m.at;
    }
    EXPECT_FALSE(done->done);
    game.Run(2.0 - (game.Now() - start));
    EXPECT_TRUE(done->done);
    EXPECT_DOUBLE_EQ(done->at - start, 2.0);
    EXPECT_TRUE(cell->Pooled());
    EXPECT_FALSE(cell->Finish());
}

// Each round runs one step past the two seconds a cross lives, so its cell is back before the next
// tap. If the scale is drawn evenly, sixty taps with none under 0.85 have a chance of 0.875^60,
// about 0.0003.
TEST_F(Kinds, RandomWrongTapsVaryTheCrossBetweenFourAndSixFifths) {
    auto* wrong = EffecterManager::GetEffect<WrongEffect>();
    GameObject& catcher = Clue("WrongClick", {0, 0, 0});
    float low = 10.f, high = 0.f;
    for (int i = 0; i < 60; ++i) {
        wrong->Show(&catcher, {0, 0, 0}, 1.f, true);
        for (auto* cell : catcher.GetComponentsInChildren<WrongEffectSubCell>()) {
            low = std::min(low, cell->gameObject().LocalScale().x);
            high = std::max(high, cell->gameObject().LocalScale().x);
        }
        game.Run(2.0625);
    }
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.85f) << "the variation is used";
    EXPECT_GT(high, 1.15f);
    EXPECT_EQ(game.Resting<WrongEffectSubCell>(), 1) << "one cell served every tap";
}

TEST_F(Kinds, ATypedBubbleIsMirroredReadsNormallyAndFadesAfterItsLine) {
    auto* talk = EffecterManager::GetEffect<TalkEffect>();
    ASSERT_NE(talk, nullptr);
    const double start = game.Now();
    engine::tween::TweenHandle seq = talk->Show({1, 1, 0}, "刀上有血跡。", 2.f, true, true);
    ASSERT_TRUE(seq.IsActive());
    auto* cell = talk->gameObject().GetComponentInChildren<TalkEffectSubCell>();
    ASSERT_NE(cell, nullptr);
    // LossyScale includes the parents, so these are the scales as they appear on screen. The text
    // has to undo the bubble's mirroring: -1 times -1 is positive again.
    const Vec3 root = cell->rTransRoot->gameObject().LossyScale();
    const Vec3 text = cell->texInfo->gameObject().LossyScale();
    EXPECT_LT(root.x, 0.f) << "the bubble faces left";
    EXPECT_LT(root.y, 0.f) << "and down";
    EXPECT_GT(text.x, 0.f) << "its text is not mirrored";
    EXPECT_GT(text.y, 0.f);

    game.Run(0.5);
    EXPECT_EQ(cell->texInfo->GetText(), "刀上有") << "typed over a second";
    game.Run(0.5);
    EXPECT_EQ(cell->texInfo->GetText(), "刀上有血跡。");
    game.Run(2.0);
    EXPECT_FLOAT_EQ(cell->canvasGroup->Alpha(), 1.f) << "read for the line's duration";
    // Halfway through the 0.5 s fade, in-quart has moved 0.5^4 = 0.0625, so alpha is near 0.94. An
    // even fade would be at 0.5 and fail the second check.
    game.Run(0.25);
    EXPECT_LT(cell->canvasGroup->Alpha(), 1.f) << "fading from duration + 1";
    EXPECT_GT(cell->canvasGroup->Alpha(), 0.5f) << "in-quart: slowly at first";
    EXPECT_FALSE(cell->Pooled());
    game.Run(0.25);
    EXPECT_TRUE(cell->Pooled()) << "back in its pool at duration + 1.5";
    EXPECT_NEAR(game.Now() - start, 3.5, 1e-9);

    // Used again, facing the other way: opaque again and unmirrored.
    talk->Show({0, 0, 0}, "下一句", 1.f, false, false);
    // The resting cell was taken again, so the old pointer now shows the new bubble. It went to
    // rest faded and mirrored, and Show has to undo both.
    EXPECT_FALSE(cell->Pooled());
    EXPECT_FLOAT_EQ(cell->canvasGroup->Alpha(), 1.f);
    EXPECT_GT(cell->rTransRoot->gameObject().LossyScale().x, 0.f);
    EXPECT_GT(cell->texInfo->gameObject().LossyScale().x, 0.f);
}

TEST_F(Kinds, PopBubblesGrowToTheirFacingAndGoBackTogether) {
    auto* talk = EffecterManager::GetEffect<TalkEffect>();
    // A false right makes x negative and a true down makes y negative. z keeps the size only for
    // the bubble turned neither way; in the other three cases it ends at 0.
    struct PopCase {
        bool right, down;
        Vec3 scale;
    } cases[] = {
        {true, false, {1.5f, 1.5f, 1.5f}},
        {true, true, {1.5f, -1.5f, 0.f}},
        {false, false, {-1.5f, 1.5f, 0.f}},
        {false, true, {-1.5f, -1.5f, 0.f}},
    };
    std::vector<TalkPopEffectsubCell*> pops;
    for (const auto& c : cases) {
        const double start = game.Now();
        auto grown = Listen(talk->Show({0, 2, 0}, c.right, c.down, 1.5f));
        game.Run(0.3125);
        EXPECT_TRUE(grown->done);
        EXPECT_NEAR(grown->at - start, 0.3125, 1e-9) << "0.3 s, on the frame that reaches it";
        auto all = talk->gameObject().GetComponentsInChildren<TalkPopEffectsubCell>();
        pops.push_back(all.back());
        const Vec3 s = pops.back()->gameObject().LocalScale();
        EXPECT_NEAR(s.x, c.scale.x, 1e-4);
        EXPECT_NEAR(s.y, c.scale.y, 1e-4);
        EXPECT_NEAR(s.z, c.scale.z, 1e-4);
        EXPECT_TRUE(pops.back()->GetComponent<engine::anim::Animation>()->IsPlaying()) << "its own animation";
    }
    const double start = game.Now();
    // The first call claims the four bubbles before they have shrunk, so the second finds none and
    // cannot return them again.
    auto gone = Listen(talk->RePool());
    auto again = Listen(talk->RePool());  // asked twice: nothing is given back twice
    game.Run(0.3125);
    EXPECT_TRUE(gone->done);
    EXPECT_NEAR(gone->at - start, 0.3125, 1e-9);
    EXPECT_TRUE(again->done) << "none left to shrink: complete at once";
    for (auto* p : pops) EXPECT_TRUE(p->Pooled());
    EXPECT_EQ(game.Resting<TalkPopEffectsubCell>(), 4);
}

// The spark circles at radius 0.5, one turn in 2 s: top, right after 0.5 s, bottom after 1 s. The
// angle belongs to the spark and not to the clue, so a move changes the centre and the turn goes
// on.
TEST_F(Kinds, OneTipSparkCirclesTheClueClockwiseFromTheTop) {
    auto* tip = EffecterManager::GetEffect<TipItemEffect>();
    ASSERT_NE(tip, nullptr);
    GameObject& first = Clue("Hat", {1, 1, 0});
    tip->Show(first);
    TipItemEffectSubCell* spark = TipItemEffect::effect();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->particle->SortingOrder(), 999);
    EXPECT_EQ(spark->particle->SortingLayerName(), "Default");
    game.Frame();  // the first orbit step puts it at the top
    EXPECT_NEAR(spark->gameObject().WorldPosition().x, 1.f, 1e-4);
    EXPECT_NEAR(spark->gameObject().WorldPosition().y, 1.5f, 1e-4);
    game.Run(0.5);  // a quarter turn: to the right
    EXPECT_NEAR(spark->gameObject().WorldPosition().x, 1.5f, 1e-4);
    EXPECT_NEAR(spark->gameObject().WorldPosition().y, 1.f, 1e-4);

    GameObject& second = Clue("Key", {-2, 0, 0});
    tip->Show(second);
    EXPECT_EQ(TipItemEffect::effect(), spark) << "the same spark moves";
    EXPECT_EQ(spark->gameObject().Parent(), &second);
    EXPECT_TRUE(spark->IsOrbiting());
    game.Run(0.5);  // the orbit went on: half a turn in, at the bottom of the new clue
    EXPECT_NEAR(spark->gameObject().WorldPosition().x, -2.f, 1e-4);
    EXPECT_NEAR(spark->gameObject().WorldPosition().y, -0.5f, 1e-4);

    tip->Stop();
    EXPECT_TRUE(spark->Pooled());
    EXPECT_FALSE(spark->IsOrbiting());
    tip->Show(first);
    EXPECT_EQ(TipItemEffect::effect(), spark) << "taken from the pool again";
    EXPECT_TRUE(spark->IsOrbiting());
}

TEST_F(Kinds, AParticleRecordRunsOneEffectForItsTime) {
    auto* particles = EffecterManager::GetEffect<ParticleEffect>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->HasTemplate("ShiningTailEffect"));
    EXPECT_TRUE(particles->HasTemplate("StarEffect"));

    auto fresh = ParticleEffect::GenerateEffect("StarEffect", {3, 4, 0});
    EXPECT_EQ(fresh->layerName, "Default");
    EXPECT_EQ(fresh->sortingOrder, 0);
    // The lowest finite float stands until SetLoopTime is called. It must differ from 0, which
    // already asks for the system's own duration.
    EXPECT_EQ(fresh->loopDruation, -3.4028235e38f);
    EXPECT_FALSE(fresh->worldPositionStay);

    GameObject& flyer = Clue("EffecterFlyer", {0, 0, 0});
    auto tail = ParticleEffect::GenerateEffect("ShiningTailEffect", {});
    tail->SetParent(&flyer, false).SetLoopTime(2.75f).SetLayerOrder("Ui", 1).Show();
    tail->Show();  // already running: nothing more
    EXPECT_EQ(particles->RunningCount(), 1u);
    auto* cell = flyer.GetComponentInChildren<ParticleEffectSubCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->sortingGroup->SortingLayerName(), "Ui");
    EXPECT_EQ(cell->sortingGroup->SortingOrder(), 1);
    ASSERT_NE(cell->System(), nullptr);
    game.Run(0.5);
    EXPECT_TRUE(cell->System()->IsEmitting());
    EXPECT_GT(cell->System()->ParticleCount(), 0);

    auto other = ParticleEffect::GenerateEffect("ShiningTailEffect", {});
    other->Stop();  // a different record of the same name stops nothing
    EXPECT_TRUE(cell->System()->IsEmitting());
    // Stop ends the emission only; the record keeps its cell until the 2.75 s are over.
    tail->Stop();
    EXPECT_FALSE(cell->System()->IsEmitting());
    EXPECT_TRUE(particles->IsRunning(*tail)) << "it still ends at its own time";

    game.Run(2.25 - 0.0625);
    EXPECT_TRUE(particles->IsRunning(*tail));
    game.Run(0.0625);
    EXPECT_FALSE(particles->IsRunning(*tail)) << "2.75 s after it was shown";
    EXPECT_TRUE(cell->Pooled());
    // Cells of this class serve effects of different names, so the copy is dropped and the next
    // effect brings its own.
    EXPECT_FALSE(cell->particle) << "its particle copy is gone";

    // A loop time of 0 means the system's own duration (the star burst's 1.2 s).
    auto star = ParticleEffect::GenerateEffect("StarEffect", {1, 1, 0});
    star->SetLoopTime(0).Show();
    game.Run(1.1875);
    EXPECT_TRUE(particles->IsRunning(*star));
    game.Run(0.0625);
    EXPECT_FALSE(particles->IsRunning(*star));
}

// The resting count of 1, where an untouched pool would have 0, shows that Show took out a cell,
// found no template and returned the cell within the same call.
TEST_F(Kinds, UnknownParticleNamesShowNothing) {
    auto* particles = EffecterManager::GetEffect<ParticleEffect>();
    engine::LogCapture log;
    auto nothing = ParticleEffect::GenerateEffect("NoSuchEffect", {});
    nothing->Show();
    EXPECT_FALSE(particles->IsRunning(*nothing));
    EXPECT_EQ(game.Resting<ParticleEffectSubCell>(), 1) << "the cell went straight back";
    EXPECT_FALSE(log.Contains("NoSuchEffect")) << "and nothing is said";
}

// The cell is a child of the flyer and dies with it instead of going back. If the record still
// counted as running, the second Show would do nothing.
TEST_F(Kinds, ARecordWhoseCellDiedWithItsCarrierCanRunAgain) {
    auto* particles = EffecterManager::GetEffect<ParticleEffect>();
    GameObject& flyer = Clue("EffecterFlyer", {0, 0, 0});
    auto tail = ParticleEffect::GenerateEffect("ShiningTailEffect", {});
    tail->SetParent(&flyer, false).SetLoopTime(2.75f).Show();
    engine::Destroy(&flyer);
    game.Frame();
    EXPECT_FALSE(particles->IsRunning(*tail));
    GameObject& next = Clue("NextFlyer", {0, 0, 0});
    tail->SetParent(&next, false).Show();
    EXPECT_TRUE(particles->IsRunning(*tail));
}

}  // namespace
