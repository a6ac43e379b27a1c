#pragma once
// Makes the phone vibrate through the host's vibration plugin, when the player's
// vibration switch is on. The plugin is a host class reached over the native bridge:
//     GetInstance(objectName) -> instance;  instance.DoVibrator(milliseconds, amplitude)
// A device without the plugin, or a plugin that fails, only loses the vibration: the
// failure is logged and the caller goes on.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {
class NativeObject;
}

namespace game {

class VibrationController : public engine::Component {
  public:
    static constexpr const char* className = "com.mv.myvibrate.MyVibrate";

    // The controller of the current runtime, or null.
    static VibrationController* Instance();
    // The controller, made on a persistent object of its own if there is none.
    static VibrationController& Ensure();

    void DoVibration(std::int32_t time, std::int32_t amplitude);
    // The plugin instance of the last vibration.
    const std::shared_ptr<engine::NativeObject>& pluginObject() const { return pluginObject_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    std::shared_ptr<engine::NativeObject> pluginObject_;
};

}  // namespace game
