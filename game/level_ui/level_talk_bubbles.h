#pragma once
// The talk bubbles of a level: levels that ask for them pop a bubble over the scene's
// talk anchors (the level's LevelTalkEvent points, in talk order) while the talk runs.

#include "game/level_ui/talk_playback.h"

namespace game {

class LevelSceneInfo;

// No bubbles when the level does not show them or has no anchors placed.
TalkPlayback::Bubbles LevelTalkBubbles(const LevelSceneInfo* level);

}  // namespace game
