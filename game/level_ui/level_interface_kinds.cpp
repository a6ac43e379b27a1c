/*
 * Tells the component registry how to fill the level interface's components from their JSON
 * content. Registration pairs a kind name with a reader, and the reader goes through one
 * FieldReader, stating for each field whether content must give it or may leave it out. The panel
 * kinds and the interface root read the common panel fields first and then their own from the same
 * reader. The two ReadValue overloads do the same job for the small talk structures, which are
 * plain values and not components of their own.
 */
#include "game/level_ui/level_interface_kinds.h"

#include "engine/render/render_content.h"
#include "game/level_ui/kan_tishi_panel.h"
#include "game/level_ui/level_start_panel_script.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/panels/panel_kinds.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

// A talk box is described completely or not at all: all seven fields are required, including the
// start and end positions, so there are no defaults to fall back on.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, TalkDialog& out) {
    FieldReader r(j, at, ctx);
    r.Required("dialogRoot", out.dialogRoot)
        .Required("characterName", out.characterName)
        .Required("talkContent", out.talkContent)
        .Required("nextButton", out.nextButton)
        .Required("skipButton", out.skipButton)
        .Required("talkDialogStartPosition", out.talkDialogStartPosition)
        .Required("talkDialogEndPosition", out.talkDialogEndPosition);
    // Finish comes after the last field has been named, and only then is the context asked for the
    // result. A new field belongs in the chain above this call.
    r.Finish();
    return ctx.Ok();
}

// One portrait pairs a character with a sprite, and neither is of use alone, so both are required.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, TalkPortrait& out) {
    FieldReader r(j, at, ctx);
    r.Required("character", out.character).Required("sprite", out.sprite);
    r.Finish();
    return ctx.Ok();
}

namespace {

// The strings are the keys content uses and must match it exactly, odd spellings such as
// "levelTittle" and "btnback" included. A member can be renamed freely, but changing its string
// breaks existing content. Code that uses a field marked Optional must cope with content that
// omits it.
void ReadRoot(LevelUiRootScript& ui, FieldReader& r) {
    CommonPanelScript::ReadFields(ui, r);
    r.Required("questionRoot", ui.questionRoot)
        .Required("findItemTrail", ui.findItemTrail)
        .Required("imageMask", ui.imageMask)
        .Optional("rTransTopRoot", ui.rTransTopRoot)
        .Optional("rTransBottomRoot", ui.rTransBottomRoot)
        .Required("rTransLevelMaskRoot", ui.rTransLevelMaskRoot)
        .Required("rTransMask", ui.rTransMask)
        .Required("questionText", ui.questionText)
        .Required("tagCell", ui.tagCell)
        .Required("imgCell", ui.imgCell)
        .Optional("btnSetting", ui.btnSetting)
        .Required("btnTips", ui.btnTips)
        .Required("btnback", ui.btnback)
        .Required("btnTili", ui.btnTili)
        .Optional("btnClickQuestion", ui.btnClickQuestion)
        .Required("getTipButton", ui.getTipButton)
        .Required("getEnergyButton", ui.getEnergyButton)
        .Optional("testButton", ui.testButton)
        .Required("ProgressRoot", ui.ProgressRoot)
        .Required("碎片", ui.碎片)
        .Required("levelTittle", ui.levelTittle)
        .Required("talkDialog", ui.talkDialog)
        .Optional("talkPortraits", ui.talkPortraits)
        .Optional("talkPortrait", ui.talkPortrait)
        .Optional("textAudioClipId", ui.textAudioClipId)
        .Required("buttonRoot", ui.buttonRoot)
        .Optional("noNetworkObj", ui.noNetworkObj)
        .Required("energyText", ui.energyText)
        .Required("tishiText", ui.tishiText)
        .Optional("notishiImage", ui.notishiImage)
        .Required("imgCellPrefab", ui.imgCellPrefab)
        .Required("tagCellPrefab", ui.tagCellPrefab)
        .Required("progressPointPrefab", ui.progressPointPrefab)
        .Required("pulzzIconPrefab", ui.pulzzIconPrefab);
}

}  // namespace

// The registered names are what content writes under "type". The data asset registry goes unused,
// as these kinds are all components.
void RegisterLevelInterfaceKinds(engine::resources::ComponentRegistry& components,
                                 engine::resources::DataAssetRegistry&) {
    components.Register<ProgressCellController>(
        "ProgressCellController", [](ProgressCellController& c, FieldReader& r) {
            r.Required("sprList", c.sprList);
            // The count must be exactly three: a list of two or four sprites fails the load, and
            // so does an empty one. The order is not checked, so swapped sprites load without
            // complaint.
            if (c.sprList.size() != 3)
                r.Fail("sprList", "a progress point needs three sprites: done, in progress, pending");
        });
    components.Register<ImageCellScript>("ImageCellScript", [](ImageCellScript& c, FieldReader& r) {
        // Only the image itself is needed; a cell that names neither mask still loads.
        r.Required("imgItem", c.imgItem).Optional("colMask", c.colMask).Optional("matMask", c.matMask);
    });
    components.Register<TagUiCellScript>("TagUiCellScript", [](TagUiCellScript& c, FieldReader& r) {
        r.Required("tagText", c.tagText).Required("completeMark", c.completeMark);
    });
    components.Register<LevelUiRootScript>("LevelUiRootScript", &ReadRoot);
    components.Register<KanTishiPanel>("KanTishiPanel", [](KanTishiPanel& p, FieldReader& r) {
        // Same reader as the panel's own fields, so both sets of keys sit side by side in one JSON
        // object.
        CommonPanelScript::ReadFields(p, r);
        r.Required("text", p.text)
            .Required("textTips", p.textTips)
            .Required("puzzleTipButton", p.puzzleTipButton)
            .Required("tishiBtnObj", p.tishiBtnObj)
            .Required("kanTishiButton", p.kanTishiButton)
            .Required("kanDaanButton", p.kanDaanButton)
            .Required("watchAdButton", p.watchAdButton)
            .Required("closeButton", p.closeButton);
    });
    components.Register<LevelStartPanelScript>("LevelStartPanelScript",
                                               [](LevelStartPanelScript& p, FieldReader& r) {
                                                   CommonPanelScript::ReadFields(p, r);
                                                   // Both must be named in content, yet
                                                   // LevelStartPanelScript still tests the references
                                                   // for null when it uses them.
                                                   r.Required("startalk", p.startalk).Required("ani", p.ani);
                                               });
}

}  // namespace game
