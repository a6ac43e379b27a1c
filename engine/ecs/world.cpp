/*
 * Keeps entities as rows of archetypes, one archetype per distinct set of component types, with a
 * record per entity index telling which archetype and row hold it. Adding or removing a type moves
 * the entity to another archetype, and whoever vacates a row must also correct the record of the
 * entity that fills it. Queries cache the archetypes they match, while changed-filter queries read
 * a log per component type through their own cursors. A frame runs the systems, applies the
 * recorded commands and then trims those logs. Structural edits are refused off the owning thread
 * and during a pass.
 */
#include "engine/ecs/world.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::ecs {
namespace {

// Slots whose version reaches this are retired instead of reused, so a handle is never
// confused with a later entity; the version above it marks command-list placeholders.
constexpr std::uint32_t kLastVersion = 0xFFFFFFFEu;

class FunctionSystem final : public System {
  public:
    explicit FunctionSystem(std::function<void(World&)> update) : update_(std::move(update)) {}
    void OnUpdate(World& world) override { update_(world); }

  private:
    std::function<void(World&)> update_;
};

// The runtime's world, stepped in the initialization phase.
struct DefaultWorld {
    World world{&WorkerPool::Shared()};
    int hook = -1;
    DefaultWorld() {
        // The hook captures this object's address, so it has to be removed before the world is
        // gone.
        hook = Runtime::Current().AddHook(Phase::Initialization, 0, [this] { world.Update(); });
    }
    ~DefaultWorld() {
        if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook);
    }
};

std::string Describe(Entity e) {
    return "entity " + std::to_string(e.index) + ":" + std::to_string(e.version);
}

}  // namespace

// ---- EntityQuery

void EntityQuery::Refresh() {
    // Archetypes are only appended while the world lives, so the scan resumes where it stopped:
    // with 5 seen and 2 new, only indices 5 and 6 are tested.
    const auto& all = world_->archetypes_;
    for (; seenArchetypes_ < all.size(); ++seenArchetypes_)
        if (desc_.Matches(all[seenArchetypes_]->Mask())) matched_.push_back(all[seenArchetypes_].get());
}

size_t EntityQuery::Count() {
    Refresh();
    if (desc_.ChangedType() && !changedFullPass_) {
        size_t count = 0;
        World::ChangeLog& log = world_->LogFor(*desc_.ChangedType());
        // Positions are absolute and keep their meaning when the front of the log is trimmed;
        // subtracting base gives the index into entries.
        for (std::uint64_t pos = changeCursor_; pos < log.End(); ++pos) {
            const Entity e = log.entries[pos - log.base];
            // lastMark holds position + 1, so 0 means never marked. An entity logged at positions
            // 3 and 7 has 8 there: position 3 is skipped and 7 is counted.
            if (e.index >= log.lastMark.size() || log.lastMark[e.index] != pos + 1) continue;
            // Since the mark, the entity may have been destroyed or its components may have
            // changed, so both are checked now.
            const World::Record* r = world_->FindRecord(e);
            if (r && desc_.Matches(r->archetype->Mask())) ++count;
        }
        return count;
    }
    size_t count = 0;
    for (const detail::Archetype* a : matched_) count += a->Size();
    return count;
}

bool EntityQuery::Any() {
    // Archetype sizes say nothing about marks, so here the log has to be walked.
    if (desc_.ChangedType() && !changedFullPass_) return Count() > 0;
    Refresh();
    for (const detail::Archetype* a : matched_)
        if (a->Size() > 0) return true;
    return false;
}

std::vector<Entity> EntityQuery::Entities() {
    std::vector<Entity> out;
    if (desc_.ChangedType() && !changedFullPass_) {
        // Peek without consuming: walk the log the way ForEach would.
        World::ChangeLog& log = world_->LogFor(*desc_.ChangedType());
        for (std::uint64_t pos = changeCursor_; pos < log.End(); ++pos) {
            const Entity e = log.entries[pos - log.base];
            if (e.index >= log.lastMark.size() || log.lastMark[e.index] != pos + 1) continue;
            const World::Record* r = world_->FindRecord(e);
            if (r && desc_.Matches(r->archetype->Mask())) out.push_back(e);
        }
        return out;
    }
    Refresh();
    for (const detail::Archetype* a : matched_)
        out.insert(out.end(), a->Entities().begin(), a->Entities().end());
    return out;
}

// ---- World

World::World(WorkerPool* pool) : owner_(std::this_thread::get_id()), pool_(pool) {
    // New entities start in this archetype. The pointer stays valid because archetypes are held by
    // unique_ptr, even when the vector grows.
    emptyArchetype_ = &ArchetypeFor(ComponentMask{});
}

World::~World() {
    // Systems end in reverse run order, and each OnDestroy is called before any system, query or
    // archetype is freed, so it can still use the world.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        try {
            (*it)->OnDestroy(*this);
        } catch (const std::exception& e) {
            Log::Error("entity system " + (*it)->Name() + " failed while ending: " + e.what());
        }
    }
    systems_.clear();
    queries_.clear();
    archetypes_.clear();
}

World& World::Default() {
    return Runtime::Current().Service<DefaultWorld>().world;
}

WorkerPool& World::Pool() {
    if (!pool_) {
        if (Runtime::HasCurrent()) {
            pool_ = &WorkerPool::Shared();
        } else {
            ownPool_ = std::make_unique<WorkerPool>();
            pool_ = ownPool_.get();
        }
    }
    return *pool_;
}

void World::RequireMainThread(const char* what) const {
    // The owner is the thread that constructed the world.
    if (std::this_thread::get_id() != owner_)
        throw std::logic_error(std::string("cannot ") + what +
                               " from a worker thread: record it in a command list");
}

void World::RequireStructuralChange(const char* what) const {
    RequireMainThread(what);
    // A pass walks columns by row number, and a structural change could move rows or storage under
    // it.
    if (passDepth_.load() > 0)
        throw std::logic_error(std::string("cannot ") + what +
                               " while a query runs: record it in a command list");
}

const World::Record& World::RequireRecord(Entity e, const char* what) const {
    const Record* r = FindRecord(e);
    if (!r)
        throw std::logic_error(std::string("cannot ") + what + " " + Describe(e) +
                               (e.IsNull() ? ": it is the null entity" : ": it no longer exists"));
    return *r;
}

void World::ThrowMissing(Entity e, TypeId type) const {
    throw std::logic_error(Describe(e) + " has no " + TypeById(type).name);
}

Entity World::CreateEntity() {
    RequireStructuralChange("create an entity");
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // The slot's version was already raised when its last entity was destroyed, so the new
        // handle differs from the old one.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.alive = true;
    r.archetype = emptyArchetype_;
    const Entity e{index, r.version};
    r.row = emptyArchetype_->AppendUninitialised(e);
    ++aliveCount_;
    return e;
}

bool World::DestroyEntity(Entity entity) {
    RequireStructuralChange("destroy an entity");
    if (!FindRecord(entity)) return false;
    Record& r = records_[entity.index];
    const Entity moved = r.archetype->RemoveRow(r.row);
    // The entity that filled the vacated row still has its old row number in its record.
    if (!moved.IsNull()) records_[moved.index].row = r.row;
    r.alive = false;
    r.archetype = nullptr;
    // Destroying 3:1 leaves slot 3 at version 2, so the old handle fails in FindRecord and the
    // next use of the slot is 3:2. A slot at kLastVersion is not put back in the free list.
    if (r.version < kLastVersion) {
        ++r.version;
        freeSlots_.push_back(entity.index);
    }
    --aliveCount_;
    return true;
}

detail::Archetype& World::ArchetypeFor(const ComponentMask& mask) {
    if (auto it = archetypeByMask_.find(mask); it != archetypeByMask_.end()) return *it->second;
    std::vector<TypeId> types;
    for (size_t id = 0; id < kMaxComponentTypes; ++id)
        if (mask.test(id)) types.push_back(static_cast<TypeId>(id));
    archetypes_.push_back(std::make_unique<detail::Archetype>(mask, std::move(types)));
    detail::Archetype* made = archetypes_.back().get();
    archetypeByMask_.emplace(mask, made);
    return *made;
}

detail::Archetype& World::WithType(detail::Archetype& from, TypeId type) {
    // The edge remembers the target archetype, so repeating the same addition needs no mask
    // lookup. Edges can hold plain pointers because archetypes are freed only with the world.
    if (auto it = from.addEdges.find(type); it != from.addEdges.end()) return *it->second;
    ComponentMask mask = from.Mask();
    mask.set(type);
    detail::Archetype& to = ArchetypeFor(mask);
    from.addEdges.emplace(type, &to);
    return to;
}

detail::Archetype& World::WithoutType(detail::Archetype& from, TypeId type) {
    if (auto it = from.removeEdges.find(type); it != from.removeEdges.end()) return *it->second;
    ComponentMask mask = from.Mask();
    mask.reset(type);
    detail::Archetype& to = ArchetypeFor(mask);
    from.removeEdges.emplace(type, &to);
    return to;
}

void World::MoveTo(Entity e, Record& record, detail::Archetype& to) {
    detail::Archetype& from = *record.archetype;
    const std::uint32_t row = record.row;
    // The row is appended before any cell address is taken, since growing the storage may move it.
    // A column that only the target has stays unconstructed here; Add builds the value.
    const std::uint32_t newRow = to.AppendUninitialised(e);
    for (const detail::Column& column : from.Columns()) {
        const TypeInfo& type = *column.type;
        if (type.size == 0) continue;
        // A value whose type the target also has is relocated. One whose type is being removed has
        // no target column and is destroyed here, unless it is trivial.
        if (const detail::Column* target = to.ColumnFor(type.id))
            detail::Archetype::Relocate(type, target->At(newRow), column.At(row));
        else if (!type.trivial)
            type.destroy(column.At(row));
    }
    // The old row's values are already dealt with, so the row is only forgotten. If entity 9 takes
    // over row 2, its record must now say 2.
    const Entity moved = from.ForgetRow(row);
    if (!moved.IsNull()) records_[moved.index].row = row;
    record.archetype = &to;
    record.row = newRow;
}

void* World::AddCell(Entity e, TypeId type, bool* added) {
    RequireStructuralChange("add a component to");
    RequireRecord(e, "add a component to");
    Record& r = records_[e.index];
    *added = !r.archetype->Has(type);
    if (*added) MoveTo(e, r, WithType(*r.archetype, type));
    const detail::Column* column = r.archetype->ColumnFor(type);
    // r refers to the record that MoveTo has updated, so this is the row in the new archetype.
    return column->type->size == 0 ? nullptr : column->At(r.row);
}

bool World::RemoveType(Entity e, TypeId type) {
    RequireStructuralChange("remove a component from");
    if (!FindRecord(e)) return false;
    Record& r = records_[e.index];
    if (!r.archetype->Has(type)) return false;
    MoveTo(e, r, WithoutType(*r.archetype, type));
    return true;
}

World::ChangeLog& World::LogFor(TypeId type) {
    auto& slot = changeLogs_[type];
    if (!slot) {
        slot = std::make_unique<ChangeLog>();
        // TrimChangeLogs goes through this list instead of every possible type.
        loggedTypes_.push_back(type);
    }
    return *slot;
}

void World::MarkChangedById(Entity e, TypeId type) {
    RequireMainThread("mark a change on");
    RequireRecord(e, "mark a change on");
    // The version rises even when no query reads the type, because ChangeVersion reports every
    // mark.
    ++typeVersions_[type];
    ChangeLog* log = changeLogs_[type].get();
    if (!log || log->readers == 0) return;
    if (e.index >= log->lastMark.size())
        log->lastMark.resize(std::max<size_t>(records_.size(), e.index + 1), 0);
    // If the last mark sits at position 7 and the furthest reader has reached 5, that entry still
    // serves all readers. If one has reached 9, a new entry is needed. Comparing the whole entity
    // keeps a reused slot from passing for its former one.
    std::uint64_t& last = log->lastMark[e.index];
    // Already waiting for every reader: one visit covers both marks.
    if (last != 0 && last - 1 >= log->furthestRead && last - 1 >= log->base &&
        log->entries[last - 1 - log->base] == e)
        return;
    log->entries.push_back(e);
    // Taken after the push, End() is the new entry's position + 1, the form lastMark uses.
    last = log->End();
}

void World::TrimChangeLogs() {
    for (TypeId type : loggedTypes_) {
        ChangeLog& log = *changeLogs_[type];
        // With no reader behind the end, the whole log can go.
        std::uint64_t oldest = log.End();
        for (auto& q : queries_)
            if (q->desc_.ChangedType() == type) oldest = std::min(oldest, q->changeCursor_);
        // A reader that has fallen far behind (its system stopped running) would keep
        // the log growing; it visits every match on its next pass instead.
        if (log.entries.size() > std::max<size_t>(4096, 4 * aliveCount_)) {
            // With 500 entities alive the limit is 4096 entries, with 2000 it is 8000. Readers
            // already at the end keep their cursor and need no full pass.
            for (auto& q : queries_)
                if (q->desc_.ChangedType() == type && q->changeCursor_ < log.End()) {
                    q->changedFullPass_ = true;
                    q->changeCursor_ = log.End();
                }
            oldest = log.End();
        }
        // With base 100 and oldest 130, 30 entries are dropped and entries[0] becomes position
        // 130, so cursors and lastMark values need no adjustment.
        if (oldest > log.base) {
            const auto read = static_cast<std::ptrdiff_t>(oldest - log.base);
            log.entries.erase(log.entries.begin(), log.entries.begin() + read);
            log.base = oldest;
        }
    }
}

EntityQuery& World::Query(const QueryDesc& desc) {
    if (!desc.ChangedType())
        for (auto& q : queries_)
            if (q->desc_ == desc) return *q;
    queries_.push_back(std::make_unique<EntityQuery>(*this, desc));
    EntityQuery& q = *queries_.back();
    if (desc.ChangedType()) {
        ChangeLog& log = LogFor(*desc.ChangedType());
        ++log.readers;
        q.changeCursor_ = log.End();
        // The new reader starts at the end and will not see earlier entries. Raising furthestRead
        // makes the next mark of an already logged entity add a new entry, instead of being folded
        // into one this reader skips.
        log.furthestRead = std::max(log.furthestRead, log.End());
    }
    return q;
}

void World::InsertSystem(std::unique_ptr<System> system, std::string name, int order) {
    RequireMainThread("add a system to");
    system->name_ = std::move(name);
    system->order_ = order;
    System* raw = system.get();
    // upper_bound places the system after those of equal order: adding order 10 to 0, 10, 20 puts
    // it third.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const std::unique_ptr<System>& s) { return o < s->Order(); });
    systems_.insert(at, std::move(system));
    try {
        raw->OnCreate(*this);
    } catch (...) {
        // OnCreate may have added systems itself and shifted positions, so the failed one is found
        // again by address.
        systems_.erase(
            std::find_if(systems_.begin(), systems_.end(), [raw](auto& s) { return s.get() == raw; }));
        throw;
    }
}

System& World::AddSystem(std::string name, int order, std::function<void(World&)> update) {
    auto owned = std::make_unique<FunctionSystem>(std::move(update));
    System& ref = *owned;
    InsertSystem(std::move(owned), std::move(name), order);
    return ref;
}

void World::Update() {
    if (Runtime::HasCurrent())
        Update(Time::Seconds(), Time::DeltaTime());
    else
        Update(elapsed_, 0.f);
}

void World::Update(double elapsedSeconds, float deltaSeconds) {
    RequireStructuralChange("update");
    elapsed_ = elapsedSeconds;
    delta_ = deltaSeconds;
    // Systems added during the frame run from the next one.
    runList_.clear();
    // Plain pointers are copied because an OnUpdate that adds a system may reallocate systems_
    // during the loop.
    for (auto& s : systems_) runList_.push_back(s.get());
    for (System* s : runList_) {
        try {
            s->OnUpdate(*this);
        } catch (const std::exception& e) {
            Log::Error("entity system " + s->Name() + " failed: " + e.what());
        }
    }
    // Commands run before trimming, so marks they make are in the log by then. Those recorded by a
    // system before it threw are applied too.
    PlaybackCommands();
    TrimChangeLogs();
}

void World::Submit(CommandList&& list) {
    std::lock_guard lock(submittedMutex_);
    submitted_.push_back(std::move(list));
}

void World::PlaybackCommands() {
    RequireStructuralChange("apply commands");
    commands_.Playback(*this);
    std::vector<CommandList> submitted;
    {
        std::lock_guard lock(submittedMutex_);
        // The lists are taken out under the lock and played without it, so a Submit during
        // playback cannot deadlock; its list waits for the next playback.
        submitted.swap(submitted_);
    }
    for (auto& list : submitted) list.Playback(*this);
}

}  // namespace engine::ecs
