// The native bridge over a real Java VM, against Java stand-ins that have the host
// classes' names and signatures (java/ next to this file).
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/jni_bridge.h"
#include "tests/support/test_jvm.h"

using namespace engine;

namespace {

// Class names are dotted here, while the signatures in the catalogue use slashes, as JNI
// descriptors do.
constexpr const char* kVibrate = "com.mv.myvibrate.MyVibrate";
constexpr const char* kCompanion = "com.morvane.htsdk.MyAppActivity";

// Lists the methods the bridge may call, with their signatures. Some entries are wrong on purpose,
// so that a lookup can fail in the VM after the catalogue has accepted the name.
std::shared_ptr<const JniCatalogue> TestCatalogue() {
    JniCatalogue c;
    c.Declare({kVibrate,
               {{"GetInstance", "(Ljava/lang/String;)Lcom/mv/myvibrate/MyVibrate;"},
                {"DoVibrator", "(II)V"},
                {"takeLog", "()Ljava/lang/String;"}}});
    c.Declare({kCompanion,
               {{"initAD", "(Ljava/lang/String;)V"},
                {"showInter", "(Z)Z"},
                {"networkCheckSec", "()I"},
                {"hiddenBanner", "()V"},
                {"closeOwnInterstitial", "()V"},
                {"failIn", "(Ljava/lang/String;)V"},
                {"steer", "(IJ)V"},
                {"takeLog", "()Ljava/lang/String;"},
                // Declared here but not in the Java class, or with another signature.
                {"noSuchMethod", "()V"},
                {"gotoWifiSetting", "(I)V"}}});
    // Declared without a Java class behind it, for the case where a plugin is absent from the
    // device.
    c.Declare({"com.example.NotOnThisDevice", {{"anything", "()V"}}});
    return std::make_shared<const JniCatalogue>(std::move(c));
}

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vm_ = test_support::TestJavaVm();
        ASSERT_NE(vm_, nullptr);
        // Has to come before any CallStatic, including the clean-up calls just below.
        InstallJniClasses(bridge_, vm_, TestCatalogue());
        Text(kCompanion, "takeLog");  // a clean start
        Text(kVibrate, "takeLog");
        // An empty name matches no method, which disarms a failure set by an earlier test.
        bridge_.CallStatic(kCompanion, "failIn", {std::string()});
    }
    // Text results are how the tests look into Java: takeLog hands over the calls recorded so far
    // and starts the record afresh.
    std::string Text(const char* cls, const char* method, const NativeArgs& args = {}) {
        return NativeBridge::As<std::string>(bridge_.CallStatic(cls, method, args));
    }
    JavaVM* vm_ = nullptr;
    NativeBridge bridge_;
};

TEST_F(JniBridgeTest, StaticAndInstanceCallsCarryTheirArgumentsAndResults) {
    EXPECT_TRUE(NativeBridge::As<bool>(bridge_.CallStatic(kCompanion, "showInter", {true})));
    EXPECT_FALSE(NativeBridge::As<bool>(bridge_.CallStatic(kCompanion, "showInter", {false})));
    // The first value comes back through networkCheckSec, and -7 shows that the sign survives. The
    // second, 4102444800, is above 2147483647 and so needs the 64-bit parameter.
    bridge_.CallStatic(kCompanion, "steer", {std::int32_t{-7}, std::int64_t{4102444800}});
    EXPECT_EQ(NativeBridge::As<std::int32_t>(bridge_.CallStatic(kCompanion, "networkCheckSec")), -7);
    // Puts 600 back. SetUp does not reset this value, and the exception test expects
    // networkCheckSec to return 600 without steering first.
    bridge_.CallStatic(kCompanion, "steer", {std::int32_t{600}, std::int64_t{1767225600}});
    // A void method gives the empty alternative of the result variant, not a zero or false.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge_.CallStatic(kCompanion, "hiddenBanner")));
    // The log keeps the order of the calls. steer leaves no entry, so it can be used to set things
    // up without changing this text.
    EXPECT_EQ(Text(kCompanion, "takeLog"), "showInter true;showInter false;networkCheckSec;hiddenBanner;");

    auto vibrator = NativeBridge::As<std::shared_ptr<NativeObject>>(
        bridge_.CallStatic(kVibrate, "GetInstance", {std::string("VibrationController")}));
    ASSERT_TRUE(vibrator);
    // The instance remembers the name given to GetInstance and puts it before each logged pair,
    // which shows that the call reached that very object.
    vibrator->Call("DoVibrator", {std::int32_t{300}, std::int32_t{100}});
    vibrator->Call("DoVibrator", {std::int32_t{50}, std::int32_t{255}});
    EXPECT_EQ(Text(kVibrate, "takeLog"), "VibrationController:300@100;VibrationController:50@255;");
    EXPECT_FALSE(NativeBridge::As<std::shared_ptr<NativeObject>>(
        bridge_.CallStatic(kVibrate, "GetInstance", {std::string()})))
        << "a null instance is an empty object, not a crash";
}

TEST_F(JniBridgeTest, TextCrossesAsUnicodeBothWays) {
    // Outside the basic plane (the die) Java's own modified UTF-8 differs from UTF-8.
    const std::string appId = "偵探-測試 🎲 ok";
    bridge_.CallStatic(kCompanion, "initAD", {appId});
    EXPECT_EQ(Text(kCompanion, "takeLog"), "initAD " + appId + ";");
}

TEST_F(JniBridgeTest, AJavaExceptionBecomesANativeErrorAndIsCleared) {
    bridge_.CallStatic(kCompanion, "failIn", {std::string("showInter")});
    try {
        bridge_.CallStatic(kCompanion, "showInter", {true});
        FAIL() << "the exception did not come through";
    } catch (const NativeError& e) {
        EXPECT_NE(std::string(e.what()).find("IllegalStateException: companion failed in showInter"),
                  std::string::npos)
            << e.what();
    }
    // Nothing is left pending: the next calls run normally.
    EXPECT_EQ(NativeBridge::As<std::int32_t>(bridge_.CallStatic(kCompanion, "networkCheckSec")), 600);
    auto vibrator = NativeBridge::As<std::shared_ptr<NativeObject>>(
        bridge_.CallStatic(kVibrate, "GetInstance", {std::string("Caller")}));
    // Here the exception comes from an instance method. The object stays usable, and the refused
    // call leaves no entry in the log read below.
    EXPECT_THROW(vibrator->Call("DoVibrator", {std::int32_t{-5}, std::int32_t{100}}), NativeError);
    vibrator->Call("DoVibrator", {std::int32_t{5}, std::int32_t{1}});
    EXPECT_EQ(Text(kVibrate, "takeLog"), "Caller:5@1;");
}

TEST_F(JniBridgeTest, MissingClassesMethodsAndBadArgumentsFailOnlyTheirCall) {
    // The rows fail at different stages: finding the class, finding the method in Java, finding it
    // in the catalogue, then checking the count and type of the arguments. Arguments are numbered
    // from 1, and 1 << 40 is refused because it does not fit in 32 bits.
    const struct {
        const char* cls;
        const char* method;
        NativeArgs args;
        const char* says;
    } cases[] = {
        {"com.example.NotOnThisDevice", "anything", {}, "no Java class com.example.NotOnThisDevice"},
        {kCompanion, "noSuchMethod", {}, "no Java method"},
        {kCompanion, "gotoWifiSetting", {std::int32_t{1}}, "no Java method"},  // another signature in Java
        {kCompanion, "undeclared", {}, "no declared Java method"},
        {kCompanion, "showInter", {std::int32_t{1}}, "argument 1 must be true or false"},
        {kCompanion, "showInter", {}, "takes 1 argument(s), not 0"},
        {kCompanion, "steer", {std::int64_t{1} << 40, std::int64_t{0}}, "must be a 32-bit integer"},
        {kCompanion, "initAD", {true}, "must be text"},
    };
    for (const auto& c : cases) {
        try {
            bridge_.CallStatic(c.cls, c.method, c.args);
            ADD_FAILURE() << c.method << " did not fail";
        } catch (const NativeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.method << ": " << e.what();
        }
        // Run after each row, so a pending exception or other damage is pinned to the row that
        // caused it.
        EXPECT_TRUE(NativeBridge::As<bool>(bridge_.CallStatic(kCompanion, "showInter", {true})))
            << "the bridge still works after " << c.method;
    }
}

TEST_F(JniBridgeTest, CallsFromAThreadTheVmHasNotSeenAttachIt) {
    std::string log;
    // A JNIEnv belongs to one thread, so the bridge cannot reuse the main thread's here; it must
    // attach this thread before its first call.
    std::thread worker([&] {
        bridge_.CallStatic(kCompanion, "hiddenBanner");
        log = Text(kCompanion, "takeLog");
    });
    // Joining first makes it certain that log is fully written before the main thread reads it.
    worker.join();
    EXPECT_EQ(log, "hiddenBanner;");
}

// Keeps each message as "method=argument" in order of arrival, so one comparison covers names,
// arguments and order.
class HostMessages : public Component, public NativeMessageReceiver {
  public:
    std::vector<std::string> got;
    bool OnNativeMessage(std::string_view method, const std::string& argument) override {
        got.push_back(std::string(method) + "=" + argument);
        return true;
    }
};

TEST_F(JniBridgeTest, TheHostsMessagesComeBackThroughTheRegisteredNativeOnTheMainThread) {
    Runtime rt;
    auto& receiver = rt.GetScene().CreateRoot("DorvHuTuiSDK").AddComponent<HostMessages>();
    // This test uses the current bridge and not the fixture's bridge_, so the classes have to be
    // installed again.
    auto& bridge = NativeBridge::Current();
    InstallJniClasses(bridge, vm_, TestCatalogue());
    JniCallbackRoute route(vm_, bridge);
    std::string error;
    // The route must be registered before the calls below, because they make Java call back into
    // native code.
    ASSERT_TRUE(route.Register(kJniCallbackClass, &error)) << error;

    // The counter is static and keeps counting across tests, so only the difference means
    // anything.
    const long before = JniCallbackRoute::MessagesReceived();
    // Sets the 64-bit value that initAD then reports as "secFromApk=1767225600", which checks the
    // long parameter on its way in and back out.
    bridge.CallStatic(kCompanion, "steer", {std::int32_t{600}, std::int64_t{1767225600}});
    bridge.CallStatic(kCompanion, "initAD", {std::string("app")});  // reports from a Java thread
    bridge.CallStatic(kCompanion, "closeOwnInterstitial");
    // Both messages are counted by the time the Java calls return, although the receiver gets
    // nothing until DeliverMessages runs.
    EXPECT_EQ(JniCallbackRoute::MessagesReceived(), before + 2);
    EXPECT_TRUE(receiver.got.empty()) << "held until the main thread delivers";
    bridge.DeliverMessages();
    // closeInterAd carries no argument, so its entry ends at the equals sign.
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"secFromApk=1767225600", "closeInterAd="}));
}

TEST_F(JniBridgeTest, ARouteNeedsTheCallbackClassAndItsNativeMethod) {
    NativeBridge bridge;
    JniCallbackRoute route(vm_, bridge);
    // Must exist before the Register calls, or the messages they log would be missed.
    LogCapture log;
    std::string error;
    // A failed class or method lookup in JNI leaves a Java exception pending. Register has to turn
    // it into error text and clear it, which the last call of this test checks.
    EXPECT_FALSE(route.Register("com.example.NoBridgeHere", &error));
    EXPECT_NE(error.find("no Java class com.example.NoBridgeHere"), std::string::npos) << error;
    EXPECT_FALSE(route.Register(kVibrate, &error)) << "the plugin declares no sendMessage";
    EXPECT_NE(error.find("has no native sendMessage"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("host messages cannot come in"));
    // The VM is left clean: calls still work.
    EXPECT_TRUE(NativeBridge::As<bool>(bridge_.CallStatic(kCompanion, "showInter", {true})));
}

TEST(JniSignature, ReadsTheTypesTheBridgeCanPassAndRefusesTheRest) {
    std::string error;
    auto sig = JniSignature::Parse("(Ljava/lang/String;ZIJFD)Lcom/mv/myvibrate/MyVibrate;", &error);
    ASSERT_TRUE(sig) << error;
    ASSERT_EQ(sig->params.size(), 6u);
    EXPECT_TRUE(sig->params[0].IsString());
    // Joins the five single-letter codes after the String into one text, so their order is checked
    // in one comparison.
    EXPECT_EQ(std::string({sig->params[1].code, sig->params[2].code, sig->params[3].code, sig->params[4].code,
                           sig->params[5].code}),
              "ZIJFD");
    EXPECT_EQ(sig->result.code, 'L');
    // The leading L and the closing semicolon are dropped and the slashes become dots, the same
    // form as kVibrate.
    EXPECT_EQ(sig->result.className, "com.mv.myvibrate.MyVibrate");
    // Arrays such as "[I" are valid in JNI, yet the bridge cannot pass them, so they are refused
    // too. Others fail for a void parameter, a missing semicolon, an empty class name, trailing
    // text or an unknown code.
    for (const char* bad :
         {"", "V", "()", "(I", "(V)V", "([I)V", "()[I", "(Ljava/lang/String)V", "(L;)V", "()VV", "(Q)V"})
        EXPECT_FALSE(JniSignature::Parse(bad, &error)) << bad;
}

TEST(JniText, Utf8AndUtf16RoundTripAndBadBytesBecomeReplacements) {
    for (const char* good : {"", "abc", "網絡異常", "🎲x", "é"})
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(good)), good) << good;
    // U+1F3B2 less 0x10000 is 0xF3B2. Its upper bits, 0x3C, are added to 0xD800 and its lower ten,
    // 0x3B2, to 0xDC00, which gives D83C DFB2.
    EXPECT_EQ(Utf8ToUtf16("🎲"), (std::u16string{0xD83C, 0xDFB2}));
    // Each bad byte becomes its own U+FFFD, not one for the whole sequence: the two bytes of a
    // cut-short character give two, and the three of an encoded surrogate give three.
    const struct {
        std::string bytes;
        std::u16string expected;
    } bad[] = {
        {"\xff", u"\uFFFD"},
        {"a\xe7\xb6", u"a\uFFFD\uFFFD"},          // cut short
        {"\xc0\xaf", u"\uFFFD\uFFFD"},            // overlong '/'
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
    };
    for (const auto& c : bad) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
    // The expected bytes are U+FFFD in UTF-8, so a stray surrogate is replaced and not written out
    // as invalid UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83C}), "\xEF\xBF\xBD") << "a lone half of a pair";
}

}  // namespace
