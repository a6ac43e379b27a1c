/*
 * Teaches the global component registry to fill the three collider types from content fields. Each
 * reader takes the shared collider fields first through ReadCommon, then checks and sets its own
 * shape.
 */
#include "engine/input/input_content.h"

#include "engine/input/collider_2d.h"
#include "engine/resources/component_registry.h"

namespace engine {

using resources::FieldReader;

namespace {

// Offset and trigger start from the component's current values, so a field left out changes
// nothing. Enabled starts from true instead, so leaving it out switches the collider on.
void ReadCommon(Collider2D& c, FieldReader& r) {
    Vec2 offset = c.Offset();
    bool trigger = c.IsTrigger(), enabled = true;
    r.Optional("offset", offset).Optional("isTrigger", trigger).Optional("enabled", enabled);
    c.SetOffset(offset);
    c.SetIsTrigger(trigger);
    c.SetEnabled(enabled);
}

}  // namespace

void RegisterInputComponents() {
    auto& reg = resources::ComponentRegistry::Global();
    reg.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& r) {
        ReadCommon(c, r);
        Vec2 size = c.Size();
        r.Optional("size", size);
        // Zero passes this check; only negative sizes are reported.
        if (size.x < 0 || size.y < 0) r.Fail("size", "a size cannot be negative");
        c.SetSize(size);
    });
    reg.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& r) {
        ReadCommon(c, r);
        float radius = c.Radius();
        r.Optional("radius", radius);
        if (radius < 0) r.Fail("radius", "a radius cannot be negative");
        c.SetRadius(radius);
    });
    reg.Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, FieldReader& r) {
        ReadCommon(c, r);
        std::vector<Vec2> points;
        // Unlike size and radius, the points have no default to fall back on.
        r.Required("points", points);
        if (points.size() < 3) r.Fail("points", "a polygon needs at least 3 points");
        c.SetPoints(points);
    });
}

}  // namespace engine
