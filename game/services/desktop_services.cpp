/*
 * Sets up the desktop's services in the current runtime and keeps what was made.
 * InstallDesktopServices registers the component kinds, then installs the companion and the
 * simulated ad network, and then builds the service templates, whose components rely on both
 * steps. A template that fails is reported and skipped. The report sections, the advertisement
 * facade and the pause subscription come last, and CurrentDesktopServices hands out the results,
 * which are held per runtime.
 */
#include "game/services/desktop_services.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"
#include "engine/platform/platform.h"
#include "engine/platform/state_report.h"
#include "engine/render/camera.h"
#include "engine/resources/content_pack.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/rect_transform.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/advertisment_manager.h"
#include "game/services/desktop_companion.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/simulated_ad_network.h"
#include "game/services/simulated_ad_screen.h"

namespace game {
namespace {

struct DesktopServicesState {
    DesktopServices services;
    engine::rx::Disposable pause;
};

DesktopServicesState& State() {
    return engine::Runtime::Current().Service<DesktopServicesState>();
}

// Builds a template of the content pack under `parent`; copies of other templates it
// names are found in the pack too.
bool Instantiate(const engine::resources::ContentPack& pack, const std::string& address,
                 engine::GameObject& parent, std::string* error) {
    // Parsed files by file name, so a template used several times in one call is parsed once.
    // TemplateSource carries a pointer to the stored JSON, and std::map keeps its elements in
    // place while nested templates add more.
    std::map<std::string, nlohmann::json> parsed;
    auto load = [&](std::string_view name) -> engine::resources::TemplateSource {
        const auto* entry = pack.Find(name);
        // An unknown address, an entry of another kind and an entry marked with an error all give
        // an empty source, which the root check below turns into a message.
        if (!entry || entry->kind != engine::resources::AddressKind::Template || !entry->error.empty())
            return {};
        auto it = parsed.find(entry->file);
        if (it == parsed.end()) {
            std::string text;
            if (engine::files::ReadWhole(entry->absolute, engine::files::kContentLimit, text, nullptr) !=
                engine::files::ReadStatus::Ok)
                return {};
            // With exceptions off, malformed JSON parses to a discarded value. It is stored too,
            // so later requests for the same file fail at the check below without another read.
            it = parsed.emplace(entry->file, nlohmann::json::parse(text, nullptr, false)).first;
        }
        if (it->second.is_discarded()) return {};
        return {&it->second, entry->file};
    };
    const auto root = load(address);
    if (!root.json) {
        *error = "no readable template at address '" + address + "' in " + pack.Root();
        return false;
    }
    engine::resources::ReadContext ctx(pack.Root());
    engine::resources::BuildOptions options;
    options.templates = load;
    auto tree =
        engine::resources::BuildTemplate(*root.json, engine::resources::JsonPath(root.file), ctx, options);
    // A tree alone is not enough: errors gathered in the context refuse it too, so a template that
    // read with errors is not attached to `parent`.
    if (!tree || !ctx.Ok()) {
        *error = ctx.AllErrors();
        return false;
    }
    tree->SetParent(&parent, false);
    return true;
}

}  // namespace

// Templates name their components by these strings, so this has to run before templates are built.
// Fields are read with Optional, so a template may leave them out.
void RegisterServiceKinds(engine::resources::ComponentRegistry& registry,
                          engine::resources::DataAssetRegistry& dataAssets) {
    dataAssets.Register<PlayerDataMgr>("PlayerDataMgr", ReadPlayerDataMgr);
    registry.Register<DorvHuTuiSDK>("DorvHuTuiSDK", [](DorvHuTuiSDK& c, engine::resources::FieldReader& r) {
        r.Optional("appid", c.appid);
    });
    registry.Register<GetAwardByRewardVideo>("GetAwardByRewardVideo");
    registry.Register<SimulatedAdScreen>("SimulatedAdScreen",
                                         [](SimulatedAdScreen& c, engine::resources::FieldReader& r) {
                                             r.Optional("banner", c.banner)
                                                 .Optional("fullScreen", c.fullScreen)
                                                 .Optional("headline", c.headline)
                                                 .Optional("status", c.status)
                                                 .Optional("progress", c.progress)
                                                 .Optional("progressFill", c.progressFill)
                                                 .Optional("closeButton", c.closeButton);
                                         });
    registry.Register<TextTipPlaneScript>("TextTipPlaneScript",
                                          [](TextTipPlaneScript& c, engine::resources::FieldReader& r) {
                                              r.Optional("cell", c.cell)
                                                  .Optional("CloseBtn", c.CloseBtn)
                                                  .Optional("InvokeBtn", c.InvokeBtn)
                                                  .Optional("Showtext", c.Showtext)
                                                  .Optional("Tittle", c.Tittle);
                                          });
}

DesktopServices& CurrentDesktopServices() {
    return State().services;
}

// `error` must point to a string: each failed template appends its reason to what is already
// there, so two failures read "first; second".
bool InstallDesktopServices(const DesktopServicesOptions& options, std::string* error) {
    auto& platform = engine::Platform::Current();
    const auto& settings = platform.GetSettings();
    auto& state = State();
    RegisterServiceKinds(engine::resources::ComponentRegistry::Global(),
                         engine::resources::DataAssetRegistry::Global());

    // The companion has to be on the native bridge before the DorvHuTuiSDK template is built,
    // because that component's Awake calls initAD, and a failed call is only logged, not repeated.
    state.services.companion = DesktopCompanion::Install(
        DesktopCompanion::OptionsFromSettings(settings, options.hostClock, options.headless));
    state.services.ads =
        SimulatedAdNetwork::Install(SimulatedAdNetwork::OptionsFromSettings(settings, options.headless));

    auto& scene = engine::Runtime::Current().GetScene();
    if (!engine::Camera::Main()) {
        // The overlay is drawn through the main camera; until the game's scene brings one.
        auto& camera = scene.CreateRoot("Services Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().SetOrthographicSize(6.4f);
    }
    const auto pack = engine::resources::ContentPack::Open(options.contentDir);
    auto& root = scene.CreateRoot("Services");
    // Each part that cannot be made is left out (its callers have their safe defaults);
    // the others are still made.
    bool complete = true;
    // `why` starts empty for each name, and a failure clears `complete` without ending the loop.
    for (const char* name : {"DorvHuTuiSDK", "AdPacing", "ServicesOverlay"}) {
        std::string why;
        if (Instantiate(pack, name, root, &why)) continue;
        complete = false;
        *error += (error->empty() ? "" : "; ") + why;
    }

    auto& report = engine::StateReport::Current();
    // The report holds weak references, so its sections do not prolong the life of the companion
    // or the ad network; once the object is gone, its section reads null.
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
    // The callback captures nothing and goes through the static facade, so it depends on no object
    // made above.
    state.pause = platform.OnApplicationPause().Subscribe([](bool paused) {
        if (paused) {
            AdvertismentManager::HideBanner();
        } else {
            AdvertismentManager::ShowBanner();
        }
    });
    return complete;
}

}  // namespace game
