// The game's own callers of the host classes, over a real Java VM: the vibration, the
// companion's calls and clock, and analytics, with the Java stand-ins of
// tests/engine/platform/java. A failing host call ends in the caller's safe default.
#include <gtest/gtest.h>

#include "app/phone_plugins.h"
#include "engine/core/log.h"
#include "engine/platform/native_bridge.h"
#include "game/audio/vibration_controller.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "tests/game/audio/sound_world.h"
#include "tests/game/services/services_world.h"
#include "tests/support/temp_pack.h"
#include "tests/support/test_jvm.h"

namespace {

constexpr const char* kCompanion = "com.morvane.htsdk.MyAppActivity";
constexpr std::int64_t T = 1767225600;

// What the tests need beyond the game's declarations: the stand-ins' probes.
void InstallWithProbes(engine::NativeBridge& bridge, JavaVM* vm) {
    // A copy of the game's own catalogue, so the probes are added for the tests without changing
    // what the game declares.
    auto catalogue = app::PhonePluginCatalogue();
    // The strings are JNI signatures: (IJ)V takes an int and a long and returns nothing, and
    // ()Ljava/lang/String; takes nothing and returns a string. The C++ argument types used in the
    // calls must agree with them.
    catalogue.Declare({kCompanion,
                       {{"failIn", "(Ljava/lang/String;)V"},
                        {"steer", "(IJ)V"},
                        {"takeLog", "()Ljava/lang/String;"},
                        {"closeOwnInterstitial", "()V"}}});
    catalogue.Declare({game::VibrationController::className, {{"takeLog", "()Ljava/lang/String;"}}});
    catalogue.Declare({app::kAnalyticsClass, {{"takeLog", "()Ljava/lang/String;"}}});
    engine::InstallJniClasses(bridge, vm, std::make_shared<const engine::JniCatalogue>(std::move(catalogue)));
}

// Goes through the current bridge, so InstallWithProbes must have run on that bridge first. Tests
// also call it early and drop the result, so that entries left from before do not count.
std::string TakeLog(const char* cls) {
    return engine::NativeBridge::As<std::string>(engine::NativeBridge::Current().CallStatic(cls, "takeLog"));
}

TEST(PhonePlugins, TheCompanionStartsReportsItsClockAndAnswersTheGame) {
    JavaVM* vm = test_support::TestJavaVm();
    ASSERT_NE(vm, nullptr);
    test_support::ScratchDir dir;
    test_support::ServicesWorld w(dir.Path());
    auto& bridge = engine::NativeBridge::Current();
    std::string error;
    auto plugins = app::PhonePlugins::Install(vm, bridge, &error);
    ASSERT_TRUE(plugins) << error;
    // Comes after the plugins are installed, because the probe calls below need a catalogue that
    // declares them.
    InstallWithProbes(bridge, vm);
    bridge.CallStatic(kCompanion, "failIn", {std::string()});
    // Static state in a Java class can outlast a test, so failure, limit and clock are all set
    // before the companion starts. The 900 comes back through getNoNetworkSec and T through
    // getCurrentTotalSec.
    bridge.CallStatic(kCompanion, "steer", {std::int32_t{900}, T});
    TakeLog(kCompanion);

    auto& sdk = w.MakeBridge("sleuth-app");  // starts the companion, which reports its clock
    EXPECT_EQ(sdk.getCurrentTotalSec(), 0) << "the report waits for the main thread";
    // One frame lets the main thread take in the waiting report, which moves the clock from 0 to
    // T.
    w.Frames(1);
    EXPECT_EQ(sdk.getCurrentTotalSec(), T);
    EXPECT_TRUE(sdk.showFullScreenAD(true));
    EXPECT_FALSE(sdk.showFullScreenAD(false));
    EXPECT_EQ(sdk.getNoNetworkSec(), 900);
    sdk.hiddenBanner();
    sdk.gotoWifiSetting();
    // The log proves both the order of the calls and their arguments. It has no entry for the two
    // clock reads.
    EXPECT_EQ(
        TakeLog(kCompanion),
        "initAD sleuth-app;showInter true;showInter false;networkCheckSec;hiddenBanner;gotoWifiSetting;");
}

TEST(PhonePlugins, ACompanionThatThrowsLeavesTheGameWithItsSafeAnswers) {
    JavaVM* vm = test_support::TestJavaVm();
    ASSERT_NE(vm, nullptr);
    test_support::ScratchDir dir;
    test_support::ServicesWorld w(dir.Path());
    auto& bridge = engine::NativeBridge::Current();
    std::string error;
    auto plugins = app::PhonePlugins::Install(vm, bridge, &error);
    ASSERT_TRUE(plugins) << error;
    InstallWithProbes(bridge, vm);
    // Must be set before MakeBridge, which starts the companion and so makes the initAD call.
    bridge.CallStatic(kCompanion, "failIn", {std::string("initAD")});
    // Capturing begins before the start as well, or the warning about initAD would be missed.
    engine::LogCapture log;
    auto& sdk = w.MakeBridge();
    w.Frames(1);
    EXPECT_EQ(sdk.getCurrentTotalSec(), 0) << "no start, no clock: the clock reads unknown";
    EXPECT_TRUE(log.Contains("companion call initAD failed"));
    EXPECT_TRUE(log.Contains("IllegalStateException"));

    // Pairs the Java method told to throw with the game call that reaches it and the fallback the
    // game must then give.
    const struct {
        const char* method;
        std::function<void()> check;
    } cases[] = {
        {"showInter", [&] { EXPECT_FALSE(sdk.showFullScreenAD(true)) << "no interstitial"; }},
        {"networkCheckSec",
         [&] { EXPECT_EQ(sdk.getNoNetworkSec(), game::DorvHuTuiSDK::kNoLimit) << "no limit"; }},
        {"showBanner", [&] { EXPECT_FALSE(sdk.showBannerAD(true)); }},
        {"hiddenBanner", [&] { sdk.hiddenBanner(); }},
    };
    for (const auto& c : cases) {
        bridge.CallStatic(kCompanion, "failIn", {std::string(c.method)});
        // Earlier failures are already in the log, so the count is taken first; a rise of exactly
        // one means the failing call was reported once, without a retry that warns again.
        const int warnings = log.Count("companion call");
        c.check();
        EXPECT_EQ(log.Count("companion call"), warnings + 1) << c.method << " is logged";
    }
    // Clears the failure, to show that one refusal does not switch the interstitial off for good.
    bridge.CallStatic(kCompanion, "failIn", {std::string()});
    EXPECT_TRUE(sdk.showFullScreenAD(true)) << "and the next good answer counts again";
}

TEST(PhonePlugins, VibrationReachesThePluginInstanceAndAFailureOnlyLosesTheVibration) {
    JavaVM* vm = test_support::TestJavaVm();
    ASSERT_NE(vm, nullptr);
    test_support::TempPack data;
    sound_test::SoundWorld w(data.Root(), {}, /*startSounds=*/false);
    InstallWithProbes(engine::NativeBridge::Current(), vm);
    TakeLog(game::VibrationController::className);
    auto& controller = game::VibrationController::Ensure();
    controller.DoVibration(300, 100);
    engine::LogCapture log;
    controller.DoVibration(-1, 100);  // the plugin throws
    EXPECT_TRUE(log.Contains("VibrationController: no vibration"));
    controller.DoVibration(40, 255);
    // The refused call leaves no entry, and the one after it arrives as usual, so a failure does
    // not disable the controller.
    EXPECT_EQ(TakeLog(game::VibrationController::className),
              "VibrationController:300@100;VibrationController:40@255;");
}

TEST(PhonePlugins, AnalyticsCallsReachTheHostInOrderAndAFailureIsDropped) {
    JavaVM* vm = test_support::TestJavaVm();
    ASSERT_NE(vm, nullptr);
    // This test uses a bridge of its own instead of the current one, so it declares its probe and
    // reads the log directly; TakeLog would ask the wrong bridge.
    engine::NativeBridge bridge;
    auto catalogue = app::PhonePluginCatalogue();
    catalogue.Declare({app::kAnalyticsClass, {{"takeLog", "()Ljava/lang/String;"}}});
    engine::InstallJniClasses(bridge, vm, std::make_shared<const engine::JniCatalogue>(std::move(catalogue)));
    bridge.CallStatic(app::kAnalyticsClass, "takeLog");
    // All three front ends share this object, so their calls land in one ordered log and their
    // failures in one count.
    auto calls = std::make_shared<app::BridgeAnalyticsCalls>(bridge);
    app::BridgeUsageStats usage(calls);
    app::BridgeAnalytics analytics(calls);
    app::BridgeAttribution attribution(calls);
    usage.Start("key", "apk");
    analytics.Enable(true, 30);
    usage.Event("level_ek");
    analytics.Event("level_ek");
    usage.EventWithLabel("levelE_start", "level0");
    // A parameter without a value is passed on as null, not left out, as the expected log shows.
    usage.EventWithParams("gt_ad_button_click", {{"ad_type", "激励视频"}, {"ad_position", std::nullopt}});
    analytics.EventWithParam("gt_ad_button_click", "ad_type", "激励视频");
    engine::LogCapture log;
    analytics.EventWithParam("throw", "a", "b");
    // Sent after the failed call to show that dropping one call does not stop later ones, even
    // from another front end.
    attribution.TrackEvent("abc123");
    EXPECT_EQ(calls->Failures(), 1);
    EXPECT_TRUE(log.Contains("analytics call analyticsEventParam dropped"));
    EXPECT_EQ(engine::NativeBridge::As<std::string>(bridge.CallStatic(app::kAnalyticsClass, "takeLog")),
              "usageStart key apk\n"
              "analyticsEnable true 30\n"
              "usageEvent level_ek\n"
              "analyticsEvent level_ek\n"
              "usageEventLabel levelE_start level0\n"
              "usageEventParams gt_ad_button_click [[\"ad_type\",\"激励视频\"],[\"ad_position\",null]]\n"
              "analyticsEventParam gt_ad_button_click ad_type=激励视频\n"
              "attributionEvent abc123\n");
}

}  // namespace
