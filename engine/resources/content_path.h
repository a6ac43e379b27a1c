#pragma once
// Paths inside the content folder. Content and callers name files relative to the
// folder's root; a name that is empty, absolute, climbs out with "..", or leads out
// through a link is refused, so no content can make the game read elsewhere.

#include <string>
#include <string_view>

namespace engine::resources {

// The absolute path of `relative` inside `root`, or empty with *error set. The file
// need not exist.
std::string ResolveContentPath(std::string_view root, std::string_view relative, std::string* error);

// `relative` in one spelling ("art/./a.png" and "art/a.png" are the same file).
std::string NormaliseContentPath(std::string_view relative);

// The loader's key of a reference: the address, or "file://" and the normalised path
// (never an address: a file name holds no "/").
std::string ReferenceKey(bool file, std::string_view key);

}  // namespace engine::resources
