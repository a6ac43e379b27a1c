#pragma once
// The lists of templates that pools copy their cells from. A pool template is an object
// template whose root carries the pooled component; the pool copies the whole template
// and hands out the copy's component of the same exact class.
//
//     { "type": "EffecterSubCellData",
//       "poolData": [ { "index": 0, "data": "FindItemEffectSubCell" },
//                     { "index": 1, "data": "WrongEffectSubCell" } ] }

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "game/effects/pool_cell_type.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class PoolCellBase;

// A loaded template together with the pooled component on its kept root.
struct PoolCellTemplate {
    std::shared_ptr<engine::resources::TemplateAsset> asset;
    PoolCellBase* cell = nullptr;  // lives as long as `asset`

    explicit operator bool() const { return asset && cell; }
    PoolCellType Type() const;
    // A fresh copy under `parent` (alive in the scene at once); its component of the
    // same exact class as `cell`, or null when the copy could not be made.
    PoolCellBase* Instantiate(engine::GameObject& parent) const;
};

struct PoolDataInfo {
    std::int32_t index = 0;
    engine::resources::AssetRef<engine::resources::TemplateAsset> data;

    // The template with its pooled component; empty when the reference is unbound or its
    // root carries no pooled component.
    PoolCellTemplate Template() const;
};

class PoolBaseData : public engine::Asset {
  public:
    std::vector<PoolDataInfo> poolData;

    const std::vector<PoolDataInfo>& PoolData() const { return poolData; }
    // Nothing for an index outside 0..count-1; otherwise the template of the first entry
    // whose `index` field equals it, or nothing.
    virtual PoolCellTemplate GetData(std::int32_t index) const;

  protected:
    PoolBaseData() = default;  // only concrete lists exist
};

bool ReadValue(const nlohmann::json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, PoolDataInfo& out);
// Reads the "poolData" list of any concrete list kind.
void ReadPoolBaseData(PoolBaseData& asset, engine::resources::FieldReader& reader);

}  // namespace game
