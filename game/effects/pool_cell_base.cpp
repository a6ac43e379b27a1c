/*
 * Takes a cell into a pool and brings it back to rest. The cell holds its pool only weakly, so
 * giving it back first has to find the pool alive. RePooled then resets the object and ends in the
 * pool's Restore, which marks and queues the cell.
 */
#include "game/effects/pool_cell_base.h"

#include "engine/core/log.h"

namespace game {

void PoolCellBase::InitPoolCell(const std::shared_ptr<SinglePoolInfo>& poolInfo) {
    poolInfo_ = poolInfo;
}

void PoolCellBase::RememberRestShape() {
    restScale_ = gameObject().LocalScale();
    restEuler_ = gameObject().LocalEulerAngles();
}

void PoolCellBase::Awake() {
    if (!HasPool()) PoolManager::AddExistObjToPool(*this);
}

void PoolCellBase::RePooled() {
    auto pool = poolInfo_.lock();
    const std::string name = Owner() ? Owner()->Name() : std::string("?");
    if (!pool) {
        engine::Log::Error("RePooled: '" + name + "' belongs to no pool and stays where it is");
        return;
    }
    if (pooled_) {
        // A second give-back would queue the cell twice and hand it out to two users.
        engine::Log::Error("RePooled: '" + name + "' already rests in its pool (given back twice)");
        return;
    }
    engine::GameObject& object = gameObject();
    object.SetActive(false);
    if (engine::GameObject* home = pool->parent(); home && !home->IsDestroyPending()) {
        object.SetParent(home, false);
    }
    object.SetLocalScale(restScale_);
    object.SetLocalEulerAngles(restEuler_);
    // Set after the change of parent, which could otherwise move the object away from the origin
    // again.
    object.SetWorldPosition({0.f, 0.f, 0.f});
    pool->Restore(*this);
}

}  // namespace game
