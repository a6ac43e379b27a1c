/*
 * Connects the asset layer to the engine: it reads registry records from JSON, registers the
 * content kinds with their readers, and adds the entity systems to a world. Both record readers
 * create their own kind of object and share ReadRecord for the common fields. A record read here
 * still has no entity; that comes with InitEntity.
 */
#include "game/assets/asset_kinds.h"

#include "engine/ecs/fixed_text.h"
#include "game/assets/addressable_system.h"
#include "game/assets/related_entity_search_system.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/assets/timer_system.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

namespace {

bool ReadRecord(const Json& j, const JsonPath& at, ReadContext& ctx, AssetData& out) {
    FieldReader r(j, at, ctx);
    r.Required("Key", out.Key)
        .Optional("Persistent", out.Persistent)
        .Optional("InstantiateOrder", out.InstantiateOrder);
    r.Finish();
    // InitEntity refuses the same keys, but here the error carries the JSON path of the field. Has
    // keeps a record without any Key from getting this message about length too.
    if (r.Has("Key") && (out.Key.empty() || !engine::ecs::FixedText::Fits(out.Key)))
        ctx.Error(at / "Key",
                  "a key is 1 to " + std::to_string(engine::ecs::FixedText::kCapacity) + " bytes long");
    return ctx.Ok();
}

}  // namespace

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx,
               std::shared_ptr<PrefabAsset::PrefabAssetData>& out) {
    // Replaced before reading, so after a failed read out holds a partly filled record, not null;
    // go by the returned bool.
    out = std::make_shared<PrefabAsset::PrefabAssetData>();
    return ReadRecord(j, at, ctx, *out);
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx,
               std::shared_ptr<ScriptableAsset::ScriptableAssetData>& out) {
    out = std::make_shared<ScriptableAsset::ScriptableAssetData>();
    return ReadRecord(j, at, ctx, *out);
}

void RegisterAssetKinds(engine::resources::ComponentRegistry& components,
                        engine::resources::DataAssetRegistry& dataAssets) {
    components.Register<PrefabAsset>("PrefabAsset", [](PrefabAsset& p, FieldReader& r) {
        // Both fields may be left out of the template.
        r.Optional("RootType", p.RootType).Optional("ForceReset", p.ForceReset);
    });
    dataAssets.Register<AddressableAssetGroup>("AddressableAssetGroup", ReadAddressableAssetGroup);
    dataAssets.Register<SceneInfo>("SceneInfo", ReadSceneInfo);
}

void InstallAssetSystems(engine::ecs::World& world) {
    // Each system is checked separately, so a second call adds nothing, and a world that has only
    // some of the four gets the rest. A system already present keeps the number it was added with.
    if (!world.GetSystem<RelatedEntitySearchSystem>()) world.AddSystem<RelatedEntitySearchSystem>(100);
    if (!world.GetSystem<AddressableSystem>()) world.AddSystem<AddressableSystem>(110);
    if (!world.GetSystem<SceneManagementSystem>()) world.AddSystem<SceneManagementSystem>(120);
    if (!world.GetSystem<TimerSystem>()) world.AddSystem<TimerSystem>(130);
}

}  // namespace game
