#pragma once
// The services of the desktop game, set up once by the program: the companion stand-in
// on the native bridge, the simulated advertising network, the service objects from
// their templates (the network-check bridge with the host clock, the interstitial
// pacing, and an interface overlay with the message box and the simulated
// advertisements), and the advertisement facade's start-up. Until the game's scene brings
// them, it also makes a main camera when there is none and hides the banner while the
// application is paused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"

namespace game {

class DesktopCompanion;
class SimulatedAdNetwork;

// The content kinds of this module: the components DorvHuTuiSDK, GetAwardByRewardVideo,
// SimulatedAdScreen and TextTipPlaneScript, and the data asset PlayerDataMgr.
void RegisterServiceKinds(engine::resources::ComponentRegistry& components,
                          engine::resources::DataAssetRegistry& dataAssets);

struct DesktopServicesOptions {
    bool headless = false;
    std::optional<std::int64_t> hostClock;  // the start of a virtual host clock
    std::string contentDir;                 // where content/templates/services lives
};

struct DesktopServices {
    std::shared_ptr<DesktopCompanion> companion;
    std::shared_ptr<SimulatedAdNetwork> ads;
};

// Sets everything up in the current runtime. False (with the reasons) when a template
// is missing or does not read: that part is left out, everything else is set up.
bool InstallDesktopServices(const DesktopServicesOptions& options, std::string* error);
// What InstallDesktopServices made in this runtime (empty before).
DesktopServices& CurrentDesktopServices();

}  // namespace game
