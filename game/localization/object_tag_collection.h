#pragma once
// Clue tag -> the string-collection id of the tag's name. The data registry holds the
// game's one collection; tag cells ask it for the name to show.
//
//     { "type": "ObjectTagCollection", "name": "ObjectTagCollection",
//       "dataList": [ { "id": 1, "mlsId": 100001 } ] }
//
// `id` is the tag's value as a number, so this table does not depend on the clue-tag
// enum of the levels.

#include <cstdint>
#include <vector>

#include "engine/core/asset.h"

namespace game {

class ObjectTagCollection : public engine::Asset {
  public:
    struct Data {
        std::int64_t id = 0;     // the clue tag's value
        std::int64_t mlsId = 0;  // its name in the string collection
    };

    std::vector<Data> dataList;

    // The mlsId of the first entry for this tag; 0 when there is none.
    std::int64_t GetMlsId(std::int64_t tag) const;
};

}  // namespace game
