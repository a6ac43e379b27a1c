#pragma once
// The "menus" section of the state report: the daily sign-in record and what it offers
// now, the energy shop's counters, and the level selection's current card.

#include <functional>

#include <nlohmann/json.hpp>

namespace game {

// Adds the section to this runtime's report (again: replaces it with the same).
void EnsureMenuStateSection();
// What the level selection on screen reports of its current card (set by the panel).
void SetSelectionStateSource(std::function<nlohmann::json()> source);

}  // namespace game
