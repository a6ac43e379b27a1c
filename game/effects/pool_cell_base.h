#pragma once
// Base of every pooled component (the effect sub-cells). A cell learns its pool when it
// is copied by the pool or adopted by it; from then on RePooled() is the one way to give
// it back. Giving back a cell that already rests is reported and ignored, so a cell is
// never queued twice.
//
// A cell goes back to rest with the scale and rotation it had when it joined its pool
// (its template's, for a copy): a user may re-parent or resize it while it is handed out
// (a trail carried by an interface flyer), and the next user must not inherit that.

#include <memory>

#include "engine/core/component.h"
#include "game/effects/pool_manager.h"

namespace game {

class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    // Each time the object is handed out.
    virtual void OnSpawn() = 0;
    // Each time it goes back into its pool.
    virtual void OnRestore() = 0;
};

class PoolCellBase : public engine::Component, public IPoolObject {
  public:
    using SinglePoolInfo = PoolManager::SinglePoolInfo;

    // The pool it belongs to, or null (outside any pool, or its registry is gone).
    std::shared_ptr<SinglePoolInfo> poolInfo() const { return poolInfo_.lock(); }
    bool HasPool() const { return !poolInfo_.expired(); }
    // Resting in its pool's queue.
    bool Pooled() const { return pooled_; }

    virtual void InitPoolCell(const std::shared_ptr<SinglePoolInfo>& poolInfo);
    void OnSpawn() override {}
    void OnRestore() override {}

    // Deactivates the cell, moves it under the pool's parent at the world origin with its
    // resting scale and rotation, and queues it at the back.
    void RePooled();

  protected:
    // The creation hook: a cell that comes alive outside any pool offers itself to the
    // pool of its class. Subclasses that add an Awake call this one first.
    void Awake() override;
    bool WantsUpdate() const override { return false; }

  private:
    friend class PoolManager::SinglePoolInfo;

    // Called by the pool when the cell joins it.
    void RememberRestShape();

    std::weak_ptr<SinglePoolInfo> poolInfo_;
    bool pooled_ = false;
    engine::Vec3 restScale_{1.f, 1.f, 1.f};
    engine::Vec3 restEuler_{};
};

}  // namespace game
