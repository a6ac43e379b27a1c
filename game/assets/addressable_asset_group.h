#pragma once
// AddressableAssetGroup: a data asset naming a set of loadable assets by key, plus
// nested groups whose assets belong to it too. Its entity carries the child keys, which
// the related-entity search turns into child entities; a load request on the group
// loads them all. Content:
//
//     { "type": "AddressableAssetGroup", "childAssetsKey": ["HomeBackground"],
//       "childGroups": ["CommonUi"] }
//
// The group's name (its entity's name) is its address.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/ecs/entity.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/field_reader.h"

namespace engine::ecs {
class World;
}

namespace game {

class AssetData;

// Made through std::make_shared (the loader does), so a scene can hand itself to the
// scene table.
class AddressableAssetGroup : public engine::Asset,
                              public std::enable_shared_from_this<AddressableAssetGroup> {
  public:
    std::vector<std::string> childAssetsKey;
    // Must not contain each other in a circle (the loader refuses such content).
    std::vector<engine::resources::AssetRef<AddressableAssetGroup>> childGroups;

    engine::ecs::World* manager = nullptr;
    engine::ecs::Entity entity() const { return entity_; }

    // Makes the entity once: name, group marker and the list of child keys.
    void InitEntity(engine::ecs::World& world);
    virtual void InitEntityComponents();

    // The records of childAssetsKey (keys without a record are skipped), then those of
    // each nested group, without repeats (first place kept). Computed on the first call
    // and kept: a record registered later is not included.
    const std::vector<std::shared_ptr<AssetData>>& GetChildAssets();

  protected:
    engine::ecs::Entity entity_;

  private:
    std::optional<std::vector<std::shared_ptr<AssetData>>> allAssets_;
};

// Reads the group's own fields (shared by the scene description's reader).
void ReadAddressableAssetGroup(AddressableAssetGroup& group, engine::resources::FieldReader& reader);

}  // namespace game
