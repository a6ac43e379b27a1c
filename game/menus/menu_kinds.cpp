#include "game/menus/menu_kinds.h"

#include "game/menus/loading_panel_script.h"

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
