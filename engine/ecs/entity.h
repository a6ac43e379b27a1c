#pragma once
// An entity of the entity world: an index with a generation, so a handle to a destroyed
// entity is detected instead of pointing at whatever reuses its slot.

#include <cstdint>
#include <functional>

namespace engine::ecs {

struct Entity {
    std::uint32_t index = 0;
    std::uint32_t version = 0;  // 0 = the null entity

    static constexpr Entity Null() { return {}; }
    constexpr bool IsNull() const { return version == 0; }
    constexpr bool operator==(const Entity&) const = default;
    constexpr bool operator<(const Entity& o) const {
        return index != o.index ? index < o.index : version < o.version;
    }
};

}  // namespace engine::ecs

template <>
struct std::hash<engine::ecs::Entity> {
    size_t operator()(const engine::ecs::Entity& e) const noexcept {
        return (static_cast<size_t>(e.index) << 32) ^ e.version;
    }
};
