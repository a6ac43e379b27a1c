#pragma once
// The pool registry: one pool per pooled class (pool_cell_type.h), each a first-in
// first-out queue of resting cells under a parent object, growing without limit and never
// destroying a cell. Effects take their drawn pieces from here instead of creating and
// destroying objects during play.
//
//     PoolManager::InitSinglePool<WrongEffectSubCell>(&kindObject);     // once per kind
//     auto* cell = PoolManager::SpawnObject<WrongEffectSubCell>(tapPoint);
//     ... cell->RePooled();                                              // when its show ends
//
// The registry is a data asset; Init() (each time it is loaded) publishes it as Instance
// for the current runtime, with no pools yet. The static operations work on Instance and
// log an error and do nothing when there is none.
//
// A pooled cell is outside (no pool), handed out (active, not queued) or resting
// (inactive, queued, child of the pool's parent at the world origin). Cells of a pool
// whose parent was destroyed die with it; the queue forgets them when the parent changes
// and whenever a spawn meets one, so a dead cell is never handed out.

#include <deque>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/resources/asset_ref.h"
#include "game/effects/pool_base_data.h"
#include "game/effects/pool_cell_type.h"
#include "game/startup/scriptable_asset.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class PoolCellBase;

class PoolManager : public DataAsset_Init {
  public:
    class SinglePoolInfo : public std::enable_shared_from_this<SinglePoolInfo> {
      public:
        SinglePoolInfo(PoolCellType type, PoolCellTemplate dataInfo, engine::GameObject* parent);

        const PoolCellType& Type() const { return type_; }
        // Where new copies come from; may be empty (the pool then hands out adopted cells only).
        PoolCellTemplate dataInfo;
        engine::GameObject* parent() const { return parent_.Get(); }
        // Resting cells to come go under the new parent; cells that no longer exist leave
        // the queue.
        void SetParent(engine::GameObject* parent);

        int storeCount() const { return static_cast<int>(storeLake_.size()); }
        bool Holds(const PoolCellBase& cell) const;

        // The longest-resting cell, or a new copy when none rests, at `position`, active.
        PoolCellBase* Spawn(engine::Vec3 position);
        // Adopts a cell made some other way: handed out if active, else resting.
        void AddExistObj(PoolCellBase& data);
        // A cell comes back to rest at the end of the queue.
        void Restore(PoolCellBase& data);

      private:
        void DropDead();

        PoolCellType type_;
        engine::Ref<engine::GameObject> parent_;
        std::deque<engine::Ref<PoolCellBase>> storeLake_;
    };

    // Authored: the template lists searched for each class's template.
    std::vector<engine::resources::AssetRef<PoolBaseData>> datas;

    ~PoolManager() override;
    void Init() override;

    // The registry of the current runtime (the one initialised last), or null.
    static PoolManager* Instance();

    static void InitSinglePool(const PoolCellType& type, engine::GameObject* parent);
    template <class T>
    static void InitSinglePool(engine::GameObject* parent) {
        if constexpr (!std::is_abstract_v<T>) InitSinglePool(PoolCellType::Of<T>(), parent);
    }

    // Null, with the error "字典里没有<class>", for a class that has no pool.
    static PoolCellBase* SpawnObject(const PoolCellType& type, engine::Vec3 position);
    template <class T>
    static T* SpawnObject(engine::Vec3 position) {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return dynamic_cast<T*>(SpawnObject(PoolCellType::Of<T>(), position));
        }
    }

    // Joins a cell to the pool of its exact class if it lives under that pool's parent
    // (the pool is made, under the cell's parent, when there is none).
    static void AddExistObjToPool(PoolCellBase& data);

    // The template of the last entry over all lists whose pooled class is `type`.
    static PoolCellTemplate GetSpawnData(const PoolCellType& type);

    // The pool of a class, or null (inspection and tests).
    std::shared_ptr<SinglePoolInfo> FindPool(const PoolCellType& type) const;

  private:
    PoolCellTemplate FindSpawnData(const PoolCellType& type) const;

    std::map<std::type_index, std::shared_ptr<SinglePoolInfo>> mainPool_;
};

// Content: { "type": "PoolManager", "datas": ["EffecterSubCellData"] }
void ReadPoolManager(PoolManager& asset, engine::resources::FieldReader& reader);

}  // namespace game
