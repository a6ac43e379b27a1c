/*
 * Checks traffic between the game and its host in both directions, the file names a data path
 * accepts, and the collecting of the state report. Each test builds a Runtime first and then
 * reaches the service under test through Current(). Calls outward go by class and function name to
 * a registered table and report failure by throwing. Messages inward wait after SendMessage until
 * DeliverMessages hands them to a component on the named object.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/state_report.h"

using namespace engine;

namespace {

// Keeps the arguments it accepts in arrival order, so a test can see both what was delivered and
// when.
class ClockReceiver : public Component, public NativeMessageReceiver {
  public:
    std::vector<std::string> got;
    bool OnNativeMessage(std::string_view method, const std::string& argument) override {
        if (method != "secFromApk") return false;
        got.push_back(argument);
        return true;
    }
};

TEST(NativeBridge, StaticCallsReachTheRegisteredClassAndFailLoudlyOtherwise) {
    Runtime rt;
    auto& bridge = NativeBridge::Current();
    auto table = std::make_shared<NativeFunctionTable>();
    int shown = 0;
    table->On("showInter", [&](const NativeArgs& args) -> NativeValue {
        ++shown;
        return NativeBridge::As<bool>(args.at(0));
    });
    bridge.RegisterClass("com.example.Host", table);
    EXPECT_TRUE(NativeBridge::As<bool>(bridge.CallStatic("com.example.Host", "showInter", {true})));
    EXPECT_EQ(shown, 1);
    EXPECT_THROW(bridge.CallStatic("com.example.Missing", "showInter"), NativeError);
    EXPECT_THROW(bridge.CallStatic("com.example.Host", "nope"), NativeError);
    // With no arguments, args.at(0) in the handler has nothing to return and fails; the caller
    // must see that as a NativeError too.
    EXPECT_THROW(bridge.CallStatic("com.example.Host", "showInter", {}), NativeError)
        << "a host failure is a NativeError";
    // As does not convert between kinds: a held bool is refused as an int32 instead of being read
    // as 1.
    EXPECT_THROW(NativeBridge::As<std::int32_t>(NativeValue{true}), NativeError);
}

TEST(NativeBridge, HostMessagesArriveOnTheMainThreadByObjectName) {
    Runtime rt;
    auto& obj = rt.GetScene().CreateRoot("DorvHuTuiSDK");
    auto& receiver = obj.AddComponent<ClockReceiver>();
    std::thread host([] { NativeBridge::Current().SendMessage("DorvHuTuiSDK", "secFromApk", "1767225600"); });
    // Joining first makes sure the message has been sent before got is looked at, so an empty list
    // means it is waiting, not late.
    host.join();
    EXPECT_TRUE(receiver.got.empty()) << "nothing is delivered off the main thread";
    // A message to an object that does not exist must not disturb the one sent before it.
    NativeBridge::Current().SendMessage("Nobody", "secFromApk", "1");
    NativeBridge::Current().DeliverMessages();
    EXPECT_EQ(receiver.got, std::vector<std::string>{"1767225600"});
}

TEST(Platform, DataPathsRefuseAnythingButAPlainFileName) {
    Runtime rt;
    for (const char* bad : {"", ".", "..", "../save", "a/b", "/etc/passwd", "a\\b"}) {
        EXPECT_FALSE(Platform::IsPlainFileName(bad)) << bad;
        EXPECT_TRUE(Platform::Current().DataPath(bad).empty()) << bad;
    }
    EXPECT_TRUE(Platform::IsPlainFileName("save.dat"));
}

TEST(StateReport, SectionsAreCollectedAndAFailingSectionIsReportedNotThrown) {
    Runtime rt;
    auto& report = StateReport::Current();
    report.SetSection("energy", [] { return nlohmann::json{{"value", 80}}; });
    report.SetSection("broken", []() -> nlohmann::json { throw std::runtime_error("no data"); });
    auto j = report.Collect();
    EXPECT_EQ(j["energy"]["value"], 80);
    EXPECT_EQ(j["broken"]["error"], "no data");
}

}  // namespace
