/*
 * Ties three type names used in content to their classes and the functions that read their fields.
 * The registry and the statistics are data assets, while the scene root is a component with its
 * reader written in place. Content naming these types depends on this having run first.
 */
#include "game/boot/startup_kinds.h"

#include "game/boot/game_manager.h"
#include "game/boot/scene_root_script.h"
#include "game/persistence/stats_manager.h"

namespace game {

void RegisterStartupKinds(engine::resources::ComponentRegistry& components,
                          engine::resources::DataAssetRegistry& dataAssets) {
    dataAssets.Register<GameManager>("GameManager", ReadGameManager);
    dataAssets.Register<StatsManager>("StatsManager", ReadStatsManager);
    components.Register<SceneRootScript>("SceneRootScript",
                                         [](SceneRootScript& s, engine::resources::FieldReader& r) {
                                             // All six are required: Awake passes four parents on
                                             // without testing them, and Start makes the loading
                                             // panel under the last.
                                             r.Required("loadPrefab", s.loadPrefab)
                                                 .Required("GameRoot", s.GameRoot)
                                                 .Required("UiRoot", s.UiRoot)
                                                 .Required("MaskRoot", s.MaskRoot)
                                                 .Required("SpriteMask", s.SpriteMask)
                                                 .Required("UI_Root_Loading", s.UI_Root_Loading);
                                         });
}

}  // namespace game
