#include "game/assets/related_entity_search_system.h"

#include <unordered_map>
#include <vector>

#include "game/assets/asset_components.h"

namespace game {

using engine::ecs::All;
using engine::ecs::Buffer;
using engine::ecs::Entity;
using engine::ecs::World;

namespace {

// Moves every name found in `lookup` from the name list to the entity list; an emptied
// name list is dropped at the end of the phase.
template <class NameElement, class EntityElement>
void Resolve(World& w, engine::ecs::EntityQuery& query,
             const std::vector<RelatedEntitySearchSystem::NameData>& table,
             const std::unordered_map<engine::ecs::FixedText, size_t>& lookup) {
    query.ForEach([&](Entity owner, Buffer<NameElement>& names, Buffer<EntityElement>& entities) {
        for (size_t i = 0; i < names.Length();) {
            auto found = lookup.find(names[i].name);
            if (found == lookup.end()) {
                ++i;
                continue;
            }
            entities.Add({table[found->second].entity});
            names.RemoveAt(i);
        }
        if (names.Empty()) w.Commands().RemoveBuffer<NameElement>(owner);
    });
}

}  // namespace

void RelatedEntitySearchSystem::OnCreate(World& w) {
    withNames1_ = &w.Query(All<Buffer<RelatedEntityNameBuffer_1>>());
    withNames2_ = &w.Query(All<Buffer<RelatedEntityNameBuffer_2>>());
    named_ = &w.Query(All<NameCpn>());
    resolve1_ = &w.Query(All<Buffer<RelatedEntityNameBuffer_1>, Buffer<RelatedEntityBuffer_1>>());
    resolve2_ = &w.Query(All<Buffer<RelatedEntityNameBuffer_2>, Buffer<RelatedEntityBuffer_2>>());
}

void RelatedEntitySearchSystem::OnUpdate(World& w) {
    if (!withNames1_->Any() && !withNames2_->Any()) return;
    if (!resolve1_->Any() && !resolve2_->Any()) return;  // entity lists not added yet
    // The table in query order; where two entities share a name the first one wins.
    std::vector<NameData> table;
    table.reserve(named_->Count());
    std::unordered_map<engine::ecs::FixedText, size_t> lookup;
    lookup.reserve(table.capacity());
    named_->ForEach([&](Entity e, const NameCpn& n) {
        lookup.emplace(n.name, table.size());
        table.push_back({e, n.name});
    });
    Resolve<RelatedEntityNameBuffer_1, RelatedEntityBuffer_1>(w, *resolve1_, table, lookup);
    Resolve<RelatedEntityNameBuffer_2, RelatedEntityBuffer_2>(w, *resolve2_, table, lookup);
}

}  // namespace game
