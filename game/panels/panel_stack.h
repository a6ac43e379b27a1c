#pragma once
// Windows opened over windows. A window panel (a panel whose content says "modal", and
// the message box) joins the stack when it opens and leaves it when it closes or hides;
// every window of the stack but the last one opened lies under a shade of its own and
// takes no taps, so a player sees one ribbon and one close button at a time and cannot
// close the settings from under the share window. When the top window goes, the one
// below it is uncovered again and works as before.
//
// One stack per runtime; windows are held weakly, so a destroyed one simply drops out.

#include <vector>

#include "engine/core/game_object.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class PanelStack {
  public:
    static constexpr const char* kCoverName = "StackCover";
    static constexpr float kCoverAlpha = 0.7f;

    static PanelStack& Current();

    // The window came up (or came up again): it is now the top one, unless a window that
    // is always drawn above the panels (the message box: `aboveThePanels`) is open, which
    // stays in front of it.
    void Opened(engine::GameObject& window, bool aboveThePanels = false);
    // The window is going or gone.
    void Closed(engine::GameObject& window);

    // The open windows, the top one last.
    std::vector<engine::GameObject*> Windows() const;
    bool IsCovered(const engine::GameObject& window) const;

  private:
    void Prune();
    void Refresh();
    static void Cover(engine::GameObject& window, bool covered);

    struct Entry {
        engine::Ref<engine::GameObject> window;
        bool aboveThePanels = false;
    };
    std::vector<Entry> open_;  // the top one last
};

}  // namespace game
