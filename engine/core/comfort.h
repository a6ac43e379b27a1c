#pragma once
// How the player wants the game to read and move, for the engine parts that draw text
// and animate: a reading size for every interface text and a calmer motion. The game
// sets them from its saved settings; engine parts read them when they lay out or
// animate, so a change shows on the next frame.

#include <cstdint>

namespace engine {

// Texts lay out at up to this many times their own size (1: as authored).
float TextScale();
void SetTextScale(float scale);

// Calm motion: overshooting and bouncing eases run as plain ones over the same time, and
// particles left behind in the world (trails) fade sooner. Durations never change.
bool ReducedMotion();
void SetReducedMotion(bool reduced);

// Bumped on every change of either, for caches that depend on them.
std::uint64_t ComfortRevision();

}  // namespace engine
