#pragma once
// A statistics asset with every save key filled in, as its content file would give them.

#include "game/persistence/stats_manager.h"

namespace test_support {

inline void FillKeys(game::StatsManager& m) {
    m.tipCountKey = "stats_tip_count";
    m.defaultTipCount = 3;
    m.firstEnterGameKey = "first_enter_game";
    m.unlockMoreGameKey = "unlock_more_game";
    m.finishTutorialKey = "finish_tutorial_1";
    m.finishTutorialKey2 = "finish_tutorial_2";
    m.openBackgroundKey = "open_background";
    m.openSoundEffectKey = "open_sound_effect";
    m.openVibration = "open_vibration";
}

}  // namespace test_support
