#pragma once
// The game's kinds and the checks of its registry, for the content checker.

namespace engine::tools {
class ContentChecker;
}

namespace app {

void RegisterGameChecks(engine::tools::ContentChecker& checker);

}  // namespace app
