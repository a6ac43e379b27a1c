/*
 * Registers the content readers of the common panels and of the switch they use. The setting and
 * share panels first let CommonPanelScript::ReadFields take the shared fields, then read their own
 * from the same reader.
 */
#include "game/menus/panel_kinds.h"

#include "game/menus/common_panel_script.h"
#include "game/menus/setting_panel_scipts.h"
#include "game/menus/shara_panale_script.h"
#include "game/menus/switch_button.h"

namespace game {

using engine::resources::FieldReader;

void RegisterPanelKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry&) {
    // This kind adds nothing to the shared fields, so ReadFields serves directly as its callback.
    components.Register<CommonPanelScript>("CommonPanelScript", &CommonPanelScript::ReadFields);
    components.Register<SwitchButton>("SwitchButton", [](SwitchButton& s, FieldReader& r) {
        r.Required("toggle", s.toggle)
            .Required("leftPosition", s.leftPosition)
            .Required("rightPosition", s.rightPosition)
            .Required("moveTime", s.moveTime)
            .Required("bgImage", s.bgImage);
        // Zero is accepted as a move time; only negative values fail.
        if (s.moveTime < 0.f) r.Fail("moveTime", "a switch cannot move in negative time");
    });
    components.Register<SettingPanelScipts>("SettingPanelScipts", [](SettingPanelScipts& p, FieldReader& r) {
        // A field added to ReadFields becomes readable in both derived panels too, so its key must
        // not clash with theirs.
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

}  // namespace game
