#pragma once
// The looks of the loading panel. Scene entry sends the value's name as text, so the
// names are part of the protocol between the scene system and the panel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class LoadingPanelType : std::int32_t { Normal = 0, KestTarn = 1, KestEk = 2, KestUb = 3 };

std::string Name(LoadingPanelType v);
std::optional<LoadingPanelType> ParseLoadingPanelType(std::string_view name);

}  // namespace game
