#pragma once
// Content reading for input: RegisterInputComponents() registers BoxCollider2D,
// CircleCollider2D and PolygonCollider2D ("offset", "isTrigger", "enabled" and the shape:
// "size", "radius" or "points").

namespace engine {

void RegisterInputComponents();

}  // namespace engine
