#pragma once
// Content reading for input: RegisterInputComponents() registers BoxCollider2D,
// CircleCollider2D and PolygonCollider2D ("offset", "isTrigger", "enabled" and the shape:
// "size", "radius" or "points").

namespace engine::resources {
class ComponentRegistry;
}

namespace engine {

void RegisterInputComponents();
// The same kinds into another registry (the content checker has its own).
void RegisterInputComponents(resources::ComponentRegistry& registry);

}  // namespace engine
