#pragma once
// Helpers for enums whose value names are part of the game's texts: a table of
// (value, name) pairs gives both directions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game::enum_names {

template <class E, size_t N>
std::string NameOf(E value, const std::pair<E, std::string_view> (&table)[N]) {
    for (auto& [v, n] : table)
        if (v == value) return std::string(n);
    return std::to_string(static_cast<std::int64_t>(value));
}

template <class E, size_t N>
std::optional<E> Parse(std::string_view name, const std::pair<E, std::string_view> (&table)[N]) {
    for (auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace game::enum_names
