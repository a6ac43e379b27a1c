#pragma once
// The settings' second page, 「更多設定」: the reading size (three choices) and three
// switches — bolder marks, less motion, left hand. It lies over the settings panel's
// window inside the same panel: the settings panel's 「更多設定」 button hides its own
// window and shows the page, the page's back button hides the page and shows the window
// again, and the panel's close closes both. Every choice is saved and acts at once.
// The chosen size shows by its check mark (a child named "Check" of each size button)
// as well as by its brighter button, so it never relies on colour alone.
//
// Content (on the page's root):
//   { "type": "MoreSettingsPage", "Backbtn": "Window/Back",
//     "sizeButtons": ["Window/Size/Standard", "Window/Size/Large", "Window/Size/Largest"],
//     "clearMarksSwitch": "Window/Marks/Switch", "lessMotionSwitch": "Window/Motion/Switch",
//     "leftHandSwitch": "Window/LeftHand/Switch" }

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/ui/button.h"
#include "game/panels/switch_button.h"

namespace game {

class MoreSettingsPage : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> Backbtn;
    std::vector<engine::Ref<engine::ui::Button>> sizeButtons;  // standard, large, largest
    engine::Ref<SwitchButton> clearMarksSwitch;
    engine::Ref<SwitchButton> lessMotionSwitch;
    engine::Ref<SwitchButton> leftHandSwitch;

    // What the back button does after hiding the page (the settings panel shows its window).
    std::function<void()> onBack;

    void Show();
    void Hide();
    bool IsShown() const;

  protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void BindSwitches();
    void ShowChosenSize(int chosen);

    bool bound_ = false;
    engine::rx::Disposable sizeShown_;
};

}  // namespace game
