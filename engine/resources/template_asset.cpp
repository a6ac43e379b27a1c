/*
 * Makes scene instances from a loaded template's parsed definitions, and maps a kept tree's root
 * back to its asset. Instantiate builds a new tree, binds its asset references to what the load
 * resolved, and then attaches it to a parent or the scene. The root map is shared by the whole
 * process and guarded by its mutex.
 */
#include "engine/resources/template_asset.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/content_path.h"
#include "engine/resources/template_builder.h"

namespace engine::resources {
namespace {

// Kept trees by root, so a template can be found from its tree (records that keep only
// the tree's root component still instantiate through the template).
struct KeptTrees {
    std::mutex mutex;
    std::unordered_map<const GameObject*, TemplateAsset*> byRoot;
};

KeptTrees& Kept() {
    static KeptTrees kept;
    return kept;
}

}  // namespace

TemplateAsset::~TemplateAsset() {
    if (!root_) return;
    // The entry is erased while root_ still holds the tree, so an object later allocated at the
    // same address is not taken for this template's root.
    std::lock_guard lock(Kept().mutex);
    Kept().byRoot.erase(root_.get());
}

void TemplateAsset::Keep(std::shared_ptr<GameObject> root) {
    root_ = std::move(root);
    std::lock_guard lock(Kept().mutex);
    Kept().byRoot[root_.get()] = this;
}

TemplateAsset* TemplateAsset::Of(const GameObject& root) {
    std::lock_guard lock(Kept().mutex);
    auto it = Kept().byRoot.find(&root);
    return it == Kept().byRoot.end() ? nullptr : it->second;
}

std::shared_ptr<GameObject> TemplateAsset::Build(ReadContext& ctx) const {
    BuildOptions options;
    options.registry = registry_;
    // Nested templates come from the definitions held by this asset, so building loads nothing; an
    // absent address gives an empty source, which the builder reports as an error.
    options.templates = [this](std::string_view address) -> TemplateSource {
        auto it = definitions_.find(address);
        if (it == definitions_.end()) return {};
        return {&it->second->json, it->second->file};
    };
    const TemplateDefinition& self = Definition();
    return BuildTemplate(self.json, JsonPath(self.file), ctx, options);
}

bool TemplateAsset::BindResolved(ReadContext& ctx) const {
    for (auto& ref : ctx.TakeAssetRefs()) {
        auto it = resolved_.find(ReferenceKey(ref.file, ref.key));
        // This text serves a reference missing from resolved_; when a found asset is refused, bind
        // can replace it with its own reason.
        std::string why = "'" + ref.key + "' was not loaded with the template";
        if (it == resolved_.end() || !ref.bind(it->second, &why)) ctx.Error(ref.at, why);
    }
    return ctx.Ok();
}

GameObject* TemplateAsset::Instantiate(GameObject* parent, bool cloneSuffix) const {
    ReadContext ctx(contentRoot_);
    auto tree = Build(ctx);
    // References are bound while the tree is still outside the scene, so components do not come
    // alive with unbound assets.
    if (!tree || !ctx.Ok() || !BindResolved(ctx)) {
        Log::Error("template '" + Name() + "' cannot be made: " + ctx.AllErrors());
        return nullptr;
    }
    if (cloneSuffix) tree->SetName(tree->Name() + "(Clone)");
    GameObject* raw = tree.get();
    if (parent)
        raw->SetParent(parent, false);
    else
        Runtime::Current().GetScene().AddRoot(std::move(tree));
    return raw;
}

}  // namespace engine::resources
