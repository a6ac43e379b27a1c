#include "game/panels/panel_kinds.h"

#include "game/panels/common_panel_script.h"
#include "game/panels/setting_panel_scipts.h"
#include "game/panels/shara_panale_script.h"
#include "game/panels/switch_button.h"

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
        if (s.moveTime < 0.f) r.Fail("moveTime", "a switch cannot move in negative time");
    });
    components.Register<SettingPanelScipts>("SettingPanelScipts", [](SettingPanelScipts& p, FieldReader& r) {
        CommonPanelScript::ReadFields(p, r);
        r.Required("Closebtn", p.Closebtn)
            .Required("backgroundMusic", p.backgroundMusic)
            .Required("soundEffect", p.soundEffect)
            .Required("vibrateButton", p.vibrateButton)
            .Optional("shareButton", p.shareButton);
    });
    components.Register<SharaPanaleScript>("SharaPanaleScript", [](SharaPanaleScript& p, FieldReader& r) {
        CommonPanelScript::ReadFields(p, r);
        r.Required("Closebtn", p.Closebtn)
            .Optional("shareButton", p.shareButton)
            .Optional("shareText", p.shareText);
    });
}

bool ReadPanelType(engine::resources::FieldReader& r, const char* field, PanelType& out) {
    if (!r.Has(field)) return true;
    std::string name;
    r.Optional(field, name);
    for (int v = 0; v <= static_cast<int>(PanelType::InLevelAlertAdTint); ++v)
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
    if (!r.Has("targetType")) r.Fail("targetType", "names the panel messages the panel answers");
    ReadPanelType(r, "targetType", p.targetType);
}

}  // namespace game
