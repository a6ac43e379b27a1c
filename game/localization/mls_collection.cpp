/*
 * Looks up texts by id, and turns every failed lookup into the visible text of MissingMlsText.
 * GetMls works on the collection last given to UseCollection.
 */
#include "game/localization/mls_collection.h"

#include "game/localization/text_fallbacks.h"

namespace game {
namespace {
// Held weakly, so registering a collection does not keep it alive.
std::weak_ptr<const MLSCollection>& RegistryCollection() {
    static std::weak_ptr<const MLSCollection> collection;
    return collection;
}
}  // namespace

const MLSCollection::Data* MLSCollection::Find(std::int64_t id) const {
    // If an id occurs twice, the first entry wins.
    for (const auto& d : dataList)
        if (d.id == id) return &d;
    return nullptr;
}

std::optional<std::string> MLSCollection::GetString(std::int64_t id) const {
    const Data* d = Find(id);
    if (!d) return std::nullopt;
    return d->MLS.ToString();
}

std::string GetMlsText(const MLSCollection* collection, std::int64_t id) {
    std::optional<std::string> text = collection ? collection->GetString(id) : std::nullopt;
    // No collection, an unknown id and a blank text all end here.
    if (!text || IsBlankText(*text)) return MissingMlsText(id);
    return std::move(*text);
}

std::string MLSCollectionStaticMethod::GetMls(const void*, std::int64_t id) {
    // The locked pointer keeps the collection alive during the lookup; once it has expired, this
    // is null.
    const auto collection = RegistryCollection().lock();
    return GetMlsText(collection.get(), id);
}

void MLSCollectionStaticMethod::UseCollection(std::weak_ptr<const MLSCollection> collection) {
    RegistryCollection() = std::move(collection);
}

}  // namespace game
