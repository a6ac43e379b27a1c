#pragma once
// Animatable properties of component kinds, by name: ("CanvasGroup", "alpha"),
// ("SpriteRenderer", "color"), ("Image", "fillAmount"), a material's floats
// ("SpriteRenderer", "material._Progress")... Whoever owns a component kind registers its
// properties once at start-up; tweens, authored tween animations and clip curves then
// reach them by name without knowing the component type.
//
//     PropertyBindings::Global().RegisterFloat<CanvasGroup>("CanvasGroup", "alpha",
//         [](const CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
//
// A colour property also offers its channels as floats: "color.r", "color.g", "color.b",
// "color.a".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::tween {

enum class PropertyType { Float, Color };

class PropertyBindings;

namespace detail {
struct FloatEntry {
    std::function<Component*(GameObject&)> find;
    std::function<float(Component&, std::string_view)> get;
    std::function<void(Component&, std::string_view, float)> set;
};
struct ColorEntry {
    std::function<Component*(GameObject&)> find;
    std::function<Color(Component&)> get;
    std::function<void(Component&, Color)> set;
};
}  // namespace detail

// A float property bound to one component. Reads 0 and ignores writes once the component
// is gone.
class FloatProperty {
  public:
    FloatProperty() = default;
    bool Valid() const { return target_.Get() != nullptr; }
    float Get() const;
    void Set(float value) const;
    Component* Target() const { return target_.Get(); }

  private:
    friend class PropertyBindings;
    Ref<Component> target_;
    std::shared_ptr<const detail::FloatEntry> float_;  // a float or a family member
    std::shared_ptr<const detail::ColorEntry> color_;  // a colour channel
    int channel_ = -1;                                 // 0..3 for a colour channel
    std::string name_;                                 // the run-time name of a family member
};

class ColorProperty {
  public:
    ColorProperty() = default;
    bool Valid() const { return target_.Get() != nullptr; }
    Color Get() const;
    void Set(Color value) const;
    Component* Target() const { return target_.Get(); }

  private:
    friend class PropertyBindings;
    Ref<Component> target_;
    std::shared_ptr<const detail::ColorEntry> entry_;
};

class PropertyBindings {
  public:
    static PropertyBindings& Global();

    template <class C>
    void RegisterFloat(std::string kind, std::string property, std::function<float(const C&)> get,
                       std::function<void(C&, float)> set) {
        auto e = std::make_shared<detail::FloatEntry>();
        e->find = FinderOf<C>();
        e->get = [get](Component& c, std::string_view) { return get(static_cast<const C&>(c)); };
        e->set = [set](Component& c, std::string_view, float v) { set(static_cast<C&>(c), v); };
        floats_[Key(kind, property)] = std::move(e);
    }

    template <class C>
    void RegisterColor(std::string kind, std::string property, std::function<Color(const C&)> get,
                       std::function<void(C&, Color)> set) {
        auto e = std::make_shared<detail::ColorEntry>();
        e->find = FinderOf<C>();
        e->get = [get](Component& c) { return get(static_cast<const C&>(c)); };
        e->set = [set](Component& c, Color v) { set(static_cast<C&>(c), v); };
        colors_[Key(kind, property)] = std::move(e);
    }

    // Floats whose names are only known in content, such as a material's parameters:
    // property "<prefix><name>" reaches get/set with `name`.
    template <class C>
    void RegisterFloatFamily(std::string kind, std::string prefix,
                             std::function<float(const C&, std::string_view)> get,
                             std::function<void(C&, std::string_view, float)> set) {
        auto e = std::make_shared<detail::FloatEntry>();
        e->find = FinderOf<C>();
        e->get = [get](Component& c, std::string_view n) { return get(static_cast<const C&>(c), n); };
        e->set = [set](Component& c, std::string_view n, float v) { set(static_cast<C&>(c), n, v); };
        families_[Key(kind, prefix)] = std::move(e);
    }

    // Whether (kind, property) names a property of that type; a colour channel counts
    // as a float.
    bool Knows(std::string_view kind, std::string_view property, PropertyType type) const;

    // Binds to the first component of the kind on `object`. On failure returns an
    // invalid property and says why.
    FloatProperty BindFloat(GameObject& object, std::string_view kind, std::string_view property,
                            std::string* why = nullptr) const;
    ColorProperty BindColor(GameObject& object, std::string_view kind, std::string_view property,
                            std::string* why = nullptr) const;

    // Forgets every registration (tests). Properties bound before keep working.
    void Clear();

  private:
    using FloatEntry = detail::FloatEntry;
    using ColorEntry = detail::ColorEntry;

    template <class C>
    static std::function<Component*(GameObject&)> FinderOf() {
        return [](GameObject& o) -> Component* { return o.GetComponent<C>(); };
    }
    static std::string Key(std::string_view kind, std::string_view property);
    std::shared_ptr<const FloatEntry> FindFamily(std::string_view kind, std::string_view property,
                                                 std::string* member) const;

    // Entries are shared with the properties bound to them, so a re-registration or a
    // Clear never leaves a bound property pointing at freed functions.
    std::map<std::string, std::shared_ptr<const FloatEntry>, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<const ColorEntry>, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<const FloatEntry>, std::less<>> families_;
};

}  // namespace engine::tween
