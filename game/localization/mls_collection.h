#pragma once
// The string collection: one flat list of text id -> multi-language string, reached
// through the data registry. Clue-tag names, the texts of text providers, talk events
// and statistics labels live here.
//
//     { "type": "MLSCollection", "name": "MLSCollection",
//       "dataList": [ { "id": 100001, "MLS": { "Chinese": "武器", "English": "Weapon",
//                                              "ChineseTraditional": "武器" } } ] }

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "game/localization/multi_language_string.h"

namespace game {

class MLSCollection : public engine::Asset {
  public:
    struct Data {
        std::int64_t id = 0;
        MultiLanguageString MLS;
    };

    std::vector<Data> dataList;

    // The text form of the first entry with this id, or nothing.
    std::optional<std::string> GetString(std::int64_t id) const;
    const Data* Find(std::int64_t id) const;
};

// The registry's text lookup: the collection's text of `id`, or "ID-" and the id when
// there is no entry, no collection, or the text is empty or only white space.
std::string GetMlsText(const MLSCollection* collection, std::int64_t id);

// Lookup for places that have no registry at hand (text providers, cells). It reads the
// collection the registry hands over at start-up; until then, and once that collection
// is gone, every id reads as "ID-" and the id.
struct MLSCollectionStaticMethod {
    // `o` is the caller; it plays no part in the lookup.
    static std::string GetMls(const void* o, std::int64_t id);
    // The registry's collection (held weakly: the registry owns it).
    static void UseCollection(std::weak_ptr<const MLSCollection> collection);
};

}  // namespace game
