#pragma once
// Every shipped text fits the box that shows it, on every window shape the game
// supports, measured with the game's own font and text layout: the questions in the
// question bar, the talk in the talk box (page by page, as the talk cuts it), the tips in
// the tip panel, the level's name and narration on its card, the tutorial's texts in
// their box. A wrapped text never leaves a single character on a line. Each is checked
// at its own size and again at the largest reading size of the settings' second page.

namespace engine::tools {
class ContentChecker;
}

namespace app {

void RegisterTextFitChecks(engine::tools::ContentChecker& checker);

}  // namespace app
