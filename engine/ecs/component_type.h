#pragma once
// Component types of the entity world. Every type used as a component (or as the
// element of a buffer, through Buffer<T>) gets a small id on first use and a
// description of how to construct, move and destroy its values, so archetype storage
// can keep columns of any type without knowing it.

#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/ecs/type_name.h"

namespace engine::ecs {

using TypeId = std::uint16_t;
constexpr size_t kMaxComponentTypes = 256;
using ComponentMask = std::bitset<kMaxComponentTypes>;

struct TypeInfo {
    TypeId id = 0;
    std::string name;
    size_t size = 0;  // 0 for tags (types without fields): they take no storage
    size_t align = 1;
    bool trivial = false;  // copied bytewise, nothing to destroy
    void (*construct)(void* at) = nullptr;
    void (*moveConstruct)(void* at, void* from) = nullptr;
    void (*destroy)(void* at) = nullptr;
};

namespace detail {
const TypeInfo& RegisterType(TypeInfo info);
}  // namespace detail

template <class T>
concept ComponentType = std::is_object_v<T> && !std::is_const_v<T> && std::is_default_constructible_v<T> &&
                        std::is_move_constructible_v<T> && std::is_destructible_v<T>;

// The description of T, registered on first use (from any thread).
template <ComponentType T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = [] {
        TypeInfo t;
        t.name = TypeName<T>();
        t.size = std::is_empty_v<T> ? 0 : sizeof(T);
        t.align = alignof(T);
        t.trivial = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
        t.construct = [](void* at) { new (at) T(); };
        t.moveConstruct = [](void* at, void* from) { new (at) T(std::move(*static_cast<T*>(from))); };
        t.destroy = [](void* at) { static_cast<T*>(at)->~T(); };
        return std::cref(detail::RegisterType(std::move(t)));
    }();
    return info;
}

template <ComponentType T>
TypeId TypeIdOf() {
    return TypeOf<T>().id;
}

// The description of a registered id.
const TypeInfo& TypeById(TypeId id);

}  // namespace engine::ecs
