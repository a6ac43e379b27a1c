#pragma once
// A host vibration plugin as a phone would have it, or one that breaks in some way,
// registered over the native bridge under the plugin's class name.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/native_bridge.h"
#include "game/audio/vibration_controller.h"

namespace sound_test {

enum class Plugin { Missing, Working, FailsToHandOut, HandsOutNothing, FailsToVibrate };

struct FakePlugin {
    std::vector<std::string> callers;  // names given to GetInstance
    std::vector<std::pair<std::int32_t, std::int32_t>> vibrations;

    void Install(Plugin kind) {
        if (kind == Plugin::Missing) return;
        auto instance = std::make_shared<engine::NativeFunctionTable>();
        instance->On("DoVibrator", [this, kind](const engine::NativeArgs& a) -> engine::NativeValue {
            if (kind == Plugin::FailsToVibrate) throw std::runtime_error("no vibrator on this device");
            vibrations.emplace_back(std::get<std::int32_t>(a.at(0)), std::get<std::int32_t>(a.at(1)));
            return {};
        });
        auto cls = std::make_shared<engine::NativeFunctionTable>();
        cls->On("GetInstance", [this, kind, instance](const engine::NativeArgs& a) -> engine::NativeValue {
            callers.push_back(std::get<std::string>(a.at(0)));
            if (kind == Plugin::FailsToHandOut) throw engine::NativeError("the plugin is not linked");
            if (kind == Plugin::HandsOutNothing) return std::string("not an instance");
            return std::static_pointer_cast<engine::NativeObject>(instance);
        });
        engine::NativeBridge::Current().RegisterClass(game::VibrationController::className, cls);
    }
};

}  // namespace sound_test
