#pragma once
// The game's text look-ups by id for code that has no registry at hand: the string
// collection's texts and the string id of a clue tag's name. The data registry hands
// its two collections over once it has loaded (Use); until then a text reads "ID-" and
// its id, and a tag has no name. The collections are held weakly (the registry owns
// them) by the current runtime, so a new runtime starts without any.

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class MLSCollection;
class ObjectTagCollection;

struct TextLookup {
    static void Use(std::weak_ptr<const MLSCollection> texts, std::weak_ptr<const ObjectTagCollection> tags);
    // The collection's text of `id`; "ID-" and the id when there is none.
    static std::string GetMls(std::int64_t id);
    // The string id of the tag's name; 0 (with a warning) when nothing is known of it.
    static std::int64_t GetTagMlsId(std::int32_t tag);
};

}  // namespace game
