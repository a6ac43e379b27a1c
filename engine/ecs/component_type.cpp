/*
 * Hands out component type ids in registration order and maps each id back to its description.
 * Registration is serialised by a mutex, while lookup takes no lock and reads an atomic slot.
 */
#include "engine/ecs/component_type.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine::ecs {
namespace {

struct TypeTable {
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::array<std::atomic<const TypeInfo*>, kMaxComponentTypes> byId{};
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

}  // namespace

namespace detail {

const TypeInfo& RegisterType(TypeInfo info) {
    TypeTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (table.owned.size() >= kMaxComponentTypes)
        throw std::length_error("too many component types (at most " + std::to_string(kMaxComponentTypes) +
                                "); cannot add " + info.name);
    info.id = static_cast<TypeId>(table.owned.size());
    // Each description has its own allocation, so references to it stay valid when the vector
    // reallocates.
    table.owned.push_back(std::make_unique<TypeInfo>(std::move(info)));
    const TypeInfo* stored = table.owned.back().get();
    // Pairs with the acquire load in TypeById: a reader that sees the pointer also sees the
    // finished fields.
    table.byId[stored->id].store(stored, std::memory_order_release);
    return *stored;
}

}  // namespace detail

const TypeInfo& TypeById(TypeId id) {
    const TypeInfo* info =
        id < kMaxComponentTypes ? Table().byId[id].load(std::memory_order_acquire) : nullptr;
    if (!info) throw std::out_of_range("no component type with id " + std::to_string(id));
    return *info;
}

}  // namespace engine::ecs
