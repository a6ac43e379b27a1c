/*
 * Checks that a vibration request reaches the host plugin when the setting is on, and that a
 * missing or broken plugin leads to a log line and not to an exception. Each table row builds its
 * own data pack, sound world and fake plugin, makes one DoVibration call, then compares the fake's
 * two call lists and the captured log with the row. A second test follows the single controller
 * from creation to destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/native_bridge.h"
#include "game/audio/vibration_controller.h"
#include "tests/game/audio/fake_vibrator.h"
#include "tests/game/audio/sound_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using sound_test::FakePlugin;
using sound_test::Plugin;
using sound_test::SoundWorld;

namespace {

struct VibrationCase {
    const char* name;
    bool switchOn;
    Plugin plugin;
    // The fake notes the caller before it throws or returns, so a failed GetInstance still counts
    // as 1. A vibration is noted only after the possible throw, so a failing vibrator counts as 0.
    int platformCalls;  // GetInstance calls
    int vibrations;
    const char* logged;  // nullptr: nothing logged
};

TEST(VibrationController, VibratesThroughThePluginOnlyWhenSwitchedOnAndNeverFailsTheCaller) {
    const VibrationCase cases[] = {
        {"switch on: one vibration", true, Plugin::Working, 1, 1, nullptr},
        {"switch off: no platform call at all", false, Plugin::Working, 0, 0, nullptr},
        {"no plugin on this device", true, Plugin::Missing, 0, 0, "no native class"},
        {"the plugin cannot hand out its instance", true, Plugin::FailsToHandOut, 1, 0, "not linked"},
        {"the plugin hands out something else", true, Plugin::HandsOutNothing, 1, 0, "unexpected type"},
        {"the vibrator fails", true, Plugin::FailsToVibrate, 1, 0, "no vibrator"},
    };
    for (const auto& c : cases) {
        test_support::TempPack data;
        SoundWorld w(data.Root(), {.vibration = c.switchOn}, /*startSounds=*/false);
        FakePlugin plugin;
        plugin.Install(c.plugin);
        // Capturing starts before Ensure, so messages from creating the controller are caught as
        // well as those from the vibration.
        engine::LogCapture log;
        VibrationController& controller = VibrationController::Ensure();
        EXPECT_NO_THROW(controller.DoVibration(300, 100)) << c.name;
        EXPECT_EQ(static_cast<int>(plugin.callers.size()), c.platformCalls) << c.name;
        EXPECT_EQ(static_cast<int>(plugin.vibrations.size()), c.vibrations) << c.name;
        if (c.vibrations > 0) {
            EXPECT_EQ(plugin.vibrations[0], (std::pair<std::int32_t, std::int32_t>{300, 100})) << c.name;
            EXPECT_EQ(plugin.callers[0], "VibrationController") << c.name << ": the controller's object name";
            EXPECT_NE(controller.pluginObject(), nullptr) << c.name;
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.All();
        } else {
            EXPECT_FALSE(log.Contains("VibrationController")) << c.name << ": " << log.All();
        }
    }
}

TEST(VibrationController, OneControllerPerRuntime) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {}, false);
    EXPECT_EQ(VibrationController::Instance(), nullptr);
    VibrationController& a = VibrationController::Ensure();
    EXPECT_EQ(&VibrationController::Ensure(), &a);
    EXPECT_EQ(VibrationController::Instance(), &a);
    // Destroy is given one frame to take effect before the instance must read as null.
    engine::Destroy(a.Owner());
    w.Frame();
    EXPECT_EQ(VibrationController::Instance(), nullptr);
}

}  // namespace
