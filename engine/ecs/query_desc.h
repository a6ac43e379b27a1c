#pragma once
// What a query selects: entities that have every type of the "all" set and none of the
// "none" set. Buffers count as types (Buffer<Element>). A "changed" type narrows a
// query to the entities whose component of that type was marked changed since the
// query's previous pass (World::MarkChanged / World::Set).
//
//     world.Query(All<NameCpn, AssetDataCpn>().None<ProgressCpn>())
//     world.Query(All<TimerDataCpn>().Changed<TimerDataCpn>())

#include <optional>

#include "engine/ecs/component_type.h"

namespace engine::ecs {

class QueryDesc {
  public:
    template <ComponentType... Ts>
    QueryDesc& All() {
        (all_.set(TypeIdOf<Ts>()), ...);
        return *this;
    }
    template <ComponentType... Ts>
    QueryDesc& None() {
        (none_.set(TypeIdOf<Ts>()), ...);
        return *this;
    }
    // The type also joins the "all" set. One changed type per query.
    template <ComponentType T>
    QueryDesc& Changed() {
        changed_ = TypeIdOf<T>();
        all_.set(*changed_);
        return *this;
    }

    const ComponentMask& AllMask() const { return all_; }
    const ComponentMask& NoneMask() const { return none_; }
    const std::optional<TypeId>& ChangedType() const { return changed_; }

    bool Matches(const ComponentMask& m) const { return (m & all_) == all_ && (m & none_).none(); }
    bool operator==(const QueryDesc&) const = default;

  private:
    ComponentMask all_;
    ComponentMask none_;
    std::optional<TypeId> changed_;
};

template <ComponentType... Ts>
QueryDesc All() {
    return QueryDesc().All<Ts...>();
}
template <ComponentType... Ts>
QueryDesc None() {
    return QueryDesc().None<Ts...>();
}

}  // namespace engine::ecs
