#pragma once
// The settings panel: three switches, each showing and driving one saved setting, and a
// close button. The switches act at once: music off stops the music that plays, music
// on starts the default music again; effect sounds set the effect volume to 1 or 0;
// vibration only records the choice (the vibration controller reads it). Each choice is
// saved the moment it is made. A share button, when the panel has one, opens the share
// panel. A 「更多設定」 button, with the panel's window and its second page, hides the
// window and shows the page (more_settings_page.h); the page's back button brings the
// window back, and every opening of the panel starts on its window.
// A transfer button opens the panel that moves the progress to another phone.
//
// Content (on the panel's root, with the common panel fields):
//   { "type": "SettingPanelScipts", "targetType": "SettingPanel", "defaultActive": false,
//     "Closebtn": "Window/Close", "backgroundMusic": "Window/Music/Switch",
//     "soundEffect": "Window/Sound/Switch", "vibrateButton": "Window/Vibration/Switch",
//     "shareButton": "Window/Share", "moreButton": "Window/More", "settingsWindow": "Window",
//     "morePage": "MorePage",
//     "transferButton": "Window/Transfer" }

#include "engine/ui/button.h"
#include "game/panels/common_panel_script.h"
#include "game/panels/more_settings_page.h"
#include "game/panels/switch_button.h"

namespace game {

class SettingPanelScipts : public CommonPanelScript {
  public:
    engine::Ref<engine::ui::Button> Closebtn;
    engine::Ref<SwitchButton> backgroundMusic;
    engine::Ref<SwitchButton> soundEffect;
    engine::Ref<SwitchButton> vibrateButton;
    engine::Ref<engine::ui::Button> shareButton;
    engine::Ref<engine::ui::Button> moreButton;
    engine::Ref<engine::GameObject> settingsWindow;
    engine::Ref<MoreSettingsPage> morePage;

    void ShowMorePage();
    void ShowSettingsWindow();
    engine::Ref<engine::ui::Button> transferButton;

  protected:
    void Start() override;
    void preparePanel(const PanelRequest& request) override;
};

}  // namespace game
