#pragma once
// The checks of the levels: every clue point's and piece's collider lies over the visible
// art of its own picture and reaches no further than the art plus a small margin, every
// clue tag used has a name and is a tag the point's prop stands for, every stage has
// clue points, save keys and level ids are unique, and the catalogue lists every level
// once, in its own chapter. (That every text id a level names exists in its hub is the
// language checks' work: the level reader records its ids.)

namespace engine::tools {
class ContentChecker;
}

namespace app {

// A collider over less than this share of visible pixels is reported (thin art such as
// cracks and footprints covers little of the box around it; a collider beside its art
// covers none).
constexpr float kMinVisibleShare = 0.06f;
// How far (local units at scale 1) a collider may reach beyond the visible art.
constexpr float kColliderMargin = 0.06f;
void RegisterLevelChecks(engine::tools::ContentChecker& checker);

}  // namespace app
