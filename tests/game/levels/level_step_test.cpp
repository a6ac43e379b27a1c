// Clue points, the wrong-tap catcher and puzzle pieces in the first level of the real
// pack, tapped through SDL's own mouse events.
#include <gtest/gtest.h>

#include "engine/rx/message_broker.h"
#include "game/effects/effecter_manager.h"
#include "game/levels/level_root_controller.h"
#include "game/levels/puzzle_controller.h"
#include "game/levels/wrong_click.h"
#include "game/startup/message_faces.h"
#include "tests/game/levels/level_world.h"

using namespace game;
using level_test::LevelWorld;
using Kest = GameEnum::KestType;

namespace {

class FirstLevel : public ::testing::Test {
  protected:
    LevelWorld world;
    std::vector<std::string> clicked;  // names of the points whose ClickStep was published
    engine::rx::Disposable listen;

    void SetUp() override {
        ASSERT_TRUE(world.Ready()) << world.BootError();
        ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
        ASSERT_TRUE(GlobalGameValue::canClick);
        listen = engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe(
            [this](const EventMessage& m) {
                if (auto click = StepClick::Read(m); click && click->point)
                    clicked.push_back(click->point->Name());
            });
    }
    void TearDown() override { listen.Dispose(); }
    // A find plays out: its effect, then the interface's marker, until taps are open again.
    void Settle() {
        world.Seconds(1.0);
        world.RunUntil([] { return GlobalGameValue::canClick; }, 600);
    }
};

// Stage 0 of KestE 1: crowbar, hammer; stage 1: footprints_a, footprints_b, handprint.
struct TapCase {
    const char* name;
    const char* before;  // tapped (and let play out) first, or ""
    bool closeTaps;      // canClick false before the tap
    const char* tapped;
    bool found;      // the tapped point is found afterwards
    int clickSteps;  // ClickStep messages of the tapped point
};
const TapCase kTapCases[] = {
    {"a point of the current stage is found", "", false, "crowbar", true, 1},
    {"a point of a later stage cannot be tapped", "", false, "handprint", false, 0},
    {"a found point is not found twice", "crowbar", false, "crowbar", true, 1},
    {"taps closed: nothing happens", "", true, "hammer", false, 0},
};

TEST(CluePoints, TapsOnPointsOfTheCurrentAndLaterStagesFoundPointsAndClosedTaps) {
    for (const auto& c : kTapCases) {
        SCOPED_TRACE(c.name);
        LevelWorld fresh;  // every row starts from a fresh game
        ASSERT_TRUE(fresh.Ready());
        ASSERT_TRUE(fresh.Enter(Kest::KestE, 1).Entered());
        std::vector<std::string> seen;
        auto sub = engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe(
            [&](const EventMessage& m) {
                if (auto click = StepClick::Read(m); click && click->point)
                    seen.push_back(click->point->Name());
            });
        if (*c.before) {
            fresh.TapPoint(c.before);
            fresh.Seconds(1.0);
        }
        if (c.closeTaps) GlobalGameValue::canClick = false;
        fresh.TapPoint(c.tapped);
        fresh.Seconds(1.0);
        auto* point = fresh.Point(c.tapped);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Passed(), c.found);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(c.tapped)), c.clickSteps);
        sub.Dispose();
    }
}

TEST_F(FirstLevel, FindingEveryPointOfAStageStartsTheNextStageTogether) {
    auto level = world.Level(Kest::KestE, 1);
    std::vector<std::string> announced;
    auto sub = engine::rx::MessageBroker::Default().Receive<engine::Ref<LevelStep>>().Subscribe(
        [&](const engine::Ref<LevelStep>& s) {
            if (s) announced.push_back(s->gameObject().Name());
        });
    EXPECT_FALSE(world.Point("footprints_a")->_collider->Enabled());
    EXPECT_EQ(SingleLevelController::Instance().tipindex(), 0);
    world.TapPoint("crowbar");
    Settle();
    EXPECT_EQ(SingleLevelController::Instance().tipindex(), 1) << "the first point not found";
    EXPECT_EQ(level->Progress(), 0) << "one point of two found";
    EXPECT_TRUE(world.Point("hammer")->_collider->Enabled()) << "the other point stays tappable";
    world.TapPoint("hammer");
    Settle();
    EXPECT_EQ(level->Progress(), 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"footprints_a", "footprints_b", "handprint"}));
    EXPECT_TRUE(world.Point("footprints_a")->_collider->Enabled());
    EXPECT_FALSE(world.Point("crowbar")->_collider->Enabled()) << "a found point stays off";
    EXPECT_EQ(SingleLevelController::Instance().getCurrentStepIndex(1), 0);
    sub.Dispose();
}

TEST_F(FirstLevel, OfTwoOverlappingPointsOnlyTheFrontOneIsFound) {
    // Put the hammer right on the crowbar, drawn in front of it.
    auto* crowbar = world.Point("crowbar");
    auto* hammer = world.Point("hammer");
    hammer->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(
        crowbar->GetComponent<engine::SpriteRenderer>()->SortingOrder() + 1);
    hammer->gameObject().SetWorldPosition(crowbar->gameObject().WorldPosition());
    world.TapWorld(crowbar->_collider->WorldCenter());
    Settle();
    EXPECT_EQ(clicked, std::vector<std::string>{"hammer"});
    EXPECT_TRUE(hammer->Passed());
    EXPECT_FALSE(crowbar->Passed());
}

TEST_F(FirstLevel, ATagPointWithoutAPictureIsFoundWithTheEffectAtScaleOne) {
    // Stage 1 is a tag stage; take away the handprint's picture as a tag point may have none.
    auto level = world.Level(Kest::KestE, 1);
    world.TapPoint("crowbar");
    Settle();
    world.TapPoint("hammer");
    Settle();
    ASSERT_EQ(level->Progress(), 1);
    auto* handprint = world.Point("handprint");
    ASSERT_FALSE(handprint->isImagePoint);
    const engine::Vec2 at = handprint->_collider->WorldCenter();
    engine::Destroy(handprint->GetComponent<engine::SpriteRenderer>());
    world.Frames(1);
    handprint->Initialize();  // looks its picture up again, as a point that never had one
    handprint->_collider->SetEnabled(true);
    EXPECT_EQ(handprint->EffectScale(), (engine::Vec3{1.f, 1.f, 1.f}));
    world.TapWorld(at);
    Settle();
    EXPECT_TRUE(handprint->Passed());
    for (const char* p : {"footprints_a", "footprints_b"}) {
        world.TapPoint(p);
        Settle();
    }
    EXPECT_EQ(level->Progress(), 2) << "the stage finished";
}

TEST_F(FirstLevel, AWrongTapPlaysItsEffectVibratesAndHoldsTapsUntilItEnds) {
    auto& counts = LevelRequestCounts::Current();
    ASSERT_NE(EffecterManager::Instance(), nullptr) << "the level scene brings its effects";
    // An empty spot of the floor, away from every clue point.
    world.TapWorld({-4.4f, 3.9f});
    EXPECT_EQ(counts.wrongEffects, 1);
    world.Frames(1);
    ASSERT_EQ(world.vibrator->Count(), 1);
    EXPECT_EQ(world.vibrator->Requests()[0].milliseconds, 300);
    EXPECT_EQ(world.vibrator->Requests()[0].amplitude, 100);
    EXPECT_FALSE(GlobalGameValue::canClick);
    auto* catcher = world.Map()->Find("WrongClick")->GetComponent<WrongClick>();
    EXPECT_EQ(catcher->GetComponent<engine::SpriteRenderer>()->SortingOrder(),
              WrongClick::kEffectSortingOrder);
    // A burst of taps while the effect plays changes nothing, on clue points or not.
    for (int i = 0; i < 5; ++i) world.TapWorld({-4.4f + 0.2f * static_cast<float>(i), 3.9f});
    world.TapPoint("crowbar");
    world.Seconds(1.0);
    EXPECT_EQ(counts.wrongEffects, 1);
    EXPECT_EQ(world.vibrator->Count(), 1);
    EXPECT_FALSE(world.Point("crowbar")->Passed());
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(GlobalGameValue::canClick);
    // The effect lasts two seconds; then taps are open again.
    ASSERT_TRUE(world.RunUntil([] { return GlobalGameValue::canClick; }, 90));
    EXPECT_EQ(catcher->GetComponent<engine::SpriteRenderer>()->SortingOrder(), catcher->m_sort);
    world.TapPoint("crowbar");
    Settle();
    EXPECT_TRUE(world.Point("crowbar")->Passed()) << "taps work again";
}

TEST_F(FirstLevel, APanThatStartsOnACluePointIsAPanNotATap) {
    auto* crowbar = world.Point("crowbar");
    // Zoom in first so that the map can move.
    world.Game().Frames(1);
    auto* camera = CameraController::Instance();
    camera->SetCameraOrthSize(camera->minCamSize * 1.5f);
    const auto before = camera->Position();
    const engine::Vec2 from = LevelWorld::ScreenOf(crowbar->_collider->WorldCenter());
    world.DragPixels(from, from + engine::Vec2{-60.f, 0.f}, 6);
    world.Seconds(1.0);
    EXPECT_FALSE(crowbar->Passed());
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(LevelRequestCounts::Current().wrongEffects, 0);
    EXPECT_GT(camera->Position().x, before.x) << "dragging left moves the view right";
}

TEST_F(FirstLevel, APuzzlePieceIsTakenOncePerPlayer) {
    auto level = world.Level(Kest::KestE, 1);
    auto* root = LevelRootController::Instance();
    ASSERT_TRUE(root->HasPuzzle());
    auto* piece = root->puzzleControllers.front();
    const std::string key = piece->key;
    const int stock = world.Player().PuzzleCount();
    std::vector<std::int32_t> countsAtMessage;
    auto sub =
        engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage& m) {
            if (m.messageType == EventMessageType::ClickPinTu) countsAtMessage.push_back(level->Pluzz());
        });
    world.TapWorld(piece->GetComponent<engine::Collider2D>()->WorldCenter());
    EXPECT_EQ(countsAtMessage, std::vector<std::int32_t>{0})
        << "the message comes before the level counts the piece";
    EXPECT_EQ(level->Pluzz(), 1);
    EXPECT_EQ(world.Player().PuzzleCount(), stock + 1);
    EXPECT_FALSE(root->HasPuzzle());
    EXPECT_FALSE(piece->gameObject().ActiveSelf());
    sub.Dispose();
    // A later visit offers it no more.
    world.Seconds(1.0);
    level->ExitLevel();
    world.Seconds(2.0);
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    EXPECT_FALSE(LevelRootController::Instance()->HasPuzzle());
    EXPECT_EQ(level->Pluzz(), 1);
}

}  // namespace
