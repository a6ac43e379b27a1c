#pragma once
// The entity world: entities, their components and buffers, queries, systems, command
// lists and jobs. The idioms that keep idle frames cheap are told in ecs.h.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ecs/archetype.h"
#include "engine/ecs/buffer.h"
#include "engine/ecs/command_list.h"
#include "engine/ecs/component_type.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/query_desc.h"
#include "engine/ecs/system.h"
#include "engine/ecs/worker_pool.h"

namespace engine::ecs {

class World;

// What a job hands each batch: its number (batches are numbered in query order), a
// command list of its own, and the state made for it (a random source, a scratch list).
struct NoState {};
template <class S>
struct JobBatch {
    size_t index = 0;
    CommandList commands;
    S state{};
};

namespace detail {

template <class F>
struct CallableArgs : CallableArgs<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) const> {
    using type = std::tuple<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...)> {
    using type = std::tuple<A...>;
};
template <class R, class... A>
struct CallableArgs<R (*)(A...)> {
    using type = std::tuple<A...>;
};

template <class Tuple>
struct TupleTail;
template <class First, class... Rest>
struct TupleTail<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
};

template <class A>
struct BatchStateOf;
template <class S>
struct BatchStateOf<JobBatch<S>&> {
    using type = S;
};

// Types without fields have no storage; references to them all name one instance,
// which has nothing to read or write.
template <class T>
T& TagInstance() {
    static T instance;
    return instance;
}

template <class C>
C* ColumnBase(const Archetype& a) {
    if constexpr (std::is_empty_v<C>) {
        return a.Has(TypeIdOf<C>()) ? &TagInstance<C>() : nullptr;
    } else {
        const Column* column = a.ColumnFor(TypeIdOf<C>());
        return column ? static_cast<C*>(static_cast<void*>(column->data)) : nullptr;
    }
}

// How a pass parameter is fetched: `Entity`, `T&` / `const T&` / `T` (required
// component), `T*` / `const T*` (optional: null where the entity has none).
template <class A>
struct Arg {
    using C = std::remove_cvref_t<A>;
    static_assert(ComponentType<C>, "a pass parameter must be a component, a buffer or the Entity");
    using Base = C*;
    static constexpr bool kRequired = true;
    static void Require(ComponentMask& m) { m.set(TypeIdOf<C>()); }
    static Base BaseOf(const Archetype& a) { return ColumnBase<C>(a); }
    static A Get(Base b, size_t row) {
        if constexpr (std::is_empty_v<C>)
            return *b;
        else
            return b[row];
    }
};
template <class A>
requires std::is_same_v<std::remove_cvref_t<A>, Entity>
struct Arg<A> {
    static_assert(!std::is_same_v<A, Entity&>, "take the Entity by value or const reference");
    using Base = const Entity*;
    static void Require(ComponentMask&) {}
    static Base BaseOf(const Archetype& a) { return a.Entities().data(); }
    static Entity Get(Base b, size_t row) { return b[row]; }
};
template <class P>
struct Arg<P*> {
    using C = std::remove_const_t<P>;
    static_assert(ComponentType<C>, "a pass parameter must be a component, a buffer or the Entity");
    using Base = C*;
    static void Require(ComponentMask&) {}
    static Base BaseOf(const Archetype& a) { return ColumnBase<C>(a); }
    static P* Get(Base b, size_t row) {
        if (!b) return nullptr;
        if constexpr (std::is_empty_v<C>)
            return b;
        else
            return b + row;
    }
};

template <class Tuple>
struct Invoker;
template <class... A>
struct Invoker<std::tuple<A...>> {
    static ComponentMask Required() {
        ComponentMask m;
        (Arg<A>::Require(m), ...);
        return m;
    }
    template <class F, class... Pre>
    static void Rows(const Archetype& a, size_t begin, size_t end, F& fn, Pre&... pre) {
        RowsImpl(std::index_sequence_for<A...>{}, a, begin, end, fn, pre...);
    }

  private:
    template <size_t... I, class F, class... Pre>
    static void RowsImpl(std::index_sequence<I...>, const Archetype& a, size_t begin, size_t end, F& fn,
                         Pre&... pre) {
        [[maybe_unused]] std::tuple<typename Arg<A>::Base...> bases{Arg<A>::BaseOf(a)...};
        for (size_t row = begin; row < end; ++row) fn(pre..., Arg<A>::Get(std::get<I>(bases), row)...);
    }
};

}  // namespace detail

// A cached selection of entities (see QueryDesc). Made by World::Query and owned by
// the world; keep the reference.
class EntityQuery {
  public:
    EntityQuery(World& world, QueryDesc desc) : world_(&world), desc_(std::move(desc)) {}
    EntityQuery(const EntityQuery&) = delete;
    EntityQuery& operator=(const EntityQuery&) = delete;

    // Calls fn for every matching entity, in archetype order, then row order. fn takes
    // any of: Entity, T& / const T& (T must be in the "all" set), T* (optional); its
    // parameter types are spelled out (not auto), they say what to fetch.
    // Structural changes inside fn throw; record them in world.Commands().
    // With a changed filter: the first pass visits every match, later passes only the
    // entities marked changed since (each once, however often it was marked).
    template <class F>
    void ForEach(F&& fn);

    // Runs fn over the matches in batches of `batchSize` on the worker pool and returns
    // when all have run. fn's first parameter is JobBatch<S>&; the rest are as for
    // ForEach. fn may read and write the components of its own entity, read others, and
    // record into batch.commands; the lists are appended to world.Commands() in batch
    // order. makeState(batchIndex) makes each batch's state (default: S{}), on this
    // thread, before any batch runs.
    template <class F>
    void ParallelForEach(size_t batchSize, F&& fn);
    template <class MakeState, class F>
    void ParallelForEach(size_t batchSize, MakeState&& makeState, F&& fn);

    // How many entities the next ForEach would visit (without consuming changes).
    size_t Count();
    bool Any();
    std::vector<Entity> Entities();
    const QueryDesc& Desc() const { return desc_; }

  private:
    friend class World;
    void Refresh();
    template <class F>
    void ForEachChanged(F& visit);
    template <class Args>
    void CheckArgs(const char* what) const;

    World* world_;
    QueryDesc desc_;
    std::vector<const detail::Archetype*> matched_;
    size_t seenArchetypes_ = 0;
    bool changedFullPass_ = true;  // the next changed-filter pass visits every match
    std::uint64_t changeCursor_ = 0;
};

class World {
  public:
    // Jobs run on `pool`; by default the runtime's shared pool (or one of its own when
    // there is no runtime).
    explicit World(WorkerPool* pool = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current runtime. It updates itself every frame in the
    // initialization phase (hook order 0).
    static World& Default();

    // ---- entities (structural: main thread, not inside a pass)
    Entity CreateEntity();
    template <ComponentType... Ts>
    Entity CreateEntity(Ts... components) {
        Entity e = CreateEntity();
        (Add<Ts>(e, std::move(components)), ...);
        return e;
    }
    // False when the entity no longer exists.
    bool DestroyEntity(Entity entity);
    // False for the null entity and for handles of destroyed entities, also when their
    // slot has been reused.
    bool Exists(Entity entity) const { return FindRecord(entity) != nullptr; }
    size_t EntityCount() const { return aliveCount_; }

    // ---- components. Add, Remove (and their buffer forms) are structural.
    // Adds the component, or sets its value when the entity has one already.
    template <ComponentType T>
    T& Add(Entity entity, T value = T{});
    // False when the entity had no such component.
    template <ComponentType T>
    bool Remove(Entity entity);
    template <ComponentType T>
    bool Has(Entity entity) const;
    // Throws std::logic_error for a missing entity or component.
    template <ComponentType T>
    T& Get(Entity entity);
    template <ComponentType T>
    T* TryGet(Entity entity);
    // Writes and marks changed.
    template <ComponentType T>
    void Set(Entity entity, T value);
    // Records that the entity's T changed, for changed-filter queries (main thread;
    // from a job use batch.commands.MarkChanged).
    template <ComponentType T>
    void MarkChanged(Entity entity);
    // Bumped by every change mark of T: equal numbers mean nothing was marked between.
    template <ComponentType T>
    std::uint64_t ChangeVersion() const {
        return typeVersions_[TypeIdOf<T>()];
    }

    // ---- buffers
    template <class E>
    Buffer<E>& AddBuffer(Entity entity, std::vector<E> elements = {}) {
        return Add<Buffer<E>>(entity, Buffer<E>(std::move(elements)));
    }
    template <class E>
    Buffer<E>& GetBuffer(Entity entity) {
        return Get<Buffer<E>>(entity);
    }
    template <class E>
    Buffer<E>* TryGetBuffer(Entity entity) {
        return TryGet<Buffer<E>>(entity);
    }
    template <class E>
    bool HasBuffer(Entity entity) const {
        return Has<Buffer<E>>(entity);
    }
    template <class E>
    bool RemoveBuffer(Entity entity) {
        return Remove<Buffer<E>>(entity);
    }

    // ---- queries: the same description gives the same query, except that every call
    // with a changed filter makes a new one (each keeps its own place in the log).
    EntityQuery& Query(const QueryDesc& desc);

    // ---- systems
    template <class S, class... Args>
    S& AddSystem(int order, Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *owned;
        InsertSystem(std::move(owned), TypeName<S>(), order);
        return ref;
    }
    System& AddSystem(std::string name, int order, std::function<void(World&)> update);
    template <class S>
    S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    size_t SystemCount() const { return systems_.size(); }

    // One frame of the world: takes the time from engine::Time, runs every system in
    // order (a system that throws is logged and the others still run), then applies
    // the recorded commands.
    void Update();
    // The same with an explicit clock (tests and tools without a runtime).
    void Update(double elapsedSeconds, float deltaSeconds);
    double ElapsedTime() const { return elapsed_; }
    float DeltaTime() const { return delta_; }

    // ---- commands
    // The list applied at the end of this frame's update (main thread).
    CommandList& Commands() { return commands_; }
    // Hands a list over from any thread; applied after Commands(), in arrival order.
    void Submit(CommandList&& list);
    // Applies the pending lists now (main thread, outside passes).
    void PlaybackCommands();

    WorkerPool& Pool();
    bool InPass() const { return passDepth_.load() > 0; }
    size_t ArchetypeCount() const { return archetypes_.size(); }

  private:
    friend class EntityQuery;
    friend class CommandList;

    struct Record {
        detail::Archetype* archetype = nullptr;
        std::uint32_t row = 0;
        std::uint32_t version = 1;
        bool alive = false;
    };
    // Entities marked changed, per component type, for changed-filter queries.
    struct ChangeLog {
        std::vector<Entity> entries;
        std::uint64_t base = 0;               // absolute position of entries[0]
        std::vector<std::uint64_t> lastMark;  // by entity index: last position + 1
        std::uint64_t furthestRead = 0;
        int readers = 0;
        std::uint64_t End() const { return base + entries.size(); }
    };
    class PassGuard {
      public:
        explicit PassGuard(const World& w) : world_(w) { ++world_.passDepth_; }
        ~PassGuard() { --world_.passDepth_; }
        PassGuard(const PassGuard&) = delete;
        PassGuard& operator=(const PassGuard&) = delete;

      private:
        const World& world_;
    };

    const Record* FindRecord(Entity e) const {
        if (e.index >= records_.size()) return nullptr;
        const Record& r = records_[e.index];
        return r.alive && r.version == e.version ? &r : nullptr;
    }
    const Record& RequireRecord(Entity e, const char* what) const;
    void RequireStructuralChange(const char* what) const;
    void RequireMainThread(const char* what) const;
    [[noreturn]] void ThrowMissing(Entity e, TypeId type) const;

    detail::Archetype& ArchetypeFor(const ComponentMask& mask);
    detail::Archetype& WithType(detail::Archetype& from, TypeId type);
    detail::Archetype& WithoutType(detail::Archetype& from, TypeId type);
    void MoveTo(Entity e, Record& record, detail::Archetype& to);
    // The cell of `type` for the entity, adding the component first if needed; *added
    // tells whether the cell is new (unconstructed). Null cell for tags.
    void* AddCell(Entity e, TypeId type, bool* added);
    bool RemoveType(Entity e, TypeId type);
    void MarkChangedById(Entity e, TypeId type);
    ChangeLog& LogFor(TypeId type);
    void TrimChangeLogs();
    void InsertSystem(std::unique_ptr<System> system, std::string name, int order);

    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    size_t aliveCount_ = 0;
    std::vector<std::unique_ptr<detail::Archetype>> archetypes_;
    std::unordered_map<ComponentMask, detail::Archetype*> archetypeByMask_;
    detail::Archetype* emptyArchetype_ = nullptr;
    std::vector<std::unique_ptr<EntityQuery>> queries_;
    std::array<std::unique_ptr<ChangeLog>, kMaxComponentTypes> changeLogs_;
    std::vector<TypeId> loggedTypes_;
    std::array<std::uint64_t, kMaxComponentTypes> typeVersions_{};
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> runList_;
    CommandList commands_;
    std::mutex submittedMutex_;
    std::vector<CommandList> submitted_;
    double elapsed_ = 0.0;
    float delta_ = 0.f;
    mutable std::atomic<int> passDepth_{0};
    std::thread::id owner_;
    WorkerPool* pool_ = nullptr;
    std::unique_ptr<WorkerPool> ownPool_;
};

// ---------------------------------------------------------------------------------
// World templates

template <ComponentType T>
T& World::Add(Entity entity, T value) {
    bool added = false;
    void* cell = AddCell(entity, TypeIdOf<T>(), &added);
    if constexpr (std::is_empty_v<T>) {
        (void)cell;
        return detail::TagInstance<T>();
    } else {
        T* typed = static_cast<T*>(cell);
        if (added)
            new (typed) T(std::move(value));
        else
            *typed = std::move(value);
        return *typed;
    }
}

template <ComponentType T>
bool World::Remove(Entity entity) {
    return RemoveType(entity, TypeIdOf<T>());
}

template <ComponentType T>
bool World::Has(Entity entity) const {
    const Record* r = FindRecord(entity);
    return r && r->archetype->Has(TypeIdOf<T>());
}

template <ComponentType T>
T* World::TryGet(Entity entity) {
    const Record* r = FindRecord(entity);
    if (!r) return nullptr;
    T* base = detail::ColumnBase<T>(*r->archetype);
    if constexpr (std::is_empty_v<T>)
        return base;
    else
        return base ? base + r->row : nullptr;
}

template <ComponentType T>
T& World::Get(Entity entity) {
    const Record& r = RequireRecord(entity, "read a component of");
    T* base = detail::ColumnBase<T>(*r.archetype);
    if (!base) ThrowMissing(entity, TypeIdOf<T>());
    if constexpr (std::is_empty_v<T>)
        return *base;
    else
        return base[r.row];
}

template <ComponentType T>
void World::Set(Entity entity, T value) {
    Get<T>(entity) = std::move(value);
    MarkChangedById(entity, TypeIdOf<T>());
}

template <ComponentType T>
void World::MarkChanged(Entity entity) {
    MarkChangedById(entity, TypeIdOf<T>());
}

// ---------------------------------------------------------------------------------
// CommandList templates (they apply through the world)

template <ComponentType T>
void CommandList::Add(Entity entity, T value) {
    commands_.push_back({Kind::Apply, entity, &CommandList::ApplyAdd<T>,
                         std::make_unique<detail::ValuePayload<T>>(std::move(value))});
}
template <ComponentType T>
void CommandList::Remove(Entity entity) {
    commands_.push_back({Kind::Apply, entity, &CommandList::ApplyRemove<T>, nullptr});
}
template <class E>
void CommandList::AppendToBuffer(Entity entity, E element) {
    commands_.push_back({Kind::Apply, entity, &CommandList::ApplyAppend<E>,
                         std::make_unique<detail::ValuePayload<E>>(std::move(element))});
}
template <ComponentType T>
void CommandList::MarkChanged(Entity entity) {
    commands_.push_back({Kind::Apply, entity, &CommandList::ApplyMarkChanged<T>, nullptr});
}

template <ComponentType T>
void CommandList::ApplyAdd(World& world, Entity entity, detail::Payload* payload) {
    world.Add<T>(entity, std::move(static_cast<detail::ValuePayload<T>*>(payload)->value));
}
template <ComponentType T>
void CommandList::ApplyRemove(World& world, Entity entity, detail::Payload*) {
    world.Remove<T>(entity);
}
template <class E>
void CommandList::ApplyAppend(World& world, Entity entity, detail::Payload* payload) {
    if (auto* buffer = world.TryGetBuffer<E>(entity))
        buffer->Add(std::move(static_cast<detail::ValuePayload<E>*>(payload)->value));
    else
        world.AddBuffer<E>(entity, {std::move(static_cast<detail::ValuePayload<E>*>(payload)->value)});
}
template <ComponentType T>
void CommandList::ApplyMarkChanged(World& world, Entity entity, detail::Payload*) {
    world.MarkChanged<T>(entity);
}

// ---------------------------------------------------------------------------------
// EntityQuery templates

template <class Args>
void EntityQuery::CheckArgs(const char* what) const {
    const ComponentMask required = detail::Invoker<Args>::Required();
    if ((required & desc_.AllMask()) == required) return;
    std::string missing;
    for (size_t id = 0; id < kMaxComponentTypes; ++id)
        if (required.test(id) && !desc_.AllMask().test(id))
            missing += (missing.empty() ? "" : ", ") + TypeById(static_cast<TypeId>(id)).name;
    throw std::logic_error(
        std::string(what) + " takes " + missing +
        " by reference, but the query does not require it (add it to All, or take a pointer)");
}

template <class F>
void EntityQuery::ForEach(F&& fn) {
    using Args = typename detail::CallableArgs<std::decay_t<F>>::type;
    CheckArgs<Args>("ForEach");
    Refresh();
    World::PassGuard guard(*world_);
    if (desc_.ChangedType() && !changedFullPass_) {
        ForEachChanged(fn);
        return;
    }
    std::uint64_t end = 0;
    if (desc_.ChangedType()) {
        // Marks made from here on, also by fn, are for the next pass.
        World::ChangeLog& log = world_->LogFor(*desc_.ChangedType());
        end = log.End();
        log.furthestRead = std::max(log.furthestRead, end);
    }
    for (const detail::Archetype* a : matched_)
        if (a->Size() > 0) detail::Invoker<Args>::Rows(*a, 0, a->Size(), fn);
    if (desc_.ChangedType()) {
        changedFullPass_ = false;
        changeCursor_ = end;
    }
}

template <class F>
void EntityQuery::ForEachChanged(F& fn) {
    using Args = typename detail::CallableArgs<std::decay_t<F>>::type;
    World::ChangeLog& log = world_->LogFor(*desc_.ChangedType());
    // Marks made from here on, also by fn, are for the next pass.
    const std::uint64_t end = log.End();
    log.furthestRead = std::max(log.furthestRead, end);
    for (std::uint64_t pos = changeCursor_; pos < end; ++pos) {
        const Entity e = log.entries[pos - log.base];
        // An entity marked several times is visited at its last mark only.
        if (e.index >= log.lastMark.size() || log.lastMark[e.index] != pos + 1) continue;
        const World::Record* r = world_->FindRecord(e);
        if (!r || !desc_.Matches(r->archetype->Mask())) continue;
        detail::Invoker<Args>::Rows(*r->archetype, r->row, r->row + 1, fn);
    }
    changeCursor_ = end;
}

template <class F>
void EntityQuery::ParallelForEach(size_t batchSize, F&& fn) {
    using Args = typename detail::CallableArgs<std::decay_t<F>>::type;
    using S = typename detail::BatchStateOf<std::tuple_element_t<0, Args>>::type;
    ParallelForEach(
        batchSize, [](size_t) { return S{}; }, std::forward<F>(fn));
}

template <class MakeState, class F>
void EntityQuery::ParallelForEach(size_t batchSize, MakeState&& makeState, F&& fn) {
    using Args = typename detail::CallableArgs<std::decay_t<F>>::type;
    using S = typename detail::BatchStateOf<std::tuple_element_t<0, Args>>::type;
    using Rest = typename detail::TupleTail<Args>::type;
    if (desc_.ChangedType()) throw std::logic_error("a changed-filter query runs with ForEach, not as a job");
    CheckArgs<Rest>("ParallelForEach");
    Refresh();
    batchSize = std::max<size_t>(1, batchSize);
    struct Range {
        const detail::Archetype* archetype;
        size_t begin, end;
    };
    std::vector<Range> ranges;
    for (const detail::Archetype* a : matched_)
        for (size_t b = 0; b < a->Size(); b += batchSize)
            ranges.push_back({a, b, std::min(a->Size(), b + batchSize)});
    if (ranges.empty()) return;
    std::vector<JobBatch<S>> batches;
    batches.reserve(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) batches.push_back(JobBatch<S>{i, CommandList{}, makeState(i)});
    {
        World::PassGuard guard(*world_);
        world_->Pool().ParallelFor(ranges.size(), [&](size_t i) {
            detail::Invoker<Rest>::Rows(*ranges[i].archetype, ranges[i].begin, ranges[i].end, fn, batches[i]);
        });
    }
    for (auto& b : batches) world_->commands_.Append(std::move(b.commands));
}

}  // namespace engine::ecs
