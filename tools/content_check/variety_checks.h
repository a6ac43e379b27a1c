#pragma once
// Checks that the levels of one chapter do not repeat each other: a player should not
// meet the same room twice in a chapter. Two levels of a chapter are reported when they
// draw the same background picture (the same kit with the same look), or when more than
// half of the props of the smaller one stand in the other at the same places (the same
// picture within half a world unit).

namespace engine::tools {
class ContentChecker;
}

namespace app {

void RegisterVarietyChecks(engine::tools::ContentChecker& checker);

}  // namespace app
