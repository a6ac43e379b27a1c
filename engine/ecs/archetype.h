#pragma once
// Storage of the entity world (internal to engine/ecs; game code uses World and Query).
//
// Entities with the same set of component types share an archetype: one column per
// type, rows in step, so a pass over matching entities walks plain arrays. Adding or
// removing a component moves the entity's row to the archetype of the new set.
// Queries match archetypes, not entities: a query that selects nobody costs the number
// of archetypes, however many entities the world holds.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ecs/component_type.h"
#include "engine/ecs/entity.h"

namespace engine::ecs::detail {

struct Column {
    const TypeInfo* type = nullptr;
    std::byte* data = nullptr;  // null for tags

    void* At(size_t row) const { return data + row * type->size; }
};

class Archetype {
  public:
    Archetype(ComponentMask mask, std::vector<TypeId> types);
    ~Archetype();
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    const ComponentMask& Mask() const { return mask_; }
    const std::vector<TypeId>& Types() const { return types_; }
    size_t Size() const { return entities_.size(); }
    const std::vector<Entity>& Entities() const { return entities_; }
    Entity EntityAt(size_t row) const { return entities_[row]; }

    bool Has(TypeId type) const { return type < columnOf_.size() && columnOf_[type] >= 0; }
    // The column of a type, or null when the archetype has none.
    const Column* ColumnFor(TypeId type) const {
        return Has(type) ? &columns_[static_cast<size_t>(columnOf_[type])] : nullptr;
    }
    const std::vector<Column>& Columns() const { return columns_; }

    // A new row for `entity` whose cells are not constructed yet; the caller constructs
    // every column's cell.
    std::uint32_t AppendUninitialised(Entity entity);
    // Destroys the row's cells and fills the hole with the last row. Returns the entity
    // that moved into `row`, or null when the row was the last.
    Entity RemoveRow(std::uint32_t row);
    // Like RemoveRow for a row whose cells have already been moved out or destroyed.
    Entity ForgetRow(std::uint32_t row);

    // Moves a cell and ends the source's life.
    static void Relocate(const TypeInfo& type, void* to, void* from);

    // Cached neighbours: the archetype with one type more or less.
    std::unordered_map<TypeId, Archetype*> addEdges;
    std::unordered_map<TypeId, Archetype*> removeEdges;

  private:
    void Grow();

    ComponentMask mask_;
    std::vector<TypeId> types_;
    std::vector<Column> columns_;
    std::vector<std::int16_t> columnOf_;
    std::vector<Entity> entities_;
    size_t capacity_ = 0;
};

}  // namespace engine::ecs::detail
