#pragma once
// The drawn piece of the default effect: whatever its template shows, switched on and off.

#include "game/effects/pool_cell_base.h"

namespace game {

class DefaultEffectSubCell : public PoolCellBase {};

}  // namespace game
