/*
 * Turns a template's JSON into a tree of game objects outside the scene. BuildObject reads an
 * object's name, transform and components, then recurses through ReadChildren. An "instance" entry
 * goes to BuildInstance, which builds the named template with a nested Builder and a ReadContext
 * of its own, then passes errors and asset references outward. Reading goes on past a bad
 * component or child so that one pass can report several mistakes; callers must check ctx before
 * using the tree.
 */
#include "engine/resources/template_builder.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::resources {
namespace {

struct Builder {
    ReadContext& ctx;
    const BuildOptions& options;
    const ComponentRegistry& registry;
    std::vector<std::string> instanceStack;  // addresses being expanded, to catch cycles

    void ReadTransform(FieldReader& r, GameObject& o) {
        // Fields are applied only when present, because BuildInstance also runs this over a
        // finished copy: an absent field must leave the value the copied template gave its root.
        if (r.Has("position")) {
            Vec3 p;
            r.Optional("position", p);
            o.SetLocalPosition(p);
        }
        if (r.Has("rotation")) {
            float z = 0;
            r.Optional("rotation", z);
            o.SetLocalRotation(z);
        }
        if (r.Has("scale")) {
            Vec3 s{1, 1, 1};
            r.Optional("scale", s);
            // A two-number scale such as [2, 3] becomes (2, 3, 1), so leaving out the depth does
            // not depend on what the reader does with a missing third number.
            if (r.Object()["scale"].is_array() && r.Object()["scale"].size() == 2) s.z = 1;
            o.SetLocalScale(s);
        }
        if (r.Has("active")) {
            bool active = true;
            r.Optional("active", active);
            o.SetActive(active);
        }
        if (r.Has("layer")) {
            int layer = 0;
            r.Optional("layer", layer);
            if (layer < 0 || layer > 31) r.Fail("layer", "layers go from 0 to 31");
            o.SetLayer(layer);
        }
    }

    void ReadComponents(FieldReader& r, GameObject& o) {
        const Json* list = r.Raw("components");
        if (!list) return;
        const JsonPath at = r.At() / "components";
        if (!list->is_array()) {
            ctx.Error(at, "expected a list of components");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& c = (*list)[i];
            const JsonPath cat = at / i;
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Error(cat, "a component needs a \"type\"");
                // A bad entry is skipped rather than ending the loop, so the components after it
                // are still checked and reported in the same pass.
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const auto* entry = registry.Find(type);
            if (!entry) {
                ctx.Error(cat / "type", "unknown component '" + type + "'");
                continue;
            }
            FieldReader cr(c, cat, ctx);
            cr.Skip("type");
            // The component is added to the object before its fields are read, so a field error
            // leaves it attached; the error in ctx is what marks the tree as unusable.
            Component& component = entry->add(o);
            entry->read(component, cr);
            cr.Finish();
        }
    }

    std::shared_ptr<GameObject> BuildObject(const Json& j, const JsonPath& at) {
        FieldReader r(j, at, ctx);
        if (!j.is_object()) return nullptr;
        // The instance branch comes before the name is required, since a copy already has the name
        // from its own template.
        if (r.Has("instance")) return BuildInstance(r, at);
        std::string name;
        r.Required("name", name);
        auto object = GameObject::New(name);
        ReadTransform(r, *object);
        ReadComponents(r, *object);
        ReadChildren(r, *object);
        r.Finish();
        return object;
    }

    void ReadChildren(FieldReader& r, GameObject& o) {
        const Json* children = r.Raw("children");
        if (!children) return;
        const JsonPath at = r.At() / "children";
        if (!children->is_array()) {
            ctx.Error(at, "expected a list of child objects");
            return;
        }
        for (size_t i = 0; i < children->size(); ++i)
            if (auto child = BuildObject((*children)[i], at / i)) child->SetParent(&o, false);
    }

    // Builds a copy of another template as a child. A null result means the copy could not be
    // built, and ReadChildren then leaves it out of the parent.
    std::shared_ptr<GameObject> BuildInstance(FieldReader& r, const JsonPath& at) {
        std::string address;
        r.Required("instance", address);
        if (!options.templates) {
            ctx.Error(at / "instance", "template copies are not available here");
            return nullptr;
        }
        // Cycles are found by address along the current path. If a contains b and b contains a,
        // building a goes through the stacks [b] and [b, a], and the next b is refused. Two
        // sibling copies of one template are fine, because the address is popped after each.
        for (auto& a : instanceStack)
            if (a == address) {
                ctx.Error(at / "instance", "template '" + address + "' contains itself");
                return nullptr;
            }
        TemplateSource src = options.templates(address);
        if (!src.json) {
            ctx.Error(at / "instance", "no template at address '" + address + "'");
            return nullptr;
        }
        // The copy's links are relative to the copy's own root.
        ReadContext inner(ctx.ContentRoot());
        inner.user = ctx.user;
        instanceStack.push_back(address);
        Builder nested{inner, options, registry, instanceStack};
        auto object = nested.BuildObject(*src.json, JsonPath(src.file));
        instanceStack.pop_back();
        // Links are resolved before the copy gets a parent or a new name, so a path like "Title"
        // means the copy's own child and not one in the outer tree.
        if (object) inner.ResolveLinks(*object);
        // Each level of nesting adds its own prefix, so an error deep inside reads as a trail from
        // the outer template to the faulty field.
        for (auto& e : inner.Errors()) ctx.Error(at / "instance", "in '" + address + "': " + e);
        // Asset references do not depend on a root object, so they move to the outer context for
        // the caller to bind together.
        for (auto& ref : inner.TakeAssetRefs()) ctx.AddAssetRef(std::move(ref));
        if (!object) return nullptr;
        if (r.Has("name")) {
            std::string name;
            r.Optional("name", name);
            object->SetName(name);
        }
        // Overrides go last, over the transform the copied template has already set.
        ReadTransform(r, *object);
        r.Finish();
        return object;
    }
};

}  // namespace

std::shared_ptr<GameObject> BuildTemplate(const Json& root, const JsonPath& at, ReadContext& ctx,
                                          const BuildOptions& options) {
    const ComponentRegistry& registry = options.registry ? *options.registry : ComponentRegistry::Global();
    Builder b{ctx, options, registry, {}};
    auto object = b.BuildObject(root, at);
    if (object) ctx.ResolveLinks(*object);
    return object;
}

GameObject* InstantiateTemplate(const Json& root, const JsonPath& at, ReadContext& ctx, GameObject& parent,
                                const BuildOptions& options, bool cloneSuffix) {
    auto tree = BuildTemplate(root, at, ctx, options);
    // Errors that were in ctx before this call also stop it, so a reused context must have none.
    if (!tree || !ctx.Ok()) {
        Log::Error("template cannot be made: " + ctx.AllErrors());
        return nullptr;
    }
    if (cloneSuffix) tree->SetName(tree->Name() + "(Clone)");
    GameObject* raw = tree.get();
    raw->SetParent(&parent, false);
    return raw;
}

}  // namespace engine::resources
