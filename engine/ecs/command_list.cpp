/*
 * Records structural changes as commands and replays them against a World in recording order. A
 * created entity is a placeholder whose index counts the creations in its list; Playback turns
 * that index into the real entity through a table it fills as the Create commands run.
 */
#include "engine/ecs/command_list.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ecs/world.h"

namespace engine::ecs {

Entity CommandList::CreateEntity() {
    const Entity placeholder{created_++, kPlaceholderVersion};
    commands_.push_back({Kind::Create, placeholder, nullptr, nullptr});
    return placeholder;
}

void CommandList::DestroyEntity(Entity entity) {
    commands_.push_back({Kind::Destroy, entity, nullptr, nullptr});
}

void CommandList::Append(CommandList&& other) {
    const std::uint32_t offset = created_;
    commands_.reserve(commands_.size() + other.commands_.size());
    for (auto& c : other.commands_) {
        // Each list numbers its placeholders from 0, so incoming ones shift past those already
        // here. With created_ at 2, the other list's placeholder 0 becomes 2, in its Create
        // command and its later uses alike.
        if (IsPlaceholder(c.entity)) c.entity.index += offset;
        commands_.push_back(std::move(c));
    }
    created_ += other.created_;
    other.Clear();
}

void CommandList::Playback(World& world) {
    // Taken out first: applying may record into the world's list (which may be this one).
    std::vector<Command> commands = std::move(commands_);
    const std::uint32_t created = created_;
    Clear();
    std::vector<Entity> made(created, Entity::Null());
    for (auto& c : commands) {
        if (c.kind == Kind::Create) {
            made[c.entity.index] = world.CreateEntity();
            continue;
        }
        Entity target = c.entity;
        // A placeholder index beyond the table resolves to the null entity instead of reading out
        // of range.
        if (IsPlaceholder(target)) target = target.index < made.size() ? made[target.index] : Entity::Null();
        if (!world.Exists(target)) {
            Log::Warning("entity command skipped: entity " + std::to_string(c.entity.index) + ":" +
                         std::to_string(c.entity.version) + " no longer exists");
            continue;
        }
        // One command that cannot be applied must not take the rest of the frame's with it.
        try {
            if (c.kind == Kind::Destroy)
                world.DestroyEntity(target);
            else
                c.apply(world, target, c.payload.get());
        } catch (const std::exception& e) {
            Log::Error(std::string("entity command failed: ") + e.what());
        }
    }
}

}  // namespace engine::ecs
