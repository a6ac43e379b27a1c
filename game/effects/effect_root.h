#pragma once
// Under which root of the effect manager an effect kind lives: the interface canvas or
// the world of sprites.

#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class EffectRoot : std::int32_t { UI = 0, Sprite = 1 };

}  // namespace game

namespace engine {
template <class E>
struct EnumTraits;

template <>
struct EnumTraits<game::EffectRoot> {
    static constexpr std::pair<game::EffectRoot, std::string_view> names[] = {
        {game::EffectRoot::UI, "UI"},
        {game::EffectRoot::Sprite, "Sprite"},
    };
};
}  // namespace engine
