/*
 * Maps each exact class to its own queue of resting cells and serves spawning, adoption and return
 * through that map. The static operations reach the registry through a per-runtime slot, filled by
 * Init and cleared by the destructor. A class needs its pool, made by InitSinglePool or by
 * adopting a cell, before SpawnObject can serve it. Spawn takes from the front of the queue or
 * copies the template, while Restore appends at the back, and the cell's pooled flag changes along
 * with its place in the queue.
 */
#include "game/effects/pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "game/effects/pool_cell_base.h"

namespace game {
namespace {

// The registry published for one runtime; a new runtime (a test) starts without one.
struct PoolManagerSlot {
    PoolManager* instance = nullptr;
};

PoolManagerSlot* Slot() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Service<PoolManagerSlot>() : nullptr;
}

PoolManager* RequireInstance(const char* operation) {
    PoolManager* m = PoolManager::Instance();
    if (!m) engine::Log::Error(std::string("PoolManager.") + operation + ": the pool registry is not loaded");
    return m;
}

// A cell is gone once its object (or an object above it) is destroyed or about to be.
bool IsGone(const engine::Ref<PoolCellBase>& ref) {
    PoolCellBase* cell = ref.Get();
    if (!cell || !cell->Owner()) return true;
    for (engine::GameObject* o = cell->Owner(); o; o = o->Parent())
        if (o->IsDestroyed() || o->IsDestroyPending()) return true;
    return false;
}

}  // namespace

// ---- SinglePoolInfo ----

PoolManager::SinglePoolInfo::SinglePoolInfo(PoolCellType type, PoolCellTemplate dataInfo,
                                            engine::GameObject* parent)
    : dataInfo(std::move(dataInfo)), type_(std::move(type)), parent_(parent) {}

void PoolManager::SinglePoolInfo::SetParent(engine::GameObject* parent) {
    parent_ = parent;
    DropDead();
}

bool PoolManager::SinglePoolInfo::Holds(const PoolCellBase& cell) const {
    return std::any_of(storeLake_.begin(), storeLake_.end(), [&](const auto& r) { return r.Get() == &cell; });
}

void PoolManager::SinglePoolInfo::DropDead() {
    const auto before = storeLake_.size();
    std::erase_if(storeLake_, [](const engine::Ref<PoolCellBase>& r) { return IsGone(r); });
    if (storeLake_.size() != before)
        engine::Log::Warning("pool " + type_.name + ": forgot " + std::to_string(before - storeLake_.size()) +
                             " resting cell(s) destroyed with their parent");
}

// Dead cells are dropped from the front only, so afterwards the queue is empty or starts with a
// live cell. With three entries of which the first and last are dead, the first is popped and the
// second handed out; the last stays until it reaches the front or the parent changes.
PoolCellBase* PoolManager::SinglePoolInfo::Spawn(engine::Vec3 position) {
    while (!storeLake_.empty() && IsGone(storeLake_.front())) storeLake_.pop_front();
    PoolCellBase* cell = nullptr;
    if (storeLake_.empty()) {
        engine::GameObject* home = parent_.Get();
        if (!dataInfo) {
            engine::Log::Error("pool " + type_.name + ": no template to make a new cell from");
            return nullptr;
        }
        if (!home || home->IsDestroyPending()) {
            engine::Log::Error("pool " + type_.name + ": its parent object is gone, no cell is made");
            return nullptr;
        }
        cell = dataInfo.Instantiate(*home);
        if (!cell) {
            engine::Log::Error("pool " + type_.name + ": the template could not be copied");
            return nullptr;
        }
        // Taken before OnSpawn or a user can alter scale or rotation, so a later give-back returns
        // to the shape the copy started with.
        cell->RememberRestShape();
        cell->InitPoolCell(shared_from_this());
    } else {
        cell = storeLake_.front().Get();
        storeLake_.pop_front();
        cell->pooled_ = false;
    }
    cell->gameObject().SetWorldPosition(position);
    // Runs before activation, so a re-used cell has its state reset by the time it becomes active.
    cell->OnSpawn();
    cell->gameObject().SetActive(true);
    return cell;
}

void PoolManager::SinglePoolInfo::AddExistObj(PoolCellBase& data) {
    // Adopting a cell that is already queued would overwrite its resting shape, so it is left as
    // it is.
    if (Holds(data)) return;
    data.RememberRestShape();
    data.InitPoolCell(shared_from_this());
    // An active cell counts as in use and stays where it is. An inactive one goes through
    // RePooled, which needs the pool link set just above and ends in Restore.
    if (data.gameObject().ActiveSelf()) {
        data.OnSpawn();
    } else {
        data.RePooled();
    }
}

void PoolManager::SinglePoolInfo::Restore(PoolCellBase& data) {
    // OnRestore runs while the cell is neither marked nor queued. The flag set next is what makes
    // a second RePooled stop early.
    data.OnRestore();
    data.pooled_ = true;
    storeLake_.emplace_back(&data);
}

// ---- PoolManager ----

PoolManager::~PoolManager() {
    // The slot is cleared only while it still names this registry, so destroying an older registry
    // leaves a newer one published.
    if (!engine::Runtime::HasCurrent()) return;
    if (auto* slot = engine::Runtime::Current().FindService<PoolManagerSlot>();
        slot && slot->instance == this)
        slot->instance = nullptr;
}

void PoolManager::Init() {
    // Drops the registry's share of every pool. Cells refer to their pools weakly, so a cell from
    // before a reload has no pool afterwards unless something else still holds that pool.
    mainPool_.clear();
    if (auto* slot = Slot()) slot->instance = this;
}

PoolManager* PoolManager::Instance() {
    auto* slot = Slot();
    return slot ? slot->instance : nullptr;
}

void PoolManager::InitSinglePool(const PoolCellType& type, engine::GameObject* parent) {
    if (type.isAbstract) return;
    PoolManager* m = RequireInstance("InitSinglePool");
    if (!m) return;
    auto it = m->mainPool_.find(type.id);
    if (it == m->mainPool_.end()) {
        // The template is looked up once, when the pool is made; a later call for the same class
        // changes only the parent and keeps template and queue.
        m->mainPool_[type.id] = std::make_shared<SinglePoolInfo>(type, m->FindSpawnData(type), parent);
        return;
    }
    it->second->SetParent(parent);
}

PoolCellBase* PoolManager::SpawnObject(const PoolCellType& type, engine::Vec3 position) {
    PoolManager* m = RequireInstance("SpawnObject");
    if (!m) return nullptr;
    auto it = m->mainPool_.find(type.id);
    if (it == m->mainPool_.end()) {
        engine::Log::Error("字典里没有" + type.name);
        return nullptr;
    }
    return it->second->Spawn(position);
}

void PoolManager::AddExistObjToPool(PoolCellBase& data) {
    PoolManager* m = RequireInstance("AddExistObjToPool");
    if (!m) return;
    const PoolCellType type = PoolCellType::OfObject(data);
    engine::GameObject* currentParent = data.gameObject().Parent();
    // A pool made here takes the cell's own parent, so the test below passes unless that parent is
    // null. OfObject marks its type as not abstract, so InitSinglePool does add the entry that
    // at() relies on. A cell living elsewhere than under an existing pool's parent stays outside.
    if (!m->mainPool_.count(type.id)) InitSinglePool(type, currentParent);
    auto& pool = m->mainPool_.at(type.id);
    if (currentParent && currentParent == pool->parent()) pool->AddExistObj(data);
}

PoolCellTemplate PoolManager::GetSpawnData(const PoolCellType& type) {
    PoolManager* m = RequireInstance("GetSpawnData");
    return m ? m->FindSpawnData(type) : PoolCellTemplate{};
}

PoolCellTemplate PoolManager::FindSpawnData(const PoolCellType& type) const {
    PoolCellTemplate found;
    for (const auto& list : datas) {
        if (!list) continue;
        for (const auto& entry : list->PoolData()) {
            PoolCellTemplate t = entry.Template();
            // The search goes on after a match, so a later one replaces an earlier one: with the
            // class in entries 0 and 2 of a list, entry 2 wins over entry 0.
            if (t && t.Type() == type) found = std::move(t);
        }
    }
    return found;
}

std::shared_ptr<PoolManager::SinglePoolInfo> PoolManager::FindPool(const PoolCellType& type) const {
    auto it = mainPool_.find(type.id);
    return it == mainPool_.end() ? nullptr : it->second;
}

void ReadPoolManager(PoolManager& asset, engine::resources::FieldReader& reader) {
    reader.Required("datas", asset.datas);
}

}  // namespace game
