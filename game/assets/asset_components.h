#pragma once
// The entity side of everything loadable: the state enums, the components and the
// per-entity lists that asset, group and scene entities carry. The records (AssetData,
// AddressableAssetGroup, SceneInfo) create the entities; the four entity systems of
// this folder work on nothing but these components.
//
// Entity shapes (what the record makes, then what the systems add):
//   asset: NameCpn, AddressableAssetDataCpn; then RelatedEntityBuffer_1 (its holders),
//          ProgressCpn, AssetLoadingStateCpn.
//   group: NameCpn, AddressableAssetGroupDataCpn, RelatedEntityNameBuffer_1 (child keys,
//          dropped once resolved); then RelatedEntityBuffer_1 (its children),
//          ProgressCpn, AssetLoadingStateCpn; request tags come and go.
//   scene: a group plus SceneDataCpn, RelatedEntityNameBuffer_2 (related scene names);
//          then RelatedEntityBuffer_2, SceneStateCpn.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/fixed_text.h"
#include "engine/resources/field_reader.h"

namespace game {

enum class LoadState : std::int32_t { Unloaded = 0, Loading = 1, Loaded = 2, Error = 3 };
enum class SceneState : std::int32_t { Unloaded = 0, Loading = 1, Loaded = 2, Instantiated = 3 };
enum class PrefabRootType : std::int32_t { UNKNOWN = 0, Scene = 1, Ui = 2, Mask = 3, SpriteMask = 4 };

const char* Name(LoadState v);
const char* Name(SceneState v);

// The entity's name: an asset's key, a group's or scene's asset name.
struct NameCpn {
    engine::ecs::FixedText name;
};
// Marks an asset entity. Persistent assets load without being asked and stay.
struct AddressableAssetDataCpn {
    bool persistent = false;
};
// Marks a group entity (scenes included).
struct AddressableAssetGroupDataCpn {};
// Requests on a group; addTime is the world's time in seconds when asked.
struct AddressableAssetGroupNeedLoadTag {
    double addTime = 0.0;
};
struct AddressableAssetGroupNeedReleaseTag {
    double addTime = 0.0;
};
struct AssetLoadingStateCpn {
    LoadState state = LoadState::Unloaded;
};
struct ProgressCpn {
    float progress = 0.f;
};
// Marks a scene entity and its role towards the current scene.
struct SceneDataCpn {
    bool isCurrentScene = false;
    bool isCurrentRelatedScene = false;
};
struct SceneStateCpn {
    SceneState state = SceneState::Unloaded;
};
// A timer that waits a randomised duration (see TimerSystem).
struct TimerDataCpn {
    float durationBase = 0.f;    // seconds; 0 or less switches the timer off
    engine::Vec2 durationRange;  // the duration is durationBase times a factor in [x, y)
    bool autoReset = false;
    float currentDuration = 0.f;  // seconds accumulated in this cycle
    float targetDuration = 0.f;   // drawn duration of this cycle; 0 or less: none drawn yet
    bool finished = false;
};

// Elements of the per-entity lists (engine::ecs::Buffer<...>).
struct RelatedEntityNameBuffer_1 {  // on groups: child asset keys not yet resolved
    engine::ecs::FixedText name;
};
struct RelatedEntityBuffer_1 {  // on groups: child assets; on assets: the groups holding them
    engine::ecs::Entity entity;
};
struct RelatedEntityNameBuffer_2 {  // on scenes: related scene names not yet resolved
    engine::ecs::FixedText name;
};
struct RelatedEntityBuffer_2 {  // on scenes: the related scene entities
    engine::ecs::Entity entity;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::PrefabRootType> {
    static constexpr std::pair<game::PrefabRootType, std::string_view> names[] = {
        {game::PrefabRootType::UNKNOWN, "UNKNOWN"},
        {game::PrefabRootType::Scene, "Scene"},
        {game::PrefabRootType::Ui, "Ui"},
        {game::PrefabRootType::Mask, "Mask"},
        {game::PrefabRootType::SpriteMask, "SpriteMask"},
    };
};
