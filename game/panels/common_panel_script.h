#pragma once
// Base of the game's full-screen panels. A panel is opened and closed by panel messages
// addressed to its panel type, never by direct calls:
//
//     broker.Publish(PanelRequest::Open(PanelType::SettingPanel));   // open
//     broker.Publish(PanelRequest::Close(PanelType::SettingPanel));  // close
//
// Opening shows the panel (through its activation animation when it has one) and hands
// the request to preparePanel, so a panel can read what it was opened with; opening an
// open panel prepares it again. Closing a hidden panel is harmless.
// Every full-screen panel derives from it. A panel read as CommonPanelScript starts
// shown unless its content says otherwise; the menus' panels and the finished panel are
// read with ReadMenuPanel (panel_kinds.h) and start hidden. Only the last open or close
// animation runs. (Names such as `Panale`, `Scipts`: docs/glossary.md.)
//
// A `modal` panel is a window over the screen: while it is open it takes part in the
// window stack (panel_stack.h), so a window opened over it shades it and takes its taps.
//
// Content (on the panel's root object; `anim` is an activation animation of the panel,
// optional; `modal` defaults to false):
//   { "type": "CommonPanelScript", "defaultActive": false, "targetType": "SettingPanel",
//     "anim": ".", "modal": true }

#include <string_view>
#include <utility>

#include "engine/resources/field_reader.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/effects/activation_animation_controller_base.h"
#include "game/startup/event_message.h"
#include "game/startup/scene_component_init.h"

namespace game {

struct PanelRequest;  // game/startup/message_faces.h

class CommonPanelScript : public SceneComponent_Init {
  public:
    bool defaultActive = true;
    PanelType targetType = PanelType::UNKNOWN;
    engine::Ref<ActivationAnimationControllerBase> anim;
    bool modal = false;

    // Shows or hides by defaultActive and starts answering the panel messages of
    // targetType. Runs once, after the panel is made.
    void Initialize() override;
    void ShowPanel();
    void ClosePanel();
    // The panel object is active (shown or opening).
    bool IsOpen() const;

    // Reads the fields above; panels deriving from this one call it from their readers.
    static void ReadFields(CommonPanelScript& panel, engine::resources::FieldReader& reader);

  protected:
    // What a panel does with the message that opened it.
    virtual void preparePanel(const PanelRequest& request);
    bool WantsUpdate() const override { return false; }
    void OnDisable() override;

  private:
    void OnPanelMessage(const PanelRequest& request);
    void PlayAnimation(engine::rx::Observable<engine::rx::Unit> animation);

    engine::rx::Disposable panelMessages_;
    engine::rx::Disposable animation_;  // the running open or close
};

}  // namespace game

// Panel types are named in content as the PanelType values are ("SettingPanel").
template <>
struct engine::EnumTraits<game::PanelType> {
    using P = game::PanelType;
    static constexpr std::pair<P, std::string_view> names[] = {
        {P::UNKNOWN, "UNKNOWN"},
        {P::StartPanel, "StartPanel"},
        {P::LevelFinishedPanel, "LevelFinishedPanel"},
        {P::LevelSelectionPanel, "LevelSelectionPanel"},
        {P::LevelStartPanel, "LevelStartPanel"},
        {P::LevelTextTipPanel, "LevelTextTipPanel"},
        {P::SettingPanel, "SettingPanel"},
        {P::SignUpPanel, "SignUpPanel"},
        {P::SharePanel, "SharePanel"},
        {P::LevelUIPanel, "LevelUIPanel"},
        {P::InLevelPingtu, "InLevelPingtu"},
        {P::InLevelKantishi, "InLevelKantishi"},
        {P::InLevelAlertAdTint, "InLevelAlertAdTint"},
        {P::PintuShopPanel, "PintuShopPanel"},
    };
};
