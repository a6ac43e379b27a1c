#pragma once
// The phone's host classes over JNI, where the desktop registers its stand-ins: the
// vibration plugin, the companion (clock, network limit, advertisement permissions) and the
// analytics entry points, each with the Java signatures the game calls, and the route of
// the host's messages back into the game. The phone's entry point installs these with the
// VM the activity hands over; a desktop run never does.
//
// Analytics reach the host through the bridge too: the Bridge* services below implement
// the game's three analytics services as static calls of kAnalyticsClass. Analytics are fire and
// forget, so a failing call is logged and dropped.

#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/jni_bridge.h"
#include "game/services/analytics_services.h"

namespace app {

inline constexpr const char* kAnalyticsClass = "com.morvane.sleuth.GameAnalytics";

// The declarations of every host class the game calls.
engine::JniCatalogue PhonePluginCatalogue();

// Installs the host classes on the bridge and routes the host's messages into it.
class PhonePlugins {
  public:
    // Null (and the reason) when the host's messages cannot be routed: without them the
    // game would have no clock, so the phone build treats it as a start-up failure.
    static std::unique_ptr<PhonePlugins> Install(JavaVM* vm, engine::NativeBridge& bridge,
                                                 std::string* error);

  private:
    PhonePlugins(JavaVM* vm, engine::NativeBridge& bridge) : route_(vm, bridge) {}
    engine::JniCallbackRoute route_;
};

// The three analytics services over the bridge, each a set of static calls of kAnalyticsClass.
class BridgeAnalyticsCalls {
  public:
    explicit BridgeAnalyticsCalls(engine::NativeBridge& bridge) : bridge_(bridge) {}
    void Send(const char* method, engine::NativeArgs args);
    // Calls that failed since start (each is also logged).
    int Failures() const { return failures_; }

  private:
    engine::NativeBridge& bridge_;
    int failures_ = 0;
};

class BridgeUsageStats : public game::UsageStatsService {
  public:
    explicit BridgeUsageStats(std::shared_ptr<BridgeAnalyticsCalls> calls) : calls_(std::move(calls)) {}
    void Start(const std::string& appKey, const std::string& channel) override;
    void Event(const std::string& name) override;
    void EventWithLabel(const std::string& name, const std::string& label) override;
    // The table travels as JSON text: [["name","value"], ["name",null], ...], in order.
    void EventWithParams(const std::string& name, const game::EventParams& params) override;

  private:
    std::shared_ptr<BridgeAnalyticsCalls> calls_;
};

class BridgeAnalytics : public game::AnalyticsService {
  public:
    explicit BridgeAnalytics(std::shared_ptr<BridgeAnalyticsCalls> calls) : calls_(std::move(calls)) {}
    void Enable(bool collect, int sessionTimeoutMinutes) override;
    void Event(const std::string& name) override;
    void EventWithParam(const std::string& name, const std::string& param, const std::string& value) override;

  private:
    std::shared_ptr<BridgeAnalyticsCalls> calls_;
};

class BridgeAttribution : public game::AttributionService {
  public:
    explicit BridgeAttribution(std::shared_ptr<BridgeAnalyticsCalls> calls) : calls_(std::move(calls)) {}
    void TrackEvent(const std::string& code) override;

  private:
    std::shared_ptr<BridgeAnalyticsCalls> calls_;
};

}  // namespace app
