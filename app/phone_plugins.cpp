/*
 * Connects the game to the Java classes of its Android host. Install registers the route for the
 * host's messages and then puts the catalogue's classes on the bridge. The three analytics
 * services turn their arguments into a static call of kAnalyticsClass and pass it through Send,
 * which logs a failure and carries on; services that share a BridgeAnalyticsCalls also share its
 * failure count.
 */
#include "app/phone_plugins.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/audio/vibration_controller.h"
#include "game/services/dorv_hu_tui_sdk.h"

namespace app {

// Signatures are JNI descriptors: (II)V takes two ints and returns nothing, (Z)Z takes a boolean
// and returns one.
engine::JniCatalogue PhonePluginCatalogue() {
    const std::string text = "Ljava/lang/String;";
    engine::JniCatalogue catalogue;
    catalogue.Declare(
        {game::VibrationController::className,
         {{"GetInstance", "(" + text + ")Lcom/mv/myvibrate/MyVibrate;"}, {"DoVibrator", "(II)V"}}});
    catalogue.Declare({game::DorvHuTuiSDK::class_name_path,
                       {{"initAD", "(" + text + ")V"},
                        {"showInter", "(Z)Z"},
                        {"showBanner", "(Z)Z"},
                        {"hiddenBanner", "()V"},
                        {"networkCheckSec", "()I"},
                        {"gotoWifiSetting", "()V"}}});
    // The names and argument lists have to agree with the Send calls below; (ZI)V, for one, is the
    // bool and 32-bit integer of Enable.
    catalogue.Declare({kAnalyticsClass,
                       {{"usageStart", "(" + text + text + ")V"},
                        {"usageEvent", "(" + text + ")V"},
                        {"usageEventLabel", "(" + text + text + ")V"},
                        {"usageEventParams", "(" + text + text + ")V"},
                        {"analyticsEnable", "(ZI)V"},
                        {"analyticsEvent", "(" + text + ")V"},
                        {"analyticsEventParam", "(" + text + text + text + ")V"},
                        {"attributionEvent", "(" + text + ")V"}}});
    return catalogue;
}

std::unique_ptr<PhonePlugins> PhonePlugins::Install(JavaVM* vm, engine::NativeBridge& bridge,
                                                    std::string* error) {
    std::unique_ptr<PhonePlugins> plugins(new PhonePlugins(vm, bridge));
    // Registered before the classes are installed, so a failure returns without handing them to
    // the bridge, and plugins is destroyed on the way out.
    if (!plugins->route_.Register(engine::kJniCallbackClass, error)) return nullptr;
    engine::InstallJniClasses(bridge, vm,
                              std::make_shared<const engine::JniCatalogue>(PhonePluginCatalogue()));
    return plugins;
}

// ---- analytics ----

void BridgeAnalyticsCalls::Send(const char* method, engine::NativeArgs args) {
    try {
        bridge_.CallStatic(kAnalyticsClass, method, args);
    } catch (const std::exception& e) {
        ++failures_;
        engine::Log::Warning(std::string("analytics call ") + method + " dropped: " + e.what());
    }
}

void BridgeUsageStats::Start(const std::string& appKey, const std::string& channel) {
    calls_->Send("usageStart", {appKey, channel});
}

void BridgeUsageStats::Event(const std::string& name) {
    calls_->Send("usageEvent", {name});
}

void BridgeUsageStats::EventWithLabel(const std::string& name, const std::string& label) {
    calls_->Send("usageEventLabel", {name, label});
}

void BridgeUsageStats::EventWithParams(const std::string& name, const game::EventParams& params) {
    // Starts as an array so that an empty table travels as "[]"; a default json value would be
    // dumped as "null".
    nlohmann::json table = nlohmann::json::array();
    // One pair per entry keeps the order, which a default json object would lose by sorting its
    // names. A missing value becomes null and stays distinct from empty text: "level" with "3" and
    // "skip" with none give [["level","3"],["skip",null]].
    for (const auto& [key, value] : params)
        table.push_back({key, value ? nlohmann::json(*value) : nlohmann::json(nullptr)});
    calls_->Send("usageEventParams", {name, table.dump()});
}

void BridgeAnalytics::Enable(bool collect, int sessionTimeoutMinutes) {
    calls_->Send("analyticsEnable", {collect, static_cast<std::int32_t>(sessionTimeoutMinutes)});
}

void BridgeAnalytics::Event(const std::string& name) {
    calls_->Send("analyticsEvent", {name});
}

void BridgeAnalytics::EventWithParam(const std::string& name, const std::string& param,
                                     const std::string& value) {
    calls_->Send("analyticsEventParam", {name, param, value});
}

void BridgeAttribution::TrackEvent(const std::string& code) {
    calls_->Send("attributionEvent", {code});
}

}  // namespace app
