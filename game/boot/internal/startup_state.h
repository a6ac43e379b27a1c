#pragma once
// The start-up's state of the current runtime: the loaded registry and the hooks that
// later parts of the game fill. Internal to the start-up module.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/asset_loader.h"

namespace game {

class GameManager;

struct StartupState {
    std::shared_ptr<GameManager> main;
    engine::resources::AssetHandle registryHandle;  // kept: the registry is never released
    std::function<void(const std::string&)> startFailure;
    std::function<void()> hideBanner;
    std::function<void()> showBanner;

    static StartupState& Current();
};

}  // namespace game
