#pragma once
// AssetData: the record of one loadable asset, listed in the game's registry. It owns
// the asset's entity (made once, at start-up) and reacts to the load and release
// notices of the asset loading system: the kinds below keep the loaded object and do
// what needs real objects (instantiating a template, running a data asset's Init).
//
// The table of records by key (assetsDic) belongs to the current runtime.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ecs/entity.h"
#include "engine/rx/disposable.h"
#include "game/startup/event_message.h"

namespace engine::ecs {
class World;
}

namespace game {

struct AssetNotice;  // game/startup/message_faces.h

class SceneInfo;

class AssetData : public std::enable_shared_from_this<AssetData> {
  public:
    AssetData() = default;
    virtual ~AssetData();
    AssetData(const AssetData&) = delete;
    AssetData& operator=(const AssetData&) = delete;

    // The loader's address of the asset and the entity's name.
    std::string Key;
    // Load at start and keep loaded for the whole run.
    bool Persistent = false;
    // Order in which a scene instantiates its templates (ascending).
    std::int32_t InstantiateOrder = 0;
    // The entity manager that made the entity.
    engine::ecs::World* manager = nullptr;

    // None until InitEntity.
    engine::ecs::Entity entity() const { return entity_; }

    // Makes the entity, its name and marker, subscribes to the load and release notices
    // and enters the record into assetsDic. Does nothing the second time. A key that is
    // already in the table (a duplicate in the registry) is refused with a logged error:
    // the table keeps the first record.
    void InitEntity(engine::ecs::World& world);

    // The record with that key, or null.
    static std::shared_ptr<AssetData> GetAsset(std::string_view key);
    static const std::map<std::string, std::shared_ptr<AssetData>, std::less<>>& assetsDic();

    virtual void InitEntityComponents() = 0;
    virtual void OnLoadToMemory(const AssetNotice& loaded) = 0;
    virtual void OnReleaseFromMemory(const AssetNotice& released) = 0;
    virtual void OnLoadToScene(SceneInfo& scene);
    virtual void OnDestroyFromScene(SceneInfo& scene);

  protected:
    engine::ecs::Entity entity_;

  private:
    engine::rx::Disposable subscription_;
};

}  // namespace game
