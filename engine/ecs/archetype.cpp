/*
 * Stores component values in one raw array per type, where a given row of each array belongs to
 * the entity at that row of entities_. Rows stay packed: appending grows the arrays when they are
 * full, and both ways of removing a row move the last row into the gap and report which entity
 * changed place. Cells are raw memory, so construction, moves and destruction go through TypeInfo.
 * Types of size 0 have a column but no memory, and the loops that touch cells skip them.
 */
#include "engine/ecs/archetype.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine::ecs::detail {
namespace {

std::byte* Allocate(const TypeInfo& type, size_t count) {
    return static_cast<std::byte*>(::operator new(type.size* count, std::align_val_t(type.align)));
}

void Free(const TypeInfo& type, std::byte* data) {
    if (data) ::operator delete(data, std::align_val_t(type.align));
}

}  // namespace

void Archetype::Relocate(const TypeInfo& type, void* to, void* from) {
    if (type.trivial) {
        std::memcpy(to, from, type.size);
        return;
    }
    type.moveConstruct(to, from);
    type.destroy(from);
}

Archetype::Archetype(ComponentMask mask, std::vector<TypeId> types) : mask_(mask), types_(std::move(types)) {
    std::sort(types_.begin(), types_.end());
    const TypeId largest = types_.empty() ? 0 : types_.back();
    // Indexed by type id, with -1 meaning absent. Types {2, 5} give six slots, slot 2 holding
    // column 0 and slot 5 holding column 1.
    columnOf_.assign(static_cast<size_t>(largest) + 1, -1);
    for (TypeId id : types_) {
        columnOf_[id] = static_cast<std::int16_t>(columns_.size());
        columns_.push_back({&TypeById(id), nullptr});
    }
}

Archetype::~Archetype() {
    for (auto& column : columns_) {
        if (column.type->size == 0) continue;
        if (!column.type->trivial)
            for (size_t row = 0; row < entities_.size(); ++row) column.type->destroy(column.At(row));
        Free(*column.type, column.data);
    }
}

void Archetype::Grow() {
    const size_t next = std::max<size_t>(16, capacity_ * 2);
    for (auto& column : columns_) {
        const TypeInfo& type = *column.type;
        if (type.size == 0) continue;
        std::byte* grown = Allocate(type, next);
        for (size_t row = 0; row < entities_.size(); ++row)
            Relocate(type, grown + row * type.size, column.data + row * type.size);
        Free(type, column.data);
        column.data = grown;
    }
    capacity_ = next;
}

std::uint32_t Archetype::AppendUninitialised(Entity entity) {
    // Growing must come before the push, because Grow relocates entities_.size() rows and the new
    // row has no constructed cells yet.
    if (entities_.size() == capacity_) Grow();
    entities_.push_back(entity);
    return static_cast<std::uint32_t>(entities_.size() - 1);
}

Entity Archetype::RemoveRow(std::uint32_t row) {
    const size_t last = entities_.size() - 1;
    for (auto& column : columns_) {
        const TypeInfo& type = *column.type;
        if (type.size == 0) continue;
        // Destroyed first because Relocate constructs into the cell as raw memory and would not
        // end the old value's life.
        if (!type.trivial) type.destroy(column.At(row));
        if (row != last) Relocate(type, column.At(row), column.At(last));
    }
    Entity moved = Entity::Null();
    if (row != last) {
        entities_[row] = entities_[last];
        moved = entities_[row];
    }
    entities_.pop_back();
    return moved;
}

Entity Archetype::ForgetRow(std::uint32_t row) {
    const size_t last = entities_.size() - 1;
    Entity moved = Entity::Null();
    if (row != last) {
        for (auto& column : columns_)
            if (column.type->size != 0) Relocate(*column.type, column.At(row), column.At(last));
        entities_[row] = entities_[last];
        moved = entities_[row];
    }
    entities_.pop_back();
    return moved;
}

}  // namespace engine::ecs::detail
