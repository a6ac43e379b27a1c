#pragma once
// A loaded object template: its parsed definition, and one tree built from it that
// lives outside the scene (its components exist but get no lifecycle calls), so its
// root's components can be read as data. Instances are fresh trees built from the same
// definition under a parent in the scene, where they come alive.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/read_context.h"

namespace engine::resources {

// The parsed JSON of one template file.
struct TemplateDefinition {
    std::string address;
    std::string file;  // relative to the content root, for messages
    nlohmann::json json;
};

class TemplateAsset : public Asset {
  public:
    TemplateAsset() = default;
    ~TemplateAsset() override;

    // The tree kept with the asset, outside the scene.
    GameObject& Root() const { return *root_; }
    template <class T>
    T* RootComponent() const {
        return root_ ? root_->GetComponent<T>() : nullptr;
    }
    const TemplateDefinition& Definition() const { return *definitions_.at(Name()); }

    // A fresh tree as the last child of `parent`, or as a new root of the current scene
    // when `parent` is null. Its name gets "(Clone)" unless cloneSuffix is false. Null
    // (and a logged error) if it cannot be made.
    GameObject* Instantiate(GameObject* parent, bool cloneSuffix = true) const;

    // The template a kept tree belongs to (the root of Root()), or null.
    static TemplateAsset* Of(const GameObject& root);

  private:
    friend class AssetLoader;
    // Builds a tree; its asset references are left in ctx.
    std::shared_ptr<GameObject> Build(ReadContext& ctx) const;
    // Binds references from what the template's load resolved.
    bool BindResolved(ReadContext& ctx) const;
    void Keep(std::shared_ptr<GameObject> root);

    std::map<std::string, std::shared_ptr<const TemplateDefinition>, std::less<>>
        definitions_;                                                      // itself and copies
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> resolved_;  // what its components refer to
    std::shared_ptr<GameObject> root_;
    const ComponentRegistry* registry_ = nullptr;
    std::string contentRoot_;
};

}  // namespace engine::resources
