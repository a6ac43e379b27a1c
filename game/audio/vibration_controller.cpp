/*
 * Keeps one vibration component per runtime and turns a request into two calls on the host's
 * plugin. Ensure returns the component held in a runtime service, or makes it on a new root
 * object. DoVibration then checks the player's switch, asks the plugin for its instance and calls
 * it. Exceptions from the bridge end in a warning, so callers need no handling of their own.
 */
#include "game/audio/vibration_controller.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/native_bridge.h"
#include "game/persistence/stats_manager.h"

namespace game {
namespace {

struct VibrationSlot {
    engine::Ref<VibrationController> instance;
};

VibrationSlot& Slot() {
    return engine::Runtime::Current().Service<VibrationSlot>();
}

}  // namespace

VibrationController* VibrationController::Instance() {
    // Without a current runtime this gives null, while Ensure goes on to use the runtime and so
    // needs one.
    return engine::Runtime::HasCurrent() ? Slot().instance.Get() : nullptr;
}

VibrationController& VibrationController::Ensure() {
    if (auto* existing = Instance()) return *existing;
    auto& holder = engine::Runtime::Current().GetScene().CreateRoot("VibrationController");
    auto& controller = holder.AddComponent<VibrationController>();
    Slot().instance = &controller;  // also before it comes alive
    return controller;
}

void VibrationController::Awake() {
    Slot().instance = this;
}

void VibrationController::OnDestroy() {
    // Clears the slot only if it still names this component, so a controller registered later
    // keeps its place.
    if (Slot().instance.Get() == this) Slot().instance.Reset();
}

void VibrationController::DoVibration(std::int32_t time, std::int32_t amplitude) {
    // A request made before the stats are loaded is dropped, not kept for later.
    if (!StatsManager::IsInitialized()) {
        engine::Log::Warning("VibrationController: the vibration switch is not loaded yet; no vibration");
        return;
    }
    if (!StatsManager::OpenVibrate()) return;
    try {
        auto& bridge = engine::NativeBridge::Current();
        engine::NativeValue instance =
            bridge.CallStatic(className, "GetInstance", {engine::NativeValue(gameObject().Name())});
        pluginObject_ = engine::NativeBridge::As<std::shared_ptr<engine::NativeObject>>(instance);
        // A null instance is turned into an exception so that it takes the same logged way out as
        // a failed call.
        if (!pluginObject_) throw engine::NativeError("GetInstance gave no instance");
        pluginObject_->Call("DoVibrator", {engine::NativeValue(time), engine::NativeValue(amplitude)});
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("VibrationController: no vibration (") + e.what() + ")");
    } catch (...) {
        engine::Log::Warning("VibrationController: no vibration (the plugin failed)");
    }
}

}  // namespace game
