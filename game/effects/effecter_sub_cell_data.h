#pragma once
// The game's list of effect sub-cell templates, searched by the pools for each class.

#include "game/effects/pool_base_data.h"

namespace game {

class EffecterSubCellData : public PoolBaseData {};

}  // namespace game
