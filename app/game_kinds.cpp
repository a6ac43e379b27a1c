/*
 * Keeps the registration functions of the game's modules in one list and runs them against the two
 * registries it is given, so that different callers register the same kinds.
 */
#include "app/game_kinds.h"

#include "game/assets/asset_kinds.h"
#include "game/assets/transform_world_position_linker.h"
#include "game/audio/audio_content.h"
#include "game/boot/startup_kinds.h"
#include "game/effects/effects_content.h"
#include "game/level_ui/level_finished_kinds.h"
#include "game/level_ui/level_interface_kinds.h"
#include "game/levels/level_kinds.h"
#include "game/localization/localization_content.h"
#include "game/menus/menu_kinds.h"
#include "game/panels/panel_kinds.h"
#include "game/scene_music/scene_music.h"
#include "game/services/desktop_services.h"
#include "game/tutorial/tutorial_kinds.h"

namespace app {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls get the same vector.
const std::vector<KindRegistration>& GameKindRegistrations() {
    static const std::vector<KindRegistration> kGameKinds = {
        game::RegisterStartupKinds,         game::RegisterLocalizationContent,
        game::RegisterAssetKinds,           game::RegisterMenuKinds,
        game::RegisterLevelKinds,           game::RegisterServiceKinds,
        game::RegisterAudioContent,         game::RegisterEffectsContent,
        game::RegisterPositionLinkingKinds, game::RegisterPanelKinds,
        game::RegisterLevelInterfaceKinds,  game::RegisterTutorialKinds,
        game::RegisterLevelFinishedKinds,   game::RegisterSceneMusicKinds,
    };
    return kGameKinds;
}

void RegisterGameKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry& dataAssets) {
    // Functions run in list order, and both registries go to each one, whichever of them it fills.
    for (auto registration : GameKindRegistrations()) registration(components, dataAssets);
}

}  // namespace app
