#pragma once
// PrefabAsset: the component on the root object of every object template the game
// places through scenes. It knows where its instance goes (RootType) and keeps the one
// live instance made from its template, on the component of the loaded template
// itself, so a template has at most one live instance through scenes.
//
// PrefabAsset::PrefabAssetData is the registry's record of such a template.

#include <memory>

#include "engine/core/component.h"
#include "engine/resources/template_asset.h"
#include "game/assets/asset_components.h"
#include "game/assets/asset_data.h"

namespace game {

class SceneInfo;

// The four parents of instantiated templates, handed over by the scene root; they
// belong to the current runtime (a new runtime starts without them).
struct TemplateRoots {
    engine::Ref<engine::GameObject> game, ui, mask, spriteMask;
    static TemplateRoots* Current();  // null without a runtime
};

// One of the four parents under its usual name (PrefabAsset::UiRoot...): reads and
// writes the current runtime's TemplateRoots, keeps nothing itself.
class TemplateRootSlot {
  public:
    constexpr explicit TemplateRootSlot(engine::Ref<engine::GameObject> TemplateRoots::*root) : root_(root) {}
    engine::GameObject* Get() const;
    engine::GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const TemplateRootSlot& operator=(engine::GameObject* object) const;

  private:
    engine::Ref<engine::GameObject> TemplateRoots::*root_;
};

class PrefabAsset : public engine::Component {
  public:
    class PrefabAssetData;

    PrefabRootType RootType = PrefabRootType::UNKNOWN;
    // Instantiating again replaces the existing instance instead of reusing it.
    bool ForceReset = false;

    // The four parents of instantiated templates, handed over by the scene root.
    static constexpr TemplateRootSlot GameRoot{&TemplateRoots::game};
    static constexpr TemplateRootSlot UiRoot{&TemplateRoots::ui};
    static constexpr TemplateRootSlot MaskRoot{&TemplateRoots::mask};
    static constexpr TemplateRootSlot SpriteMask{&TemplateRoots::spriteMask};

    engine::GameObject* instantiatedObject() const { return instantiatedObject_.Get(); }

    virtual void OnLoadToScene(SceneInfo& sceneInfo);
    virtual void OnDestroyFromScene(SceneInfo& sceneInfo);
    virtual void OnLoadToMemory() {}
    virtual void OnReleaseFromMemory() {}

    // The parent for a root type: Scene, Mask and SpriteMask have their own roots,
    // everything else goes under UiRoot.
    static engine::GameObject* RootFor(PrefabRootType type);

  protected:
    bool WantsUpdate() const override { return false; }

  private:
    engine::Ref<engine::GameObject> instantiatedObject_;
};

class PrefabAsset::PrefabAssetData : public AssetData {
  public:
    // The loaded template, or null.
    std::shared_ptr<engine::resources::TemplateAsset> asset;
    // The PrefabAsset component of the loaded template's kept tree, or null.
    PrefabAsset* target = nullptr;

    void InitEntityComponents() override;
    void OnLoadToMemory(const AssetNotice& loaded) override;
    void OnReleaseFromMemory(const AssetNotice& released) override;
    void OnLoadToScene(SceneInfo& scene) override;
    void OnDestroyFromScene(SceneInfo& scene) override;
};

}  // namespace game
