/*
 * Compares each non-empty key with those before it, so a duplicate fails at the later of the two
 * fields; an empty key fails only where its field is present.
 */
#include "game/persistence/internal/save_keys.h"

namespace game {

void RequireDistinctSaveKeys(engine::resources::FieldReader& reader, std::span<const NamedSaveKey> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& [field, key] = keys[i];
        if (key->empty() && reader.Has(field)) reader.Fail(field, "a save key must not be empty");
        for (size_t j = 0; j < i; ++j)
            if (!key->empty() && *key == *keys[j].second)
                reader.Fail(field, std::string("same save key as ") + keys[j].first);
    }
}

}  // namespace game
