/*
 * Looks up animatable properties by component kind and name, and turns a match into a handle that
 * reads and writes one component. Registrations sit in three maps: exact floats, colours, and
 * float families keyed by prefix. BindFloat tries an exact float, then a family, then a channel of
 * a colour, and Knows follows the same order without needing an object. The handle shares the
 * registered functions and resolves its target again on each Get and Set.
 */
#include "engine/tween/property_binding.h"

namespace engine::tween {
namespace {

// Returns -1 for anything but these four lower-case letters, which callers take to mean that the
// name is no colour channel.
int ChannelIndex(std::string_view suffix) {
    if (suffix == "r") return 0;
    if (suffix == "g") return 1;
    if (suffix == "b") return 2;
    if (suffix == "a") return 3;
    return -1;
}

float& ChannelOf(Color& c, int channel) {
    switch (channel) {
        case 0:
            return c.r;
        case 1:
            return c.g;
        case 2:
            return c.b;
        default:
            return c.a;
    }
}

}  // namespace

// Built on the first call, so registrations made from other static initialisers work whatever
// order they run in.
PropertyBindings& PropertyBindings::Global() {
    static PropertyBindings registry;
    return registry;
}

// The separator closes the kind, so the key of an "Image" property cannot be mistaken for one of a
// kind such as "ImageGroup".
std::string PropertyBindings::Key(std::string_view kind, std::string_view property) {
    std::string key(kind);
    key += '|';
    key += property;
    return key;
}

void PropertyBindings::Clear() {
    floats_.clear();
    colors_.clear();
    families_.clear();
}

// With a family registered as "material.", property "material._Progress" sets member to
// "_Progress". The map is sorted, so a shorter prefix is met before a longer one that extends it,
// and the first match wins.
std::shared_ptr<const detail::FloatEntry> PropertyBindings::FindFamily(std::string_view kind,
                                                                       std::string_view property,
                                                                       std::string* member) const {
    const std::string head = Key(kind, "");
    for (const auto& [key, entry] : families_) {
        if (key.compare(0, head.size(), head) != 0) continue;
        const std::string_view prefix = std::string_view(key).substr(head.size());
        // The property must be longer than the prefix: the bare prefix names no member.
        if (property.size() > prefix.size() && property.substr(0, prefix.size()) == prefix) {
            *member = std::string(property.substr(prefix.size()));
            return entry;
        }
    }
    return nullptr;
}

bool PropertyBindings::Knows(std::string_view kind, std::string_view property, PropertyType type) const {
    if (type == PropertyType::Color) return colors_.count(Key(kind, property)) > 0;
    if (floats_.count(Key(kind, property))) return true;
    std::string member;
    if (FindFamily(kind, property, &member)) return true;
    // The last dot splits the name, so "color.a" asks for channel a of the colour "color".
    const auto dot = property.rfind('.');
    return dot != std::string_view::npos && ChannelIndex(property.substr(dot + 1)) >= 0 &&
           colors_.count(Key(kind, property.substr(0, dot))) > 0;
}

FloatProperty PropertyBindings::BindFloat(GameObject& object, std::string_view kind,
                                          std::string_view property, std::string* why) const {
    auto fail = [&](std::string message) {
        if (why) *why = std::move(message);
        return FloatProperty{};
    };
    FloatProperty p;
    if (auto it = floats_.find(Key(kind, property)); it != floats_.end()) {
        p.float_ = it->second;
    } else if (auto family = FindFamily(kind, property, &p.name_)) {
        p.float_ = std::move(family);
    } else {
        const auto dot = property.rfind('.');
        const int channel = dot == std::string_view::npos ? -1 : ChannelIndex(property.substr(dot + 1));
        auto colour = channel < 0 ? colors_.end() : colors_.find(Key(kind, property.substr(0, dot)));
        if (colour == colors_.end())
            return fail("no float property '" + std::string(property) + "' is known for '" +
                        std::string(kind) + "'");
        p.color_ = colour->second;
        p.channel_ = channel;
    }
    // Exactly one of float_ and color_ is set by now; Get and Set later choose their path by
    // color_.
    Component* c = p.float_ ? p.float_->find(object) : p.color_->find(object);
    if (!c) return fail("the object '" + object.Name() + "' has no " + std::string(kind));
    p.target_ = Ref<Component>(c);
    return p;
}

ColorProperty PropertyBindings::BindColor(GameObject& object, std::string_view kind,
                                          std::string_view property, std::string* why) const {
    auto it = colors_.find(Key(kind, property));
    if (it == colors_.end()) {
        if (why)
            *why =
                "no colour property '" + std::string(property) + "' is known for '" + std::string(kind) + "'";
        return {};
    }
    Component* c = it->second->find(object);
    if (!c) {
        if (why) *why = "the object '" + object.Name() + "' has no " + std::string(kind);
        return {};
    }
    ColorProperty p;
    p.entry_ = it->second;
    p.target_ = Ref<Component>(c);
    return p;
}

float FloatProperty::Get() const {
    Component* c = target_.Get();
    if (!c) return 0.f;
    if (color_) {
        Color color = color_->get(*c);
        return ChannelOf(color, channel_);
    }
    return float_->get(*c, name_);
}

void FloatProperty::Set(float value) const {
    Component* c = target_.Get();
    if (!c) return;
    if (color_) {
        // The registered setter takes a whole colour, so the other three channels are read and
        // written back: alpha 0.25 on (1, 0.5, 0, 1) gives (1, 0.5, 0, 0.25).
        Color color = color_->get(*c);
        ChannelOf(color, channel_) = value;
        color_->set(*c, color);
        return;
    }
    float_->set(*c, name_, value);
}

Color ColorProperty::Get() const {
    Component* c = target_.Get();
    return c ? entry_->get(*c) : Color{};
}

void ColorProperty::Set(Color value) const {
    if (Component* c = target_.Get()) entry_->set(*c, value);
}

}  // namespace engine::tween
