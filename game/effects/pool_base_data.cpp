/*
 * Resolves list entries into templates paired with the pooled component on their root, and makes
 * scene copies of them. An entry's reference yields the asset, the asset's root yields the
 * component, and that component's run-time class later picks its counterpart out of each fresh
 * copy. The readers fill the entries from JSON.
 */
#include "game/effects/pool_base_data.h"

#include "engine/resources/field_reader.h"
#include "game/effects/pool_cell_base.h"

namespace game {

PoolCellType PoolCellType::OfObject(const PoolCellBase& cell) {
    return {typeid(cell), engine::ecs::ReadableTypeName(typeid(cell)), false};
}

PoolCellType PoolCellTemplate::Type() const {
    return cell ? PoolCellType::OfObject(*cell) : PoolCellType{};
}

PoolCellBase* PoolCellTemplate::Instantiate(engine::GameObject& parent) const {
    if (!*this) return nullptr;
    engine::GameObject* copy = asset->Instantiate(&parent);
    if (!copy) return nullptr;
    // The class is compared exactly, so a component of a derived or base class does not match;
    // that equality is also what justifies the static_cast below.
    const std::type_index wanted = typeid(*cell);
    for (auto& c : copy->Components()) {
        if (c->IsDestroyed() || std::type_index(typeid(*c)) != wanted) continue;
        return static_cast<PoolCellBase*>(c.get());
    }
    return nullptr;
}

PoolCellTemplate PoolDataInfo::Template() const {
    auto asset = data.Shared();
    if (!asset) return {};
    PoolCellBase* cell = asset->RootComponent<PoolCellBase>();
    if (!cell) return {};
    return {std::move(asset), cell};
}

PoolCellTemplate PoolBaseData::GetData(std::int32_t index) const {
    // The bound is the list's size although the match is on the field: with two entries numbered 0
    // and 5, asking for 5 yields nothing.
    if (index < 0 || index >= static_cast<std::int32_t>(poolData.size())) return {};
    for (const auto& entry : poolData)
        if (entry.index == index) return entry.Template();
    return {};
}

bool ReadValue(const nlohmann::json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, PoolDataInfo& out) {
    engine::resources::FieldReader r(j, at, ctx);
    r.Required("index", out.index).Required("data", out.data);
    r.Finish();
    return ctx.Ok();
}

void ReadPoolBaseData(PoolBaseData& asset, engine::resources::FieldReader& reader) {
    reader.Required("poolData", asset.poolData);
}

}  // namespace game
