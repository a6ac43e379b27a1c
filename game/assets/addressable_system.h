#pragma once
// AddressableSystem: turns load and release requests on asset groups into loads and
// releases of their assets through the asset loader, and announces each with a message
// (AssetsLoaded one frame after the load finished, AssetsReleased at once).
//
// Sharing works by holder lists: a group being loaded enters itself into the holder
// list of each child; an asset is wanted while it has a holder or is persistent, loaded
// while wanted and released as soon as it is not.
//
// A load that fails is tried again after a short pause, at most kMaxLoadAttempts times
// in all; then the asset stays in Error (logged with its key and the loader's error),
// every group holding it goes to Error, and the scene system reports the failure. A
// failed asset that nobody wants any more starts afresh at its next request.
//
// Idle frames cost nothing per asset: the asset pass follows change marks on
// AssetLoadingStateCpn, set wherever an asset needs another look (its holders changed,
// it is loading, it must retry).

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/resources/asset_loader.h"

namespace game {

class AddressableSystem : public engine::ecs::System {
  public:
    static constexpr int kMaxLoadAttempts = 3;
    static constexpr double kRetryDelaySeconds = 0.5;

    // Loads through `loader` (default: the runtime's loader).
    explicit AddressableSystem(engine::resources::AssetLoader* loader = nullptr) : loader_(loader) {}

    void OnCreate(engine::ecs::World& world) override;
    void OnUpdate(engine::ecs::World& world) override;
    void OnDestroy(engine::ecs::World& world) override;

    // Asset entity -> loader handle of its current load.
    const std::map<engine::ecs::Entity, engine::resources::AssetHandle>& assetsHandlerDic() const {
        return assetsHandlerDic_;
    }
    // The asset has used up its load attempts.
    bool HasFailedForGood(engine::ecs::Entity asset) const;
    // Keys of the children of a group that have failed for good, with the loader's errors.
    std::vector<std::string> FailedChildren(engine::ecs::World& world, engine::ecs::Entity group) const;
    // A new entry of a failed scene: its assets get a fresh set of attempts.
    void ForgetFailures(engine::ecs::World& world, engine::ecs::Entity group);

  private:
    struct Failure {
        int attempts = 0;
        double retryAt = 0.0;
        std::string error;
    };

    void GroupLoadPass(engine::ecs::World& world);
    void GroupReleasePass(engine::ecs::World& world);
    void AssetPass(engine::ecs::World& world);
    void EquipPasses(engine::ecs::World& world);
    bool HasFailedChild(engine::ecs::World& world, engine::ecs::Entity group) const;
    engine::resources::AssetLoader& Loader();

    engine::resources::AssetLoader* loader_;
    std::map<engine::ecs::Entity, engine::resources::AssetHandle> assetsHandlerDic_;
    std::unordered_map<engine::ecs::Entity, Failure> failures_;

    engine::ecs::EntityQuery* groupLoad_ = nullptr;
    engine::ecs::EntityQuery* groupRelease_ = nullptr;
    engine::ecs::EntityQuery* assets_ = nullptr;
    engine::ecs::EntityQuery* assetsWithoutHolders_ = nullptr;
    engine::ecs::EntityQuery* assetsWithoutProgress_ = nullptr;
    engine::ecs::EntityQuery* assetsWithoutState_ = nullptr;
    engine::ecs::EntityQuery* conflicts_ = nullptr;
    engine::ecs::EntityQuery* groupsWithoutChildren_ = nullptr;
    engine::ecs::EntityQuery* groupsWithoutProgress_ = nullptr;
    engine::ecs::EntityQuery* groupsWithoutState_ = nullptr;
};

}  // namespace game
