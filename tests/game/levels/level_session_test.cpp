// The level session's entry after the entry offer's video, over the real pack.
#include "game/levels/level_session.h"

#include <gtest/gtest.h>

#include "game/assets/scene_management_system.h"
#include "tests/game/levels/level_world.h"

using namespace game;
using level_test::LevelWorld;
using Kest = GameEnum::KestType;

namespace {

// What the video is taken for: the level the selection prepared, or the level after
// the one just played; the energy left is the price, and stays when nothing is entered.
struct VideoEntryCase {
    const char* name;
    bool prepareFirst;   // the selection prepared KestE 1 (else KestE 1 is played first)
    bool unlockSecond;   // KestE 2 is unlocked
    bool lockInstances;  // the scene system refuses the entry
    LevelStartResult::Kind kind;
    const char* entered;  // the level entered, or ""
};
const VideoEntryCase kVideoEntries[] = {
    {"the prepared level", true, false, false, LevelStartResult::Kind::Entered, "KestE 1"},
    {"the level after the current one", false, true, false, LevelStartResult::Kind::Entered, "KestE 2"},
    {"the next level is still locked", false, false, false, LevelStartResult::Kind::Locked, ""},
    {"the scene system refuses", true, false, true, LevelStartResult::Kind::Refused, ""},
};

}  // namespace

TEST(LevelSession, AnEntryVideoEntersThePreparedOrNextLevelForTheEnergyLeft) {
    for (const auto& c : kVideoEntries) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        ASSERT_TRUE(world.Ready()) << world.BootError();
        auto first = world.Level(Kest::KestE, 1);
        auto second = world.Level(Kest::KestE, 2);
        if (c.prepareFirst) {
            SceneManagementSystem::preEnterScene(first);
        } else {
            ASSERT_TRUE(world.Enter(Kest::KestE, 1).Entered());
        }
        if (c.unlockSecond) second->LevelUnlock();
        auto& player = world.Player();
        player.AddEnerge(12 - player.EnergeCount());
        if (c.lockInstances) SceneManagementSystem::AddInstantiateLock(7);
        const LevelStartResult result = LevelSession::Current().EnterAfterEntryVideo();
        SceneManagementSystem::RemoveInstantiateLock(7);
        EXPECT_EQ(result.kind, c.kind) << Name(result.kind) << " " << result.reason;
        const bool entered = *c.entered != '\0';
        EXPECT_EQ(player.EnergeCount(), entered ? 0 : 12);
        EXPECT_EQ(result.charged, entered ? 12 : 0);
        if (entered) {
            EXPECT_EQ(SceneManagementSystem::CurrentScene(), c.prepareFirst ? first : second);
        } else {
            EXPECT_FALSE(result.reason.empty()) << "a refusal says why";
        }
    }
}

TEST(LevelSession, AnEntryVideoWithNoLevelAroundEntersNothing) {
    LevelWorld world;
    ASSERT_TRUE(world.Ready()) << world.BootError();
    const int energy = world.Player().EnergeCount();
    const LevelStartResult result = LevelSession::Current().EnterAfterEntryVideo();
    EXPECT_EQ(result.kind, LevelStartResult::Kind::Refused);
    EXPECT_EQ(world.Player().EnergeCount(), energy);
}
