/*
 * Looks component kinds up by exact name in one name-ordered map; a pointer from Find survives
 * later registrations, though registering that name again overwrites the entry behind it.
 */
#include "engine/resources/component_registry.h"

namespace engine::resources {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

}  // namespace engine::resources
