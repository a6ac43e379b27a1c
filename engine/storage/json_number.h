#pragma once
// A 32-bit float as the shortest JSON number that reads back as the same float, so
// 0.1f is written "0.1" and not "0.10000000149011612".

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::storage {

inline nlohmann::json JsonFromFloat(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities; a null reads as "not stored"
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    const double shortest = std::strtod(std::string(text, end).c_str(), nullptr);
    return static_cast<float>(shortest) == value ? nlohmann::json(shortest)
                                                 : nlohmann::json(static_cast<double>(value));
}

}  // namespace engine::storage
