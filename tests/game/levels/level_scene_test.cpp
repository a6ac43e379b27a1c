// The level's scene objects: the drifting map, the talk anchors in line order, the mask
// over the screen, pictures shown only inside it, and the catcher behind everything.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_mask.h"
#include "game/levels/level_talk_event.h"
#include "game/levels/sprite_mask_script.h"
#include "game/levels/wrong_click.h"
#include "tests/game/levels/level_world.h"

using namespace game;
using level_test::LevelWorld;
using Kest = GameEnum::KestType;

namespace {

TEST(LevelScene, TheDriftCurveStartsAboveTheCentreAndStaysNearIt) {
    const auto start = LevelPrefabAsset::GetShakePosi({0, 0, 0}, 0.5f, 0.3f, 0.1f, 0.f);
    EXPECT_NEAR(start.x, 0.f, 1e-6f);
    EXPECT_NEAR(start.y, 0.47f, 1e-5f);
    float farthest = 0.f;
    for (int i = 0; i < 27 * 360; ++i) {
        const auto p = LevelPrefabAsset::GetShakePosi({0, 0, 0}, 0.5f, 0.3f, 0.1f,
                                                      static_cast<float>(i) * engine::kDeg2Rad);
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y)});
    }
    EXPECT_LE(farthest, 0.4701f);
    EXPECT_GT(farthest, 0.46f);
}

TEST(LevelScene, AShakingLevelsMapDriftsAndAStillOneRests) {
    for (bool shake : {false, true}) {
        SCOPED_TRACE(shake ? "isShake" : "still");
        LevelWorld world;
        ASSERT_TRUE(world.Ready()) << world.BootError();
        world.Level(Kest::KestE, 1)->isShake = shake;
        ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
        const auto first = world.Map()->WorldPosition();
        world.Seconds(2.0);
        const auto later = world.Map()->WorldPosition();
        EXPECT_EQ(world.Map()->GetComponent<LevelPrefabAsset>()->IsShaking(), shake);
        if (shake)
            EXPECT_GT(std::fabs(later.x - first.x) + std::fabs(later.y - first.y), 0.01f);
        else
            EXPECT_EQ(later, (engine::Vec3{0.f, 0.f, 0.f}));
    }
}

TEST(LevelScene, TheMapsObjectsAreSetUpWhenItAppears) {
    LevelWorld world(1080 / 2, 1920 / 2);
    ASSERT_TRUE(world.Ready()) << world.BootError();
    ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
    auto* root = LevelPrefabAsset::Instance();
    // Talk anchors in opening-line order, one per line, with the text of its line.
    auto level = world.Level(Kest::KestE, 1);
    ASSERT_EQ(root->talkEvents.size(), level->gameStartTalks.size());
    for (size_t i = 0; i < root->talkEvents.size(); ++i)
        EXPECT_EQ(root->talkEvents[i]->talkStep, static_cast<int>(i));
    root->talkEvents[1]->TalkStep().Subscribe();
    EXPECT_EQ(root->talkEvents[1]->talkInfo, level->gameStartTalkStrings[1].talkContent);
    // Every picture shows only inside the mask, which covers the screen: 310 x W / H.
    for (auto* r : world.Map()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        if (r->GetSprite()) {
            EXPECT_EQ(r->MaskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
        }
    }
    auto* mask = world.Map()->Find("SpriteMask");
    EXPECT_NEAR(mask->LocalScale().x, 174.375f, 1e-3f);
    EXPECT_TRUE(mask->ActiveSelf());
    // A level with its own mask overlay switches the sprite mask off when it is announced.
    level->isMask = true;
    engine::rx::MessageBroker::Default().Publish(level);
    EXPECT_FALSE(mask->ActiveSelf());
    level->isMask = false;
    // The catcher lies behind every clue point, over the whole map.
    auto* catcher = world.Map()->Find("WrongClick");
    const auto box = catcher->GetComponent<engine::BoxCollider2D>()->WorldBounds();
    EXPECT_NEAR(box.width, WrongClick::kCatcherSize, 1e-4f);
    EXPECT_NEAR(box.height, WrongClick::kCatcherSize, 1e-4f);
    for (auto* s : SingleLevelController::Instance().steps())
        EXPECT_GT(s->GetComponent<engine::SpriteRenderer>()->SortingOrder(),
                  catcher->GetComponent<WrongClick>()->m_sort);
}

}  // namespace
