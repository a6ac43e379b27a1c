/*
 * Puts a native class on the bridge whose GetInstance hands out an object with a DoVibrator
 * method. That method checks its arguments, appends them to a shared record and logs them, and the
 * state report reads the same record.
 */
#include "app/desktop_vibrator.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/state_report.h"
#include "game/audio/vibration_controller.h"

namespace app {
namespace {

// A missing argument becomes a NativeError that names it; converting the value is left to the
// bridge.
std::int32_t IntArgument(const engine::NativeArgs& args, size_t index, const char* what) {
    if (index >= args.size()) throw engine::NativeError(std::string("DoVibrator: missing ") + what);
    return engine::NativeBridge::As<std::int32_t>(args[index]);
}

}  // namespace

std::shared_ptr<DesktopVibrator> DesktopVibrator::Register(engine::NativeBridge& bridge,
                                                           engine::StateReport& report) {
    auto record = std::make_shared<DesktopVibrator>();
    // The native method watches the record without owning it, and does nothing once the record is
    // gone.
    std::weak_ptr<DesktopVibrator> weak = record;

    // The instance the plugin hands out; one per caller name, as the phone's would be.
    auto instance = std::make_shared<engine::NativeFunctionTable>();
    instance->On("DoVibrator", [weak](const engine::NativeArgs& args) -> engine::NativeValue {
        const std::int32_t ms = IntArgument(args, 0, "time");
        const std::int32_t amplitude = IntArgument(args, 1, "amplitude");
        // Zero is accepted and recorded like other durations.
        if (ms < 0) throw engine::NativeError("DoVibrator: a negative time");
        auto r = weak.lock();
        if (!r) return {};
        r->requests_.push_back({ms, amplitude});
        engine::Log::Info("vibration " + std::to_string(r->Count()) + ": " + std::to_string(ms) +
                          " ms at amplitude " + std::to_string(amplitude));
        return {};
    });
    auto cls = std::make_shared<engine::NativeFunctionTable>();
    cls->On("GetInstance", [instance](const engine::NativeArgs& args) -> engine::NativeValue {
        // The name must be a single string but selects nothing: each call returns the same
        // instance.
        if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
            throw engine::NativeError("GetInstance takes the caller's object name");
        return std::static_pointer_cast<engine::NativeObject>(instance);
    });
    bridge.RegisterClass(game::VibrationController::className, cls);

    // The section owns the record through its capture. "last" stays null until the first request,
    // so both keys are there from the start.
    report.SetSection("vibration", [record] {
        nlohmann::json last = nullptr;
        if (record->Count() > 0)
            last = {{"milliseconds", record->requests_.back().milliseconds},
                    {"amplitude", record->requests_.back().amplitude}};
        return nlohmann::json{{"requests", record->Count()}, {"last", last}};
    });
    return record;
}

}  // namespace app
