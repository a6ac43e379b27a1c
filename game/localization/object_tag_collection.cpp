/*
 * Maps a tag to its text id by linear search; the first match wins.
 */
#include "game/localization/object_tag_collection.h"

namespace game {

std::int64_t ObjectTagCollection::GetMlsId(std::int64_t tag) const {
    for (const auto& d : dataList)
        if (d.id == tag) return d.mlsId;
    return 0;
}

}  // namespace game
