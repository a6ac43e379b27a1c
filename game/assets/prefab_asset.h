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

class PrefabAsset : public engine::Component {
  public:
    class PrefabAssetData;

    PrefabRootType RootType = PrefabRootType::UNKNOWN;
    // Instantiating again replaces the existing instance instead of reusing it.
    bool ForceReset = false;

    // The four parents of instantiated templates, handed over by the scene root.
    static inline engine::Ref<engine::GameObject> GameRoot;
    static inline engine::Ref<engine::GameObject> UiRoot;
    static inline engine::Ref<engine::GameObject> MaskRoot;
    static inline engine::Ref<engine::GameObject> SpriteMask;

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
