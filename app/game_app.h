#pragma once
// The desktop program: sets up the runtime (real or virtual clock), the platform, the
// renderer and the script harness, then drives frames until the game quits.

#include <memory>
#include <string>

#include "app/options.h"
#include "app/script_runner.h"

namespace engine {
class Runtime;
class FixedStepClock;
}  // namespace engine

namespace app {

class Autoplay;

class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Returns the process exit status: 0 done, 1 a failure (script, start-up), 2 bad use.
    int Run();

    ScriptRunner& Script() { return script_; }
    const AppOptions& Options() const { return options_; }
    std::string ScreenshotPath(const std::string& name) const;

  private:
    bool Setup(std::string* error);
    bool InstallServices(std::string* error);
    void RegisterBaseCommands();
    void PumpEvents();
    void WaitForNextFrame(bool drewLastFrame);

    AppOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedStepClock* fixedClock_ = nullptr;
    ScriptRunner script_;
    bool scriptActive_ = false;
    std::unique_ptr<Autoplay> autoplay_;
    bool autoplayDone_ = false;
    std::string contentDir_;
};

}  // namespace app
