#pragma once
// SceneRootScript: the component on the root object of the one engine scene. When it
// is made it hands the four parents of placed templates to PrefabAsset; on its first
// frame it makes the loading panel (whose own first frame starts the game) under
// UI_Root_Loading. Application pause hides the banner advertisement, resume shows it.
//
// Content (the main scene's template):
//   { "type": "SceneRootScript", "loadPrefab": "LoadingPanel", "GameRoot": "GameRoot",
//     "UiRoot": "UiRoot", "MaskRoot": "MaskRoot", "SpriteMask": "SpriteMask",
//     "UI_Root_Loading": "UI_Root_Loading" }

#include <functional>

#include "engine/core/component.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "game/startup/instance_slot.h"

namespace game {

class SceneRootScript : public engine::Component {
  public:
    engine::resources::AssetRef<engine::resources::TemplateAsset> loadPrefab;
    engine::Ref<engine::GameObject> GameRoot;
    engine::Ref<engine::GameObject> UiRoot;
    engine::Ref<engine::GameObject> MaskRoot;
    engine::Ref<engine::GameObject> SpriteMask;
    engine::Ref<engine::GameObject> UI_Root_Loading;

    static SceneRootScript* Instance() { return InstanceSlot<SceneRootScript>::Get(); }
    // The loading panel made on the first frame, or null.
    engine::GameObject* LoadingPanel() const { return loadingPanel_.Get(); }

    // The banner's hide and show, filled by the advertisement facade (per runtime).
    static void SetBannerHandlers(std::function<void()> hideBanner, std::function<void()> showBanner);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::Ref<engine::GameObject> loadingPanel_;
    engine::rx::Disposable pauseSubscription_;
};

}  // namespace game
