/*
 * Looks data-asset kinds up by exact name, with Names() in sorted order. No lock guards the map,
 * so registering must not overlap lookups made on loader threads.
 */
#include "engine/resources/data_asset_registry.h"

namespace engine::resources {

DataAssetRegistry& DataAssetRegistry::Global() {
    static DataAssetRegistry registry;
    return registry;
}

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> DataAssetRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

}  // namespace engine::resources
