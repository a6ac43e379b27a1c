#include "game/services/desktop_services.h"

#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/platform/state_report.h"
#include "engine/resources/template_builder.h"
#include "game/level_ui/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/desktop_companion.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/simulated_ad_network.h"

namespace game {
namespace {

struct DesktopServicesState {
    DesktopServices services;
    engine::rx::Disposable pause;
};

DesktopServicesState& State() { return engine::Runtime::Current().Service<DesktopServicesState>(); }

bool Instantiate(const std::string& contentDir, const std::string& name, engine::GameObject& parent,
                 std::string* error) {
    const std::string relative = "templates/services/" + name + ".json";
    std::ifstream in(contentDir + "/" + relative);
    if (!in) {
        *error = relative + ": cannot be read";
        return false;
    }
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        *error = relative + ": not JSON";
        return false;
    }
    engine::resources::ReadContext ctx(contentDir);
    if (!engine::resources::InstantiateTemplate(json, engine::resources::JsonPath(relative), ctx, parent, {}, false)) {
        *error = ctx.AllErrors();
        return false;
    }
    return true;
}

}  // namespace

void RegisterServiceKinds(engine::resources::ComponentRegistry& registry,
                          engine::resources::DataAssetRegistry& dataAssets) {
    dataAssets.Register<PlayerDataMgr>("PlayerDataMgr", ReadPlayerDataMgr);
    registry.Register<DorvHuTuiSDK>("DorvHuTuiSDK", [](DorvHuTuiSDK& c, engine::resources::FieldReader& r) {
        r.Optional("appid", c.appid);
    });
    registry.Register<GetAwardByRewardVideo>("GetAwardByRewardVideo");
    registry.Register<TextTipPlaneScript>("TextTipPlaneScript",
                                          [](TextTipPlaneScript& c, engine::resources::FieldReader& r) {
                                              r.Optional("cell", c.cell);
                                          });
}

DesktopServices& CurrentDesktopServices() { return State().services; }

bool InstallDesktopServices(const DesktopServicesOptions& options, std::string* error) {
    auto& platform = engine::Platform::Current();
    const auto& settings = platform.GetSettings();
    auto& state = State();
    RegisterServiceKinds(engine::resources::ComponentRegistry::Global(),
                         engine::resources::DataAssetRegistry::Global());

    state.services.companion =
        DesktopCompanion::Install(DesktopCompanion::OptionsFromSettings(settings, options.hostClock, options.headless));
    state.services.ads = SimulatedAdNetwork::Install(SimulatedAdNetwork::OptionsFromSettings(settings, options.headless));

    auto& root = engine::Runtime::Current().GetScene().CreateRoot("Services");
    for (const char* name : {"DorvHuTuiSDK", "AdPacing", "TextTipPlane"})
        if (!Instantiate(options.contentDir, name, root, error)) return false;

    auto& report = engine::StateReport::Current();
    std::weak_ptr<DesktopCompanion> companion = state.services.companion;
    report.SetSection("companion", [companion] {
        auto c = companion.lock();
        return c ? c->StateJson() : nlohmann::json(nullptr);
    });
    std::weak_ptr<SimulatedAdNetwork> ads = state.services.ads;
    report.SetSection("ad_simulation", [ads] {
        auto a = ads.lock();
        return a ? a->StateJson() : nlohmann::json(nullptr);
    });

    AdvertismentManager::Init();
    state.pause = platform.OnApplicationPause().Subscribe([](bool paused) {
        if (paused) {
            AdvertismentManager::HideBanner();
        } else {
            AdvertismentManager::ShowBanner();
        }
    });
    return true;
}

}  // namespace game
