/*
 * Turns JSON content into sprites, materials, particle values and the settings of the drawing
 * components. The ReadValue overloads handle one value each and report problems to the ReadContext
 * at the value's JSON path. The component readers at the end work field by field: they start from
 * defaults, let the file override them, then push the results through the component's setters.
 * Those readers return nothing, so a bad field shows up only as a recorded error, and the setters
 * still run after one.
 */
#include "engine/render/render_content.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/resources/component_registry.h"

namespace engine {

using resources::FieldReader;
using resources::Json;
using resources::JsonPath;
using resources::ReadContext;

// Null is a valid way to say "no sprite" and succeeds. A failure before loading leaves `out` as it
// was, while a failed load leaves it null.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, SpritePtr& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // The string form gives only a path, so it loads with these options untouched.
    SpriteOptions o;
    ContentFile file;
    if (j.is_string()) {
        if (!resources::ReadValue(j, at, ctx, file)) return false;
    } else if (j.is_object()) {
        FieldReader r(j, at, ctx);
        // The context may already hold errors from elsewhere in the content, so success means that
        // the count did not grow, not that it is zero. With 3 errors on entry, 3 at the end passes
        // and 4 fails.
        const size_t before = ctx.Errors().size();
        r.Required("file", file);
        r.Optional("pixelsPerUnit", o.pixelsPerUnit);
        if (r.Has("worldSize")) {
            r.Optional("worldSize", o.worldSize);
            // The flag records that the field was written, which the value alone could not tell
            // from a default. `hasRect` below works the same way.
            o.hasWorldSize = true;
        }
        r.Optional("pivot", o.pivot);
        if (r.Has("border")) {
            Rect b;  // four numbers: left, bottom, right, top
            r.Optional("border", b);
            // The Rect is only a carrier for four numbers here: its width and height hold the
            // right and top borders, not extents. [4, 6, 5, 10] gives left 4, bottom 6, right 5,
            // top 10.
            o.border = {b.x, b.y, b.width, b.height};
        }
        if (r.Has("rect")) {
            r.Optional("rect", o.rect);
            o.hasRect = true;
        }
        r.Optional("rasterScale", o.rasterScale);
        r.Finish();
        if (ctx.Errors().size() != before) return false;
    } else {
        ctx.Error(at, std::string("expected a sprite (a picture path or an object), found ") + j.type_name());
        return false;
    }
    std::string error;
    out = Sprite::Load(file.absolute, o, &error);
    if (!out) {
        // Loading uses the absolute path, but the message names the relative one.
        ctx.Error(at, "sprite '" + file.relative + "': " + error);
        return false;
    }
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, MaterialPtr& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    MaterialLook look = MaterialLook::Normal;
    if (j.is_string()) {
        if (!resources::ReadValue(j, at, ctx, look)) return false;
        // A bare name with a runtime present uses the shared material of that look, so changing it
        // affects its other users. Without a runtime each read makes its own.
        out = Runtime::HasCurrent() ? Material::Shared(look) : std::make_shared<Material>(look);
        return true;
    }
    if (!j.is_object()) {
        ctx.Error(at, std::string("expected a material name or object, found ") + j.type_name());
        return false;
    }
    FieldReader r(j, at, ctx);
    const size_t before = ctx.Errors().size();
    r.Required("look", look);
    // The object form makes a new material on each read, so its floats never alter the shared one.
    // It is built even if "look" failed, which lets errors in the floats be reported too; the
    // count check below then drops it.
    auto material = std::make_shared<Material>(look);
    if (const Json* floats = r.Raw("floats")) {
        if (!floats->is_object()) {
            ctx.Error(at / "floats", "expected an object of named numbers");
        } else {
            for (auto it = floats->begin(); it != floats->end(); ++it) {
                float v = 0.f;
                // A bad number is reported and skipped, and the loop goes on, so one read can list
                // several mistakes.
                if (resources::ReadValue(it.value(), at / "floats" / it.key(), ctx, v))
                    material->SetFloat(it.key(), v);
            }
        }
    }
    r.Finish();
    if (ctx.Errors().size() != before) return false;
    out = material;
    return true;
}

// A single number makes a constant, a pair makes a range. [2, 5] and [3, 3] pass; [5, 2] is
// rejected, not swapped.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, MinMaxFloat& out) {
    if (j.is_number()) {
        out = MinMaxFloat(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
        if (out.min > out.max) {
            ctx.Error(at, "a range is written [smallest, largest]");
            return false;
        }
        return true;
    }
    ctx.Error(at, "expected a number or a range [min, max]");
    return false;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, MinMaxColor& out) {
    if (j.is_object()) {
        FieldReader r(j, at, ctx);
        std::vector<Color> pair;
        r.Required("random", pair);
        r.Finish();
        // Also catches a missing or unreadable list, which leaves the pair empty, before the two
        // elements are indexed.
        if (pair.size() != 2) {
            ctx.Error(at / "random", "expected two colours");
            return false;
        }
        out = MinMaxColor(pair[0], pair[1]);
        return true;
    }
    Color c;
    if (!resources::ReadValue(j, at, ctx, c)) return false;
    out = MinMaxColor(c);
    return true;
}

namespace {

// Shared by curves and gradients; V is deduced from the element type of the `keys` list passed in.
// An empty list is accepted and leaves no keys. On failure `out` keeps the keys read before the
// bad one.
template <class V>
bool ReadKeys(const Json& j, const JsonPath& at, ReadContext& ctx, std::vector<std::pair<float, V>>& out) {
    if (!j.is_array()) {
        ctx.Error(at, "expected a list of [time, value] keys");
        return false;
    }
    out.clear();
    // Below the lowest legal time, so a first key at 0 passes the order test.
    float last = -1.f;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.Error(at / i, "expected [time, value]");
            return false;
        }
        const float t = k[0].get<float>();
        // Equal times are allowed: 0, 0.5, 0.5, 1 passes, whereas 0.5 followed by 0.2 fails at the
        // second key.
        if (t < 0.f || t > 1.f || t < last) {
            ctx.Error(at / i / 0, "key times go from 0 to 1 in order");
            return false;
        }
        last = t;
        V v{};
        if (!ReadValue(k[1], at / i / 1, ctx, v)) return false;
        out.emplace_back(t, v);
    }
    return true;
}

}  // namespace

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, FloatCurve& out) {
    return ReadKeys(j, at, ctx, out.keys);
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, ColorGradient& out) {
    return ReadKeys(j, at, ctx, out.keys);
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, ParticleBurst& out) {
    FieldReader r(j, at, ctx);
    const size_t before = ctx.Errors().size();
    r.Optional("time", out.time)
        .Required("count", out.count)
        .Optional("cycles", out.cycles)
        .Optional("interval", out.interval);
    r.Finish();
    // Checked on the final values, defaults included. The interval must be above 0 even for a
    // burst with a single cycle.
    if (out.count < 0 || out.cycles < 1 || out.interval <= 0.f)
        ctx.Error(at, "a burst needs count >= 0, cycles >= 1, interval > 0");
    return ctx.Errors().size() == before;
}

// An absent field counts as success and leaves `out` alone, so callers put their default in it
// first. An unknown name leaves it alone too.
bool ReadSortingLayer(FieldReader& r, std::string_view field, std::string& out) {
    if (!r.Has(field)) return true;
    std::string name;
    r.Optional(field, name);
    // Names are checked only while a runtime is current; without one the name is stored as read.
    if (Runtime::HasCurrent() && !SortingLayers::Current().Exists(name)) {
        std::string known;
        for (auto& n : SortingLayers::Current().Names()) known += (known.empty() ? "" : ", ") + n;
        r.Fail(field, "unknown sorting layer '" + name + "' (known: " + known + ")");
        return false;
    }
    out = name;
    return true;
}

void ReadSorting(FieldReader& r, Renderable& drawer) {
    // Seeding from the drawer makes the setter below write back the same layer when the field is
    // absent or names an unknown layer. The result can be ignored because the error is already
    // recorded.
    std::string layer = drawer.SortingLayerName();
    ReadSortingLayer(r, "sortingLayer", layer);
    drawer.SetSortingLayerName(layer);
    int order = drawer.SortingOrder();
    r.Optional("sortingOrder", order);
    drawer.SetSortingOrder(order);
}

// Reads straight into the caller's settings, so fields missing from the file keep the values they
// had.
void ReadParticleSettings(FieldReader& r, ParticleSettings& s) {
    r.Optional("duration", s.duration).Optional("looping", s.looping).Optional("playOnAwake", s.playOnAwake);
    r.Optional("startDelay", s.startDelay)
        .Optional("startLifetime", s.startLifetime)
        .Optional("startSpeed", s.startSpeed);
    r.Optional("startSize", s.startSize).Optional("startRotation", s.startRotation);
    r.Optional("angularVelocity", s.angularVelocity).Optional("startColor", s.startColor);
    r.Optional("gravityModifier", s.gravityModifier)
        .Optional("drag", s.drag)
        .Optional("simulationSpace", s.space);
    r.Optional("maxParticles", s.maxParticles)
        .Optional("rateOverTime", s.rateOverTime)
        .Optional("bursts", s.bursts);
    r.Optional("sizeOverLifetime", s.sizeOverLifetime).Optional("colorOverLifetime", s.colorOverLifetime);
    r.Optional("blend", s.blend).Optional("randomSeed", s.randomSeed);
    if (const Json* shape = r.Raw("shape")) {
        // The nested object gets its own reader with "shape" added to the path, so its errors
        // point inside it. Its fields land in the flat shape members of the settings.
        FieldReader sr(*shape, r.At() / "shape", r.Context());
        sr.Optional("type", s.shape).Optional("radius", s.shapeRadius).Optional("angle", s.shapeAngle);
        sr.Optional("rotation", s.shapeRotation);
        sr.Finish();
    }
    // A duration of 0 is an error, while 0 particles or a rate of 0 is allowed.
    if (s.duration <= 0.f) r.Fail("duration", "the duration must be above 0");
    if (s.maxParticles < 0) r.Fail("maxParticles", "must be at least 0");
    if (s.rateOverTime < 0.f) r.Fail("rateOverTime", "must be at least 0");
}

void RegisterRenderComponents() {
    auto& reg = resources::ComponentRegistry::Global();
    reg.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, FieldReader& r) {
        SpritePtr sprite;
        // Colour and size start from the component and survive when absent. The other locals start
        // from fixed values, so leaving out "flipX" or "material" sets false or null.
        Color color = c.GetColor();
        bool flipX = false, flipY = false;
        SpriteDrawMode mode = SpriteDrawMode::Simple;
        Vec2 size = c.Size();
        SpriteMaskInteraction mask = SpriteMaskInteraction::None;
        MaterialPtr material;
        r.Optional("sprite", sprite)
            .Optional("color", color)
            .Optional("flipX", flipX)
            .Optional("flipY", flipY);
        r.Optional("drawMode", mode)
            .Optional("size", size)
            .Optional("maskInteraction", mask)
            .Optional("material", material);
        ReadSorting(r, c);
        // Tests for the field itself, since `size` already holds the component's value and cannot
        // show whether the file gave one.
        if (mode == SpriteDrawMode::Sliced && !r.Has("size")) r.Fail("size", "a sliced sprite needs a size");
        c.SetSprite(sprite);
        c.SetColor(color);
        c.SetFlipX(flipX);
        c.SetFlipY(flipY);
        c.SetDrawMode(mode);
        c.SetSize(size);
        c.SetMaskInteraction(mask);
        c.SetSharedMaterial(material);
    });
    reg.Register<SpriteMask>("SpriteMask", [](SpriteMask& c, FieldReader& r) {
        SpritePtr sprite;
        r.Required("sprite", sprite);
        c.SetSprite(sprite);
        bool custom = false;
        r.Optional("isCustomRangeActive", custom);
        c.SetCustomRange(custom);
        // Both limits are set even when the custom range is off; a missing one becomes layer
        // "Default" with order 0.
        std::string front = "Default", back = "Default";
        int frontOrder = 0, backOrder = 0;
        ReadSortingLayer(r, "frontSortingLayer", front);
        ReadSortingLayer(r, "backSortingLayer", back);
        r.Optional("frontSortingOrder", frontOrder).Optional("backSortingOrder", backOrder);
        c.SetFrontLimit(front, frontOrder);
        c.SetBackLimit(back, backOrder);
    });
    reg.Register<SortingGroup>("SortingGroup", [](SortingGroup& c, FieldReader& r) {
        // An absent layer keeps the group's own, but an absent order becomes 0. The render system
        // sorts the group as one entry by this pair, then sorts its members inside it.
        std::string layer = c.SortingLayerName();
        ReadSortingLayer(r, "sortingLayer", layer);
        c.SetSortingLayerName(layer);
        int order = 0;
        r.Optional("sortingOrder", order);
        c.SetSortingOrder(order);
    });
    reg.Register<Camera>("Camera", [](Camera& c, FieldReader& r) {
        float size = c.OrthographicSize();
        // A camera is marked main unless the file says otherwise.
        bool main = true;
        r.Optional("orthographicSize", size).Optional("main", main);
        if (size <= 0.f) r.Fail("orthographicSize", "must be above 0");
        c.SetOrthographicSize(size);
        c.SetMarkedMain(main);
        // Without the field the camera keeps its mask. An empty list is different: it gives mask
        // 0, and the render system then collects no drawers.
        if (r.Has("cullingLayers")) {
            std::vector<int> layers;
            r.Optional("cullingLayers", layers);
            std::uint32_t mask = 0;
            for (int l : layers) {
                if (l < 0 || l > 31) r.Fail("cullingLayers", "layers go from 0 to 31");
                // Builds one bit per layer: [0, 3] gives 1 | 8 = 9. The `& 31` keeps the shift
                // defined for an out-of-range layer, which has been reported just above but does
                // not stop the loop.
                mask |= 1u << (l & 31);
            }
            c.SetCullingMask(mask);
        }
    });
    reg.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& c, FieldReader& r) {
        // Settings are changed in place, unlike the sprite below, which is set to null when the
        // file names none.
        ReadParticleSettings(r, c.Settings());
        SpritePtr sprite;
        r.Optional("sprite", sprite);
        c.SetSprite(sprite);
        ReadSorting(r, c);
    });
}

}  // namespace engine
