/*
 * Ties a scene asset to its entity and to the objects placed for it. Setup gives the entity its
 * scene data and related names, then puts the scene in the scene management system's table, where
 * later entries and releases look it up by name. Placing and removing both go through the child
 * assets one at a time, each in its own try block, so an exception from one child does not stop
 * the others.
 */
#include "game/assets/scene_info.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/platform/platform.h"
#include "engine/rx/message_broker.h"
#include "game/assets/asset_components.h"
#include "game/assets/asset_data.h"
#include "game/assets/scene_management_system.h"

namespace game {

void SceneInfo::InitEntityComponents() {
    AddressableAssetGroup::InitEntityComponents();
    manager->Add(entity_, SceneDataCpn{});
    std::vector<RelatedEntityNameBuffer_2> names;
    for (auto& related : relatedScenes) {
        if (auto text = engine::ecs::FixedText::TryMake(related))
            names.push_back({*text});
        else
            engine::Log::Error("scene '" + Name() + "': related scene name '" + related + "' is too long");
    }
    manager->AddBuffer<RelatedEntityNameBuffer_2>(entity_, std::move(names));
    engine::Log::Trace("SceneInfo.InitEntityComponents.name=" + Name());
    SceneManagementSystem::RegisterScene(std::static_pointer_cast<SceneInfo>(shared_from_this()));
}

void SceneInfo::Instantiate() {
    if (HaveMLS) {
        LoadMLSPrefab();
        return;
    }
    std::vector<std::shared_ptr<AssetData>> ordered = GetChildAssets();
    // Sorts a separate vector, because LoadMLSPrefab picks its child by position in the unsorted
    // list. With orders 2, 0, 2 the second child is placed first, then the first and the third.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->InstantiateOrder < b->InstantiateOrder; });
    for (auto& ad : ordered) {
        LoadPrefab(*ad);
        engine::Log::Trace("SceneInfo.Instantiate.item.key = " + ad->Key);
    }
    engine::rx::MessageBroker::Default().Publish(LoadingMessage{true, 0.1f, std::nullopt});
}

void SceneInfo::LoadMLSPrefab() {
    const auto& children = GetChildAssets();
    // With two children, "English" gives index 1 and another language index 0. An index past the
    // end of the list places nothing.
    const size_t index = engine::Platform::Current().Device().systemLanguage == "English" ? 1 : 0;
    if (index < children.size()) LoadPrefab(*children[index]);
}

void SceneInfo::LoadPrefab(AssetData& ad) {
    engine::Log::Trace("SceneInfo.LoadPrefab.name = " + ad.Key);
    try {
        ad.OnLoadToScene(*this);
    } catch (const std::exception& e) {
        // One broken template must not keep the rest of the scene off the screen.
        engine::Log::Warning("scene '" + Name() + "': placing '" + ad.Key + "' failed: " + e.what());
    }
}

void SceneInfo::Destroy() {
    for (auto& ad : GetChildAssets()) {
        try {
            ad->OnDestroyFromScene(*this);
        } catch (const std::exception& e) {
            engine::Log::Error(ad->Key);
            engine::Log::Error(e.what());
        }
    }
}

void ReadSceneInfo(SceneInfo& scene, engine::resources::FieldReader& reader) {
    ReadAddressableAssetGroup(scene, reader);
    reader.Optional("relatedScenes", scene.relatedScenes).Optional("HaveMLS", scene.HaveMLS);
}

}  // namespace game
