/*
 * Tells the component registry how to fill the panel components from content. RegisterPanelKinds
 * ties each type name to a reader, which copies fields into the component and reports values the
 * component could not work with through Fail. ReadPanelType turns a panel's name into its enum
 * value, and ReadMenuPanel uses it for panels that read only a few common fields. The strings here
 * are the ones content must use, so renaming one breaks the content that names it.
 */
#include "game/panels/panel_kinds.h"

#include "game/panels/common_panel_script.h"
#include "game/panels/more_settings_page.h"
#include "game/panels/setting_panel_scipts.h"
#include "game/panels/shara_panale_script.h"
#include "game/panels/switch_button.h"
#include "game/panels/transfer_panel_script.h"

namespace game {

using engine::resources::FieldReader;

void RegisterPanelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry&) {
    components.Register<CommonPanelScript>("CommonPanelScript", &CommonPanelScript::ReadFields);
    components.Register<SwitchButton>("SwitchButton", [](SwitchButton& s, FieldReader& r) {
        r.Required("toggle", s.toggle)
            .Required("leftPosition", s.leftPosition)
            .Required("rightPosition", s.rightPosition)
            .Required("moveTime", s.moveTime)
            .Required("bgImage", s.bgImage)
            .Optional("onLabel", s.onLabel)
            .Optional("offLabel", s.offLabel);
        // Zero passes; only a value below zero is refused.
        if (s.moveTime < 0.f) r.Fail("moveTime", "a switch cannot move in negative time");
    });
    components.Register<SettingPanelScipts>("SettingPanelScipts", [](SettingPanelScipts& p, FieldReader& r) {
        // The base class's reader takes the common panel fields first, so this one lists only what
        // the settings panel adds.
        CommonPanelScript::ReadFields(p, r);
        r.Required("Closebtn", p.Closebtn)
            .Required("backgroundMusic", p.backgroundMusic)
            .Required("soundEffect", p.soundEffect)
            .Required("vibrateButton", p.vibrateButton)
            .Optional("shareButton", p.shareButton)
            .Optional("moreButton", p.moreButton)
            .Optional("settingsWindow", p.settingsWindow)
            .Optional("morePage", p.morePage)
            .Optional("transferButton", p.transferButton);
    });
    components.Register<MoreSettingsPage>("MoreSettingsPage", [](MoreSettingsPage& p, FieldReader& r) {
        r.Required("Backbtn", p.Backbtn)
            .Required("sizeButtons", p.sizeButtons)
            .Optional("clearMarksSwitch", p.clearMarksSwitch)
            .Optional("lessMotionSwitch", p.lessMotionSwitch)
            .Optional("leftHandSwitch", p.leftHandSwitch);
        // The page turns a button's index straight into a size choice, so two buttons would leave
        // a size out of reach and a fourth would store a choice that has no name here.
        if (p.sizeButtons.size() != 3) r.Fail("sizeButtons", "three buttons: standard, large, largest");
    });
    components.Register<TransferPanelScript>(
        "TransferPanelScript", [](TransferPanelScript& p, FieldReader& r) {
            // Set before the read, so content without the field gives a panel that starts hidden.
            // This reader takes defaultActive and anim itself and reads no targetType.
            p.defaultActive = false;
            r.Optional("defaultActive", p.defaultActive).Optional("anim", p.anim);
            r.Required("Closebtn", p.Closebtn)
                .Required("exportButton", p.exportButton)
                .Required("importButton", p.importButton)
                .Required("restoreButton", p.restoreButton)
                .Required("folderField", p.folderField)
                .Required("fileField", p.fileField)
                .Required("codeField", p.codeField)
                .Required("codeShown", p.codeShown)
                .Required("statusText", p.statusText)
                .Required("confirmWindow", p.confirmWindow)
                .Required("confirmYes", p.confirmYes)
                .Required("confirmNo", p.confirmNo);
        });
    components.Register<SharaPanaleScript>("SharaPanaleScript", [](SharaPanaleScript& p, FieldReader& r) {
        CommonPanelScript::ReadFields(p, r);
        r.Required("Closebtn", p.Closebtn)
            .Optional("shareButton", p.shareButton)
            .Optional("shareText", p.shareText);
    });
}

// Returns false only for a name that matches no type; a missing field counts as success, so a
// caller that needs the field must check for it.
bool ReadPanelType(engine::resources::FieldReader& r, const char* field, PanelType& out) {
    if (!r.Has(field)) return true;
    std::string name;
    r.Optional(field, name);
    // Tries each value from 0 up to PintuShopPanel, so the enum has to stay without gaps and keep
    // PintuShopPanel last; a type added after it would not be found by name.
    for (int v = 0; v <= static_cast<int>(PanelType::PintuShopPanel); ++v)
        if (Name(static_cast<PanelType>(v)) == name) {
            out = static_cast<PanelType>(v);
            return true;
        }
    r.Fail(field, "'" + name + "' is not a panel type");
    return false;
}

void ReadMenuPanel(CommonPanelScript& p, engine::resources::FieldReader& r) {
    p.defaultActive = false;
    r.Optional("defaultActive", p.defaultActive).Optional("anim", p.anim).Optional("modal", p.modal);
    // ReadPanelType accepts a missing field without complaint, so the demand for one is made here.
    if (!r.Has("targetType")) r.Fail("targetType", "names the panel messages the panel answers");
    ReadPanelType(r, "targetType", p.targetType);
}

}  // namespace game
