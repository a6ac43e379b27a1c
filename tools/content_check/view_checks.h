#pragma once
// The checks of what a player sees of a level at its start view, on every window shape
// the game supports (9:16, 9:19.5, 3:4):
//
// - no clue point or puzzle piece lies under the level interface (the question bar, the
//   progress points, the tray of clue cells, the bottom bar): the map is fitted into the
//   map window as the camera does it, the interface laid out from the shipped level
//   interface template;
// - every clue point is large enough on screen for a finger, and its picture is not
//   hidden by art drawn above it;
// - a tag stage's question names the tags its cells show, and every image point has a
//   picture of its own (its cell's silhouette is drawn from it).

namespace engine::tools {
class ContentChecker;
}

namespace app {

// A point is hidden when more than this share of its hit area lies under the interface.
constexpr float kMaxHiddenShare = 0.25f;
// A finger covers about 7 mm. On a 6-inch 9:16 phone (1080 x 1920 pixels) that is about
// 100 pixels, 67 layout units of the 1280-unit screen height: a clue's hit area must be at
// least this long on its longer side at the start view...
constexpr float kMinTargetLayoutUnits = 64.f;
// ...and at least this wide on its shorter side (a thin target is hit along its length).
constexpr float kMinTargetWidthLayoutUnits = 20.f;
// A clue's picture may be covered by art drawn above it for at most this share.
constexpr float kMaxCoveredShare = 0.4f;

void RegisterViewChecks(engine::tools::ContentChecker& checker);

}  // namespace app
