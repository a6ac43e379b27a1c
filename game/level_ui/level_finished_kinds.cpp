/*
 * Reads the content of the level finished panel and of the video offer, and registers both
 * component kinds. Each ReadValue overload reads one nested sub-panel: it opens a reader on the
 * object, takes the fields, calls Finish and returns the state of the shared context. The
 * registered readers take the common menu panel fields first and their own after them.
 */
#include "game/level_ui/level_finished_kinds.h"

#include "engine/resources/field_reader.h"
#include "game/level_ui/level_finished_panel_script.h"
#include "game/panels/panel_kinds.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

namespace {

// The fields common to the next-level panels. Finish is left to the caller, so that the picture
// variant can take its extra button from the same reader.
void ReadNextFields(FieldReader& r, NextLevelPanelEnoughtPower& out) {
    r.Required("panelRoot", out.panelRoot).Required("levelIndex", out.levelIndex);
    r.Required("levelTitle", out.levelTitle).Optional("levelImage", out.levelImage);
    r.Required("continueButton", out.continueButton).Required("backButton", out.backButton);
}

}  // namespace

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LevelPassPanel& out) {
    FieldReader r(j, at, ctx);
    r.Required("panelRoot", out.panelRoot).Optional("levelImage", out.levelImage);
    r.Required("doubuleButton", out.doubuleButton).Required("singleButton", out.singleButton);
    r.Finish();
    return ctx.Ok();
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, NextLevelPanelEnoughtPower& out) {
    FieldReader r(j, at, ctx);
    ReadNextFields(r, out);
    r.Finish();
    return ctx.Ok();
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, NextLevelPanelNoPower& out) {
    // The cast picks the overload above, as this panel has the same fields. Without it the call
    // would resolve to this very function and never end.
    return ReadValue(j, at, ctx, static_cast<NextLevelPanelEnoughtPower&>(out));
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, NextLevelPanelNoPic& out) {
    FieldReader r(j, at, ctx);
    ReadNextFields(r, out);
    r.Required("usePicButton", out.usePicButton);
    r.Finish();
    return ctx.Ok();
}
// There is no level to go on to, so no title, number or continue button is asked for.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, NextLevelPanelNoLevel& out) {
    FieldReader r(j, at, ctx);
    r.Required("panelRoot", out.panelRoot).Required("backButton", out.backButton);
    r.Finish();
    return ctx.Ok();
}

void RegisterLevelFinishedKinds(engine::resources::ComponentRegistry& components,
                                engine::resources::DataAssetRegistry&) {
    components.Register<LevelFinishedPanelScript>(
        "LevelFinishedPanelScript", [](LevelFinishedPanelScript& p, FieldReader& r) {
            ReadMenuPanel(p, r);
            r.Required("passPanel", p.passPanel).Required("enoughtPower", p.enoughtPower);
            r.Required("noPower", p.noPower).Required("noPic", p.noPic).Required("noLevel", p.noLevel);
            r.Optional("showBtnDelyTime", p.showBtnDelyTime);
            // The value is the delay of the timers that bring in the single-reward and back
            // buttons; 0 is allowed.
            if (p.showBtnDelyTime < 0.f) r.Fail("showBtnDelyTime", "cannot be negative");
        });
    components.Register<AdNextPanel>("AdNextPanel", [](AdNextPanel& p, FieldReader& r) {
        ReadMenuPanel(p, r);
        // The close button may be missing: AdNextPanel::Initialize listens to it only when it is
        // bound.
        r.Required("watchButton", p.watchButton).Optional("closeButton", p.closeButton);
    });
}

}  // namespace game
