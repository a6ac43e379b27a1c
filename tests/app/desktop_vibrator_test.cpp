/*
 * Drives vibration requests over the native bridge and checks what the host side records. The
 * first test asks through the game's controller; the second calls the bridge directly, so that it
 * can pass arguments of its own choosing. Both register the vibrator before the first call, and
 * both compare its own count with the "vibration" section of the state report.
 */
#include <gtest/gtest.h>

#include "app/desktop_vibrator.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/state_report.h"
#include "game/audio/vibration_controller.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/audio/sound_world.h"
#include "tests/support/temp_pack.h"

namespace {

TEST(DesktopVibrator, CountsAndReportsEachRequestTheGameMakes) {
    test_support::TempPack data;
    sound_test::SoundWorld w(data.Root(), {}, /*startSounds=*/false);
    auto vibrator =
        app::DesktopVibrator::Register(engine::NativeBridge::Current(), engine::StateReport::Current());
    auto& controller = game::VibrationController::Ensure();
    controller.DoVibration(300, 100);
    controller.DoVibration(50, 255);
    game::StatsManager::openVibrate().SetValue(false, true);
    controller.DoVibration(300, 100);  // switched off: the host is not asked

    // This is an ASSERT because the next lines index the first request. Three calls were made, but
    // the setting went off before the third, so the count stays at 2 and "last" still holds the 50
    // ms request.
    ASSERT_EQ(vibrator->Count(), 2);
    EXPECT_EQ(vibrator->Requests()[0].milliseconds, 300);
    EXPECT_EQ(vibrator->Requests()[0].amplitude, 100);
    auto section = engine::StateReport::Current().Collect()["vibration"];
    EXPECT_EQ(section["requests"], 2);
    EXPECT_EQ(section["last"]["milliseconds"], 50);
    EXPECT_EQ(section["last"]["amplitude"], 255);
}

TEST(DesktopVibrator, RefusesBadRequests) {
    test_support::TempPack data;
    sound_test::SoundWorld w(data.Root(), {}, false);
    auto vibrator =
        app::DesktopVibrator::Register(engine::NativeBridge::Current(), engine::StateReport::Current());
    auto& bridge = engine::NativeBridge::Current();
    const char* cls = game::VibrationController::className;
    EXPECT_THROW(bridge.CallStatic(cls, "GetInstance"), engine::NativeError) << "needs the caller's name";
    auto instance = engine::NativeBridge::As<std::shared_ptr<engine::NativeObject>>(
        bridge.CallStatic(cls, "GetInstance", {std::string("Caller")}));
    EXPECT_THROW(instance->Call("DoVibrator", {std::int32_t{-5}, std::int32_t{100}}), engine::NativeError);
    EXPECT_THROW(instance->Call("DoVibrator", {std::string("long"), std::int32_t{100}}), engine::NativeError);
    EXPECT_THROW(instance->Call("DoVibrator", {std::int32_t{300}}), engine::NativeError);
    // A refused call must throw before it is recorded, so neither the count nor the report may
    // move.
    EXPECT_EQ(vibrator->Count(), 0);
    EXPECT_EQ(engine::StateReport::Current().Collect()["vibration"]["requests"], 0);
}

}  // namespace
