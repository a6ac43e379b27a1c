/*
 * Keeps one table of asset records per runtime and ties each record to an entity. InitEntity
 * checks the key, makes the entity, subscribes to the message broker and enters the record into
 * the table last. From then on, notices about that entity reach the record's OnLoadToMemory or
 * OnReleaseFromMemory.
 */
#include "game/assets/asset_data.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/rx/message_broker.h"
#include "game/assets/asset_components.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

// The records of this runtime by key.
struct AssetTable {
    // The transparent comparison lets GetAsset search by string_view without building a string.
    std::map<std::string, std::shared_ptr<AssetData>, std::less<>> byKey;
};

AssetTable& Table() {
    return engine::Runtime::Current().Service<AssetTable>();
}

}  // namespace

AssetData::~AssetData() {
    subscription_.Dispose();
}

const std::map<std::string, std::shared_ptr<AssetData>, std::less<>>& AssetData::assetsDic() {
    return Table().byKey;
}

std::shared_ptr<AssetData> AssetData::GetAsset(std::string_view key) {
    auto& table = Table().byKey;
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}

void AssetData::InitEntity(engine::ecs::World& world) {
    if (!entity_.IsNull()) return;
    auto name = engine::ecs::FixedText::TryMake(Key);
    if (!name || Key.empty()) {
        engine::Log::Error("asset key '" + Key + "' is empty or longer than " +
                           std::to_string(engine::ecs::FixedText::kCapacity) + " bytes: it gets no entity");
        return;
    }
    if (GetAsset(Key)) {
        engine::Log::Error("asset key '" + Key +
                           "' is listed twice in the registry: the first record is kept");
        return;
    }
    // Both manager and entity_ must be set before InitEntityComponents, whose overrides add
    // components through them.
    manager = &world;
    entity_ = world.CreateEntity();
    world.Add(entity_, NameCpn{*name});
    InitEntityComponents();

    // Held weakly so that the subscription does not keep the record alive. The record must already
    // be owned by a shared_ptr, or shared_from_this below throws.
    std::weak_ptr<AssetData> weak = weak_from_this();
    const engine::ecs::Entity self = entity_;
    subscription_ = engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe(
        [weak, self](const EventMessage& m) {
            const auto notice = AssetNotice::Read(m);
            if (!notice || notice->asset != self) return;
            auto record = weak.lock();
            if (!record) return;
            if (notice->loaded)
                record->OnLoadToMemory(*notice);
            else
                record->OnReleaseFromMemory(*notice);
        });
    Table().byKey[Key] = shared_from_this();
}

void AssetData::OnLoadToScene(SceneInfo&) {}
void AssetData::OnDestroyFromScene(SceneInfo&) {}

}  // namespace game
