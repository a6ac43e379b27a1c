#pragma once
// Object templates: a tree of objects, each with a name, transform, active flag,
// components (by registered kind, with their fields) and children. A template is read
// and checked once when it is loaded; making an instance builds a fresh tree from the
// same definition, so links between its objects point into the new tree.
//
//   { "name": "Card", "active": true, "layer": 0,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "Image", "color": "#FFFFFF" } ],
//     "children": [ { "name": "Title", ... }, { "instance": "ui/button", "name": "Ok" } ] }
//
// A child with "instance" is a copy of another template (named by its address); "name",
// "active", "position", "rotation" and "scale" next to it override the copy's root.
//
// These functions build from JSON at hand. Templates of the content pack are loaded as
// TemplateAsset (template_asset.h), which also binds the asset references of their
// components; a tree made here leaves such references unbound.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/read_context.h"

namespace engine::resources {

struct TemplateSource {
    const nlohmann::json* json = nullptr;
    std::string file;  // for error messages
};

struct BuildOptions {
    const ComponentRegistry* registry = nullptr;  // default: the global registry
    // Finds the template an "instance" names; empty result: unknown address.
    std::function<TemplateSource(std::string_view address)> templates;
};

// Builds the object tree of a template outside any scene (no lifecycle calls yet) and
// resolves its object links. Problems are reported to `ctx`; the tree may then be
// incomplete and must not be used.
std::shared_ptr<GameObject> BuildTemplate(const nlohmann::json& root, const JsonPath& at, ReadContext& ctx,
                                          const BuildOptions& options = {});

// Builds a fresh tree and places it under `parent` (a scene object), where its
// components come alive. Returns null and logs the errors when the template is broken.
GameObject* InstantiateTemplate(const nlohmann::json& root, const JsonPath& at, ReadContext& ctx,
                                GameObject& parent, const BuildOptions& options = {},
                                bool cloneSuffix = true);

}  // namespace engine::resources
