#include "game/menus/menu_kinds.h"

#include "engine/anim/animation.h"
#include "engine/tween/tween_animation.h"
#include "game/menus/fit_in_parent.h"
#include "game/menus/interface_properties.h"
#include "game/menus/loading_panel_script.h"
#include "game/menus/open_panel_button.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

namespace {
template <class Look>
bool ReadLook(const Json& j, const JsonPath& at, ReadContext& ctx, Look& out) {
    FieldReader r(j, at, ctx);
    r.Required("root", out.root);
    r.Finish();
    return ctx.Ok();
}
}  // namespace

bool ReadPanelType(FieldReader& r, const char* field, PanelType& out) {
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

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestTarn& out) {
    return ReadLook(j, at, ctx, out);
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestEk& out) {
    return ReadLook(j, at, ctx, out);
}
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, LoadKestUb& out) {
    return ReadLook(j, at, ctx, out);
}

void RegisterMenuKinds(engine::resources::ComponentRegistry& components,
                       engine::resources::DataAssetRegistry&) {
    // The menus are animated with authored tweens and clips; registering the engine's
    // kinds again only replaces them with themselves.
    engine::tween::RegisterTweenComponents(components);
    engine::anim::RegisterAnimComponents(components);
    RegisterInterfaceProperties();
    components.Register<FitInParent>("FitInParent", [](FitInParent& f, FieldReader& r) {
        r.Optional("mode", f.mode).Optional("maxScale", f.maxScale).Optional("margin", f.margin);
        if (f.maxScale <= 0.f) r.Fail("maxScale", "must be above 0");
    });
    components.Register<OpenPanelButton>("OpenPanelButton", [](OpenPanelButton& b, FieldReader& r) {
        if (!r.Has("targetType")) r.Fail("targetType", "names the panel the button opens");
        ReadPanelType(r, "targetType", b.targetType);
    });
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
