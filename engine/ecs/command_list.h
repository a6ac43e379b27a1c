#pragma once
// A list of structural changes recorded now and applied later, in recording order:
// create or destroy an entity, add or remove a component or buffer, mark a component
// changed. Passes record into the world's list (World::Commands()), which is applied
// on the main thread at the end of the initialization phase; a job gives each batch a
// list of its own and appends them in batch order when it completes, so the outcome
// does not depend on which thread ran which batch.
//
// An entity made by CreateEntity here is a placeholder, valid as the target of later
// commands of the same list only; it becomes a real entity when the list is applied.
// A command whose entity no longer exists when the list is applied is skipped with a
// warning.
//
// A list is not thread-safe: one list per thread (World::Submit hands a finished list
// over from any thread).
//
// Template members that apply commands are defined in world.h; include that header.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ecs/buffer.h"
#include "engine/ecs/component_type.h"
#include "engine/ecs/entity.h"

namespace engine::ecs {

class World;

namespace detail {
struct Payload {
    virtual ~Payload() = default;
};
template <class T>
struct ValuePayload final : Payload {
    explicit ValuePayload(T v) : value(std::move(v)) {}
    T value;
};
}  // namespace detail

class CommandList {
  public:
    CommandList() = default;
    CommandList(CommandList&&) noexcept = default;
    CommandList& operator=(CommandList&&) noexcept = default;

    Entity CreateEntity();
    void DestroyEntity(Entity entity);

    // Adds the component, or sets it when the entity already has one.
    template <ComponentType T>
    void Add(Entity entity, T value = T{});
    template <ComponentType T>
    void Remove(Entity entity);
    template <class E>
    void AddBuffer(Entity entity, std::vector<E> elements = {}) {
        Add<Buffer<E>>(entity, Buffer<E>(std::move(elements)));
    }
    template <class E>
    void RemoveBuffer(Entity entity) {
        Remove<Buffer<E>>(entity);
    }
    // Appends to the entity's buffer (adding the buffer when it has none).
    template <class E>
    void AppendToBuffer(Entity entity, E element);
    template <ComponentType T>
    void MarkChanged(Entity entity);

    // Moves the commands of `other` to the end of this list.
    void Append(CommandList&& other);
    // Applies every command in order and empties the list (main thread, outside passes).
    void Playback(World& world);

    size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }
    void Clear() {
        commands_.clear();
        created_ = 0;
    }

    static bool IsPlaceholder(Entity e) { return e.version == kPlaceholderVersion; }

  private:
    static constexpr std::uint32_t kPlaceholderVersion = 0xFFFFFFFFu;
    enum class Kind : std::uint8_t { Create, Destroy, Apply };
    using ApplyFn = void (*)(World&, Entity, detail::Payload*);
    struct Command {
        Kind kind;
        Entity entity;
        ApplyFn apply = nullptr;
        std::unique_ptr<detail::Payload> payload;
    };

    template <ComponentType T>
    static void ApplyAdd(World& world, Entity entity, detail::Payload* payload);
    template <ComponentType T>
    static void ApplyRemove(World& world, Entity entity, detail::Payload*);
    template <class E>
    static void ApplyAppend(World& world, Entity entity, detail::Payload* payload);
    template <ComponentType T>
    static void ApplyMarkChanged(World& world, Entity entity, detail::Payload*);

    std::vector<Command> commands_;
    std::uint32_t created_ = 0;
};

}  // namespace engine::ecs
