#pragma once
// Checks of content the loader does not reach by address:
// - every object a tutorial step points at or lets the player tap exists in some template
//   (a step whose target never appears waits and then ends by itself: the guide breaks);
// - the gallery (gallery/gallery.json and the templates it copies) reads and builds as
//   the program builds it, with the same kinds and the same strict JSON.

namespace engine::tools {
class ContentChecker;
}

namespace app {

void RegisterPackChecks(engine::tools::ContentChecker& checker);

}  // namespace app
