#pragma once
// The desktop stand-in for the phone's vibration plugin, registered over the native
// bridge under the plugin's class name. It cannot shake a desk: it counts each request,
// logs its duration and strength, and reports the count in the state dump ("vibration").

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class NativeBridge;
class StateReport;
}  // namespace engine

namespace app {

class DesktopVibrator {
  public:
    struct Request {
        std::int32_t milliseconds = 0;
        std::int32_t amplitude = 0;
    };

    // Registers the plugin class and the state section; the returned record lives as
    // long as either holds it.
    static std::shared_ptr<DesktopVibrator> Register(engine::NativeBridge& bridge,
                                                     engine::StateReport& report);

    int Count() const { return static_cast<int>(requests_.size()); }
    const std::vector<Request>& Requests() const { return requests_; }

  private:
    std::vector<Request> requests_;
};

}  // namespace app
