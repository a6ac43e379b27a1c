#pragma once
// RelatedEntitySearchSystem: turns the names in groups' and scenes' name lists (child
// asset keys, related scene names) into entities, by the names of all named entities.
// A name that matches nothing stays and is tried again every pass; once every list is
// resolved a pass costs nothing.

#include "engine/ecs/fixed_text.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace game {

class RelatedEntitySearchSystem : public engine::ecs::System {
  public:
    // One row of a pass's lookup table.
    struct NameData {
        engine::ecs::Entity entity;
        engine::ecs::FixedText name;
    };

    void OnCreate(engine::ecs::World& world) override;
    void OnUpdate(engine::ecs::World& world) override;

  private:
    engine::ecs::EntityQuery* withNames1_ = nullptr;
    engine::ecs::EntityQuery* withNames2_ = nullptr;
    engine::ecs::EntityQuery* named_ = nullptr;
    engine::ecs::EntityQuery* resolve1_ = nullptr;
    engine::ecs::EntityQuery* resolve2_ = nullptr;
};

}  // namespace game
