#pragma once
// Starting a level as the level selection's start button does: stop when the no-network
// alert shows, refuse a locked level, check and charge the energy the level costs (20
// for a new level, 5 for one played before), then enter it. When the scene system
// refuses the entry the energy is given back.

#include <cstdint>
#include <string>

namespace game {

class LevelSceneInfo;

struct LevelStartResult {
    enum class Kind { Entered, NoNetwork, Locked, ShortOfEnergy, Refused };
    Kind kind = Kind::Refused;
    std::int32_t cost = 0;     // what the level costs
    std::int32_t charged = 0;  // what was taken
    // The player's words for a refusal ("關卡未解鎖", "體力不足"), empty when entered.
    std::string reason;
    bool Entered() const { return kind == Kind::Entered; }
};

// The level must belong to the chapter numbered last (LoadLevelSceneInfoList).
LevelStartResult StartLevel(LevelSceneInfo& level);

std::string Name(LevelStartResult::Kind kind);

}  // namespace game
