#pragma once
// A runtime on a virtual clock with the platform pointed at a scratch data folder and the
// game's own settings (content/settings.json, with a test's overrides merged in), the
// host's messages delivered each frame as the program does. Helpers make the service
// objects as their templates do.

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "tests/engine/storage/storage_test_support.h"

namespace test_support {

inline nlohmann::json GameSettings(const nlohmann::json& overrides = nlohmann::json::object()) {
    const char* source = std::getenv("SLEUTH_SOURCE_DIR");
    std::string error;
    auto settings =
        engine::Settings::Load(std::string(source ? source : ".") + "/content/settings.json", "", &error);
    nlohmann::json values = settings.Values();
    values.merge_patch(overrides);
    return values;
}

class ServicesWorld {
  public:
    explicit ServicesWorld(const std::string& dataDir,
                           const nlohmann::json& overrides = nlohmann::json::object())
        : runtime_(std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>())) {
        std::string error;
        engine::Platform::Current().Configure(dataDir, engine::Settings(GameSettings(overrides)), &error);
        runtime_->AddHook(engine::Phase::Update, 50,
                          [] { engine::NativeBridge::Current().DeliverMessages(); });
    }
    ~ServicesWorld() { runtime_.reset(); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            static_cast<engine::FixedStepClock&>(runtime_->Clock()).Advance();
            runtime_->Step();
        }
    }
    // Frames for `seconds` of virtual time (1/60 s each).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    engine::Runtime& Runtime() { return *runtime_; }

    game::DorvHuTuiSDK& MakeBridge(const std::string& appid = "test-app") {
        auto& o = runtime_->GetScene().CreateRoot(game::DorvHuTuiSDK::kObjectName);
        o.SetActive(false);  // fields first, then it comes alive, as from a template
        auto& bridge = o.AddComponent<game::DorvHuTuiSDK>();
        bridge.appid = appid;
        o.SetActive(true);
        return bridge;
    }
    game::TextTipPlaneScript& MakeMessageBox() {
        auto& o = runtime_->GetScene().CreateRoot("TextTipPlane");
        auto& cell = o.AddChild("Cell");
        o.SetActive(false);
        auto& box = o.AddComponent<game::TextTipPlaneScript>();
        box.cell = &cell;
        o.SetActive(true);
        return box;
    }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace test_support
