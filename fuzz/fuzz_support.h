#pragma once
// What several fuzz entries share.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One engine runtime for the whole process: readers, builders and the font library
// expect one around them, as in the game.
void EnsureRuntime();

}  // namespace fuzz
