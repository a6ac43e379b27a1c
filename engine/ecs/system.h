#pragma once
// An entity system: a pass over the world, run once per frame in the initialization
// phase in ascending order (equal orders keep their registration order), also when no
// entity matches its queries. Create queries once in OnCreate and keep them: a query
// caches the archetypes it matches, and a changed-filter query keeps its place in the
// change log.

#include <string>

namespace engine::ecs {

class World;

class System {
  public:
    System() = default;
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    virtual void OnCreate(World&) {}
    virtual void OnUpdate(World& world) = 0;
    virtual void OnDestroy(World&) {}

    const std::string& Name() const { return name_; }
    int Order() const { return order_; }

  private:
    friend class World;
    std::string name_;
    int order_ = 0;
};

}  // namespace engine::ecs
