/*
 * Ties the menu components to their authored content: RegisterMenuKinds gives the registry a type
 * name and a reader function for each component, and the reader fills the public members from the
 * JSON fields. Fields are marked required or optional, and rules that span a value or a list size
 * are checked after the reads and reported through Fail. The ReadValue overloads handle the nested
 * objects that some of these components hold. The chapter looks of the loading panel share one
 * template for this.
 */
#include "game/menus/menu_kinds.h"

#include "engine/anim/animation.h"
#include "engine/render/render_content.h"
#include "engine/tween/tween_animation.h"
#include "game/localization/text_id_ledger.h"
#include "game/menus/fit_in_parent.h"
#include "game/menus/interface_properties.h"
#include "game/menus/level_cell_script.h"
#include "game/menus/level_selection_panel_script.h"
#include "game/menus/loading_panel_script.h"
#include "game/menus/open_panel_button.h"
#include "game/menus/qiandao_item.h"
#include "game/menus/seletection_scroll_view.h"
#include "game/menus/sgin_panal_script.h"
#include "game/menus/start_panel_script.h"
#include "game/menus/tili_shop_panel.h"
#include "game/menus/top_ui_scipts.h"
#include "game/panels/common_panel_script.h"
#include "game/panels/panel_kinds.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

namespace {
// Works for any struct with a `root` member. The result is the state of the shared context, where
// the reader leaves its errors, so callers need no separate error value.
template <class Look>
bool ReadLook(const Json& j, const JsonPath& at, ReadContext& ctx, Look& out) {
    FieldReader r(j, at, ctx);
    r.Required("root", out.root);
    r.Finish();
    return ctx.Ok();
}
}  // namespace

// The three chapter structs have the same shape but are distinct types, so each needs its own
// overload to be read as a nested object. A further chapter needs a struct, an overload here, a
// field in the LoadingPanelScript kind and a row in the table of ShowLoadingPanel.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestTarn& out) {
    return ReadLook(j, at, ctx, out);
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestEk& out) {
    return ReadLook(j, at, ctx, out);
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestUb& out) {
    return ReadLook(j, at, ctx, out);
}

// Only `mainImage`, `colorImages` and `likeEffect` may be left out of an item; code that uses
// those three has to allow for their absence.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx,
               StartPanelScript::LevelSelectionItem& out) {
    FieldReader r(j, at, ctx);
    r.Required("grayMaterial", out.grayMaterial).Required("zhengMaterial", out.zhengMaterial);
    r.Optional("mainImage", out.mainImage).Optional("colorImages", out.colorImages);
    r.Required("likeImage", out.likeImage)
        .Required("grayImage", out.grayImage)
        .Optional("likeEffect", out.likeEffect);
    r.Required("levelProgress", out.levelProgress).Required("likeButton", out.likeButton);
    r.Required("enterSelectionButton", out.enterSelectionButton).Required("lockObj", out.lockObj);
    r.Finish();
    return ctx.Ok();
}

// The field names in quotes are the content format. Their spelling and case, as in "tillte" or
// "PuzzleCount", must match the authored files, so renaming a member does not call for renaming
// its key, and changing a key means changing the content too. The second registry is unnamed
// because the menus add no data assets.
void RegisterMenuKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry&) {
    // The menus are animated with authored tweens and clips; registering the engine's
    // kinds again only replaces them with themselves.
    engine::tween::RegisterTweenComponents(components);
    engine::anim::RegisterAnimComponents(components);
    RegisterInterfaceProperties();
    components.Register<FitInParent>("FitInParent", [](FitInParent& f, FieldReader& r) {
        r.Optional("mode", f.mode).Optional("maxScale", f.maxScale).Optional("margin", f.margin);
        // Checked after the reads, so it judges the value the component ends up with: 0 and
        // negative values are refused, 0.5 passes.
        if (f.maxScale <= 0.f) r.Fail("maxScale", "must be above 0");
    });
    components.Register<OpenPanelButton>("OpenPanelButton", [](OpenPanelButton& b, FieldReader& r) {
        // The member starts as PanelType::UNKNOWN, so a missing field is reported here instead of
        // leaving a button that asks for an unknown panel.
        if (!r.Has("targetType")) r.Fail("targetType", "names the panel the button opens");
        ReadPanelType(r, "targetType", b.targetType);
    });
    components.Register<QiandaoItem>("QiandaoItem", [](QiandaoItem& q, FieldReader& r) {
        r.Optional("icon", q.icon).Optional("mask", q.mask).Optional("countTxt", q.countTxt);
        r.Required("dayTxt", q.dayTxt).Optional("iconCaches", q.iconCaches).Required("huiMeter", q.huiMeter);
        r.Required("zhengMeter", q.zhengMeter)
            .Required("gouObj", q.gouObj)
            .Optional("colorImages", q.colorImages);
        // Left at 0, UpdateQiandao shows the bare day number instead of a formatted label.
        OptionalTextId(r, "dayFormat", q.dayFormat, TextStore::InHub(GameEnum::LanguageHubType::UI));
        // UpdateQiandao indexes this list with the QiandaoType value (0 pieces, 1 energy, 2 tips),
        // so both size and order matter. A cell without an icon, such as day 7 with its own
        // artwork, may omit the list.
        if (q.icon && q.iconCaches.size() != 3)
            r.Fail("iconCaches", "needs the three reward pictures: pieces, energy, tips");
    });
    components.Register<SginPanalScript>("SginPanalScript", [](SginPanalScript& p, FieldReader& r) {
        ReadMenuPanel(p, r);
        r.Required("qiandaoList", p.qiandaoList)
            .Required("huiMeter", p.huiMeter)
            .Required("zhengMeter", p.zhengMeter);
        r.Optional("lingquImages", p.lingquImages).Required("getDoubleButton", p.getDoubleButton);
        r.Required("getSingleButton", p.getSingleButton).Required("signedButton", p.signedButton);
        r.Optional("closeButton", p.closeButton).Optional("claimSound", p.claimSound);
        // Must agree with QiandaoLadder::kDays, which is also 7; the number is written out here,
        // so a change to one needs the other.
        if (p.qiandaoList.size() != 7) r.Fail("qiandaoList", "the ladder has seven days");
    });
    components.Register<TiliShopPanel>("TiliShopPanel", [](TiliShopPanel& p, FieldReader& r) {
        ReadMenuPanel(p, r);
        r.Required("textTili", p.textTili).Required("textPintu", p.textPintu);
        r.Required("textChargeCount1", p.textChargeCount1).Required("textChargeCount2", p.textChargeCount2);
        r.Required("duihuan1Button", p.duihuan1Button).Required("duihuan2Button", p.duihuan2Button);
        r.Required("duihuan3Button", p.duihuan3Button).Optional("closeButton", p.closeButton);
        r.Optional("rewardSound", p.rewardSound);
    });
    components.Register<PintuShopPanel>("PintuShopPanel", [](PintuShopPanel& p, FieldReader& r) {
        ReadMenuPanel(p, r);
        r.Optional("closeButton", p.closeButton);
    });
    // The counters and `ReFullText` are required, while the buttons and tint objects are optional,
    // so a bar can be authored without them.
    components.Register<TopUIScipts>("TopUIScipts", [](TopUIScipts& t, FieldReader& r) {
        r.Optional("setting", t.setting).Optional("sginup", t.sginup).Required("tipsCount", t.tipsCount);
        r.Required("PuzzleCount", t.PuzzleCount).Required("EnergeCount", t.EnergeCount);
        r.Required("ReFullText", t.ReFullText).Optional("qiandaoTintObj", t.qiandaoTintObj);
        r.Optional("tiliTintObj", t.tiliTintObj).Optional("noNetworkObj", t.noNetworkObj);
        r.Optional("adTishiButton", t.adTishiButton).Optional("adPingtuButton", t.adPingtuButton);
        r.Optional("adTiliButton", t.adTiliButton).Optional("tiliShopButton", t.tiliShopButton);
    });
    components.Register<StartPanelScript>("StartPanelScript", [](StartPanelScript& p, FieldReader& r) {
        ReadMenuPanel(p, r);
        r.Required("EkKest", p.EkKest).Required("UbKest", p.UbKest).Required("TarnKest", p.TarnKest);
    });
    // `scroller` and `cell` are required because MakeCells gives the list a factory that
    // instantiates `cell`; without either there are no cards. The two optional fields dress the
    // closing card that UpdateData appends after the levels.
    components.Register<SeletectionScrollView>(
        "SeletectionScrollView", [](SeletectionScrollView& v, FieldReader& r) {
            r.Required("scroller", v.scroller).Required("cell", v.cell);
            r.Optional("endTitle", v.endTitle).Optional("endImage", v.endImage);
        });
    components.Register<LevelCellScript>("LevelCellScript", [](LevelCellScript& c, FieldReader& r) {
        r.Optional("btnClick", c.btnClick).Optional("m_ani", c.m_ani).Required("image", c.image);
        // This key is not ASCII, so the encoding of this source has to match that of the content
        // for the field to be found.
        r.Optional("灰色材质球", c.灰色材质球)
            .Optional("levelGroup", c.levelGroup)
            .Optional("numberText", c.numberText);
        r.Optional("nameText", c.nameText).Optional("endGroup", c.endGroup).Optional("endImage", c.endImage);
        r.Optional("endTitleText", c.endTitleText)
            .Optional("lockMark", c.lockMark)
            .Optional("doneMark", c.doneMark);
    });
    components.Register<LevelSelectionPanelScript>(
        "LevelSelectionPanelScript", [](LevelSelectionPanelScript& p, FieldReader& r) {
            ReadMenuPanel(p, r);
            r.Required("scroller", p.scroller).Required("tillte", p.tillte).Required("NowIndex", p.NowIndex);
            r.Required("Cost", p.Cost)
                .Required("levelLock", p.levelLock)
                .Required("levelUnlock", p.levelUnlock);
            r.Optional("moreGameButton", p.moreGameButton).Optional("adIcon", p.adIcon);
            // Starting is the one action that must be present; both unlock buttons can be left
            // out.
            r.Required("startButton", p.startButton).Optional("watchAdUnlockButton", p.watchAdUnlockButton);
            r.Optional("startLockedLook", p.startLockedLook);
            r.Optional("usePingtuUnlockButton", p.usePingtuUnlockButton);
        });
    // The chapter roots are all required because ShowLoadingPanel switches each of them on or off
    // when it picks a look. The bar and label are optional, and the panel tests them before use.
    // `onFirstFrame` is a function and cannot come from content; whoever makes the panel sets it.
    components.Register<LoadingPanelScript>("LoadingPanelScript", [](LoadingPanelScript& p, FieldReader& r) {
        r.Required("normalLoad", p.normalLoad)
            .Required("kestRoot", p.kestRoot)
            .Required("kestTarnLoad", p.kestTarnLoad)
            .Required("kestEkLoad", p.kestEkLoad)
            .Required("kestUbLoad", p.kestUbLoad)
            .Optional("fillImage", p.fillImage)
            .Optional("loadingProgress", p.loadingProgress);
    });
}

}  // namespace game
