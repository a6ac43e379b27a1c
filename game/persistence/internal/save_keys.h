#pragma once
// The check every data asset that names its own save keys runs on them: a key that is
// given must not be empty, and no two of them may be the same (two values on one key
// would overwrite each other in the save). Each fault fails the reader at its field.

#include <span>
#include <string>
#include <utility>

#include "engine/resources/field_reader.h"

namespace game {

// (field name, the key read from it), in the order of the content.
using NamedSaveKey = std::pair<const char*, const std::string*>;

void RequireDistinctSaveKeys(engine::resources::FieldReader& reader, std::span<const NamedSaveKey> keys);

}  // namespace game
