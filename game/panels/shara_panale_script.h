#pragma once
// The share panel: an invitation to share the game, a share button and a close button.
// On the desktop sharing copies the invitation to the clipboard, and the message box
// says so (or says that it could not).
//
// Content (on the panel's root, with the common panel fields):
//   { "type": "SharaPanaleScript", "targetType": "SharePanel", "defaultActive": false,
//     "Closebtn": "Window/Close", "shareButton": "Window/Share", "shareText": "Window/Invite" }
// `shareText` is the Text whose words are shared (the product name is added to them).

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"

namespace game {

class SharaPanaleScript : public CommonPanelScript {
  public:
    static constexpr const char* kSharedTitle = "分享";
    static constexpr const char* kSharedMessage = "邀請內容已複製，貼給朋友就能分享";
    static constexpr const char* kShareFailedMessage = "無法複製邀請內容，請稍後再試";

    engine::Ref<engine::ui::Button> Closebtn;
    engine::Ref<engine::ui::Button> shareButton;
    engine::Ref<engine::ui::Text> shareText;

    // What sharing hands on: the invitation and the game's name.
    std::string ShareContent() const;
    // Copies ShareContent to the clipboard and tells the player. Returns whether it was copied.
    bool Share();

  protected:
    void Start() override;
};

}  // namespace game
