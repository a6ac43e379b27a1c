#include "game/assets/prefab_asset.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/startup/message_faces.h"

namespace game {

TemplateRoots* TemplateRoots::Current() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Service<TemplateRoots>() : nullptr;
}

engine::GameObject* TemplateRootSlot::Get() const {
    const TemplateRoots* roots = TemplateRoots::Current();
    return roots ? (roots->*root_).Get() : nullptr;
}

const TemplateRootSlot& TemplateRootSlot::operator=(engine::GameObject* object) const {
    if (TemplateRoots* roots = TemplateRoots::Current()) roots->*root_ = object;
    return *this;
}

engine::GameObject* PrefabAsset::RootFor(PrefabRootType type) {
    switch (type) {
        case PrefabRootType::Scene:
            return GameRoot.Get();
        case PrefabRootType::Mask:
            return MaskRoot.Get();
        case PrefabRootType::SpriteMask:
            return SpriteMask.Get();
        default:
            return UiRoot.Get();
    }
}

void PrefabAsset::OnLoadToScene(SceneInfo&) {
    if (instantiatedObject_ && ForceReset) {
        engine::DestroyImmediate(instantiatedObject_.Get());
        instantiatedObject_.Reset();
    }
    if (auto* existing = instantiatedObject_.Get()) {
        // Drawn above the siblings that came after it.
        existing->SetAsLastSibling();
        return;
    }
    engine::Log::Trace("PrefabAsset.OnLoadToScene.gameObject.name = " + gameObject().Name());
    auto* templateAsset = engine::resources::TemplateAsset::Of(gameObject());
    if (!templateAsset) {
        engine::Log::Error("PrefabAsset on '" + gameObject().Name() +
                           "' is not on the root of a loaded template");
        return;
    }
    engine::GameObject* parent = RootFor(RootType);
    if (!parent)
        engine::Log::Warning("no parent object for '" + gameObject().Name() +
                             "': placed at the top of the scene");
    instantiatedObject_ = templateAsset->Instantiate(parent);
}

void PrefabAsset::OnDestroyFromScene(SceneInfo&) {
    if (auto* existing = instantiatedObject_.Get()) engine::Destroy(existing);
    instantiatedObject_.Reset();
}

// ---- the record

void PrefabAsset::PrefabAssetData::InitEntityComponents() {
    manager->Add(entity_, AddressableAssetDataCpn{Persistent});
}

void PrefabAsset::PrefabAssetData::OnLoadToMemory(const AssetNotice& loaded) {
    asset = loaded.ObjectAs<engine::resources::TemplateAsset>();
    target = nullptr;
    if (!asset) {
        engine::Log::Error("asset '" + Key + "' was loaded but is not an object template");
        return;
    }
    // A persistent template lives on as one copy of its own, outside every scene's care.
    if (Persistent) asset->Instantiate(nullptr);
    target = asset->RootComponent<PrefabAsset>();
    if (target) target->OnLoadToMemory();
}

void PrefabAsset::PrefabAssetData::OnReleaseFromMemory(const AssetNotice&) {
    // A template is released only when no current scene holds it. Its scene copy goes
    // with it: the released scene's own clean-up hops to the main thread and may come
    // after this, when the copy could no longer be reached and would stay on screen
    // for good (a second home screen under the next one).
    if (target && !Persistent) {
        if (auto* existing = target->instantiatedObject_.Get()) engine::Destroy(existing);
        target->instantiatedObject_.Reset();
    }
    if (target) target->OnReleaseFromMemory();
    asset.reset();
    target = nullptr;
}

void PrefabAsset::PrefabAssetData::OnLoadToScene(SceneInfo& scene) {
    if (!Persistent && target) target->OnLoadToScene(scene);
}

void PrefabAsset::PrefabAssetData::OnDestroyFromScene(SceneInfo& scene) {
    if (Persistent) return;
    // The scene being entered uses this template too: its instance stays.
    if (auto current = SceneManagementSystem::CurrentScene()) {
        const auto& children = current->GetChildAssets();
        const bool shared =
            std::any_of(children.begin(), children.end(),
                        [this](const std::shared_ptr<AssetData>& a) { return a.get() == this; });
        if (shared) return;
    }
    if (target) target->OnDestroyFromScene(scene);
}

}  // namespace game
