#pragma once
// Typed reading of content JSON. A FieldReader walks one JSON object: each Required or
// Optional call reads a named field into a C++ value and checks its type; Finish()
// reports every field that nobody asked for (a typo is an error, never ignored).
//
// Values are read by ReadValue overloads, found by argument-dependent lookup, so a module
// adds its own value kinds (sprites, sounds, asset links) next to its types:
//     bool ReadValue(const nlohmann::json&, const JsonPath&, ReadContext&, MyType&);
// Built in: bool, integers, float, double, string, Vec2, Vec3, Color, Rect, enums with
// EnumTraits, std::vector, std::optional, object links (Ref<GameObject>, Ref<Component>)
// and content files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/resources/json_path.h"
#include "engine/resources/read_context.h"

namespace engine {

// Names of an enum's values as content writes them. Specialise with a static `names`
// array of {value, "Name"} pairs.
template <class E>
struct EnumTraits;

template <class E, class = void>
struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::names)>> : std::true_type {};

template <class E>
std::string_view EnumName(E value) {
    for (auto& [v, n] : EnumTraits<E>::names)
        if (v == value) return n;
    return {};
}

// A file of the content pack, named relative to its root.
struct ContentFile {
    std::string relative;  // as written in the content ("art/props/knife.svg")
    std::string absolute;  // resolved inside the content root
    bool Empty() const { return relative.empty(); }
    bool operator==(const ContentFile& o) const { return relative == o.relative; }
};

}  // namespace engine

namespace engine::resources {

using Json = nlohmann::json;

inline const char* JsonTypeName(const Json& j) {
    return j.type_name();
}

// The largest fractional number content may hold (positions, sizes, times, speeds are
// far below it): a number beyond it, such as 1e308 as a size, is an error in the file,
// not a value to compute with.
inline constexpr double kMaxContentNumber = 1e7;
inline constexpr const char* kMaxContentNumberText = "10000000";

inline bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, bool& out) {
    if (!j.is_boolean()) {
        ctx.Error(at, std::string("expected true or false, found ") + JsonTypeName(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

// This version of clang-format mangles requires clauses.
// clang-format off
template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, I& out) {
    // clang-format on
    if (!j.is_number_integer()) {
        ctx.Error(at, std::string("expected a whole number, found ") + JsonTypeName(j));
        return false;
    }
    if constexpr (std::is_signed_v<I>) {
        const auto v = j.get<std::int64_t>();
        if (j.is_number_unsigned() &&
            j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            ctx.Error(at, "number out of range");
            return false;
        }
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
            ctx.Error(at, "number out of range");
            return false;
        }
        out = static_cast<I>(v);
    } else {
        if (j.get<std::int64_t>() < 0 && !j.is_number_unsigned()) {
            ctx.Error(at, "expected a number of at least 0");
            return false;
        }
        const auto v = j.get<std::uint64_t>();
        if (v > std::numeric_limits<I>::max()) {
            ctx.Error(at, "number out of range");
            return false;
        }
        out = static_cast<I>(v);
    }
    return true;
}

// This version of clang-format mangles requires clauses.
// clang-format off
template <class F>
    requires std::is_floating_point_v<F>
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, F& out) {
    // clang-format on
    if (!j.is_number()) {
        ctx.Error(at, std::string("expected a number, found ") + JsonTypeName(j));
        return false;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxContentNumber) {
        ctx.Error(at, "number out of range: content numbers go from -" + std::string(kMaxContentNumberText) +
                          " to " + kMaxContentNumberText);
        return false;
    }
    out = static_cast<F>(v);
    return true;
}

inline bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, std::string& out) {
    if (!j.is_string()) {
        ctx.Error(at, std::string("expected text, found ") + JsonTypeName(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Vec2& out);
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Vec3& out);
// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with parts from 0 to 1.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Color& out);
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Rect& out);
// A path relative to the content root; it must stay inside the root and exist.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, ContentFile& out);

// This version of clang-format mangles requires clauses.
// clang-format off
template <class E>
    requires(std::is_enum_v<E> && HasEnumTraits<E>::value)
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, E& out) {
    // clang-format on
    if (!j.is_string()) {
        ctx.Error(at, std::string("expected a name, found ") + JsonTypeName(j));
        return false;
    }
    const auto text = j.get<std::string>();
    for (auto& [v, n] : EnumTraits<E>::names)
        if (n == text) {
            out = v;
            return true;
        }
    std::string known;
    for (auto& [v, n] : EnumTraits<E>::names) known += (known.empty() ? "" : ", ") + std::string(n);
    ctx.Error(at, "unknown name '" + text + "' (known: " + known + ")");
    return false;
}

template <class T>
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, std::vector<T>& out) {
    if (!j.is_array()) {
        ctx.Error(at, std::string("expected a list, found ") + JsonTypeName(j));
        return false;
    }
    out.clear();
    out.reserve(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        out.emplace_back();
        ok = ReadValue(j[i], at / i, ctx, out.back()) && ok;
    }
    return ok;
}

template <class T>
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T value{};
    if (!ReadValue(j, at, ctx, value)) return false;
    out = std::move(value);
    return true;
}

// An object link: the path of an object of the same template, relative to its root
// ("." is the root itself). For a component type, the object must carry one.
template <class T>
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Ref<T>& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.Error(at,
                  std::string("expected the path of an object in this template, found ") + JsonTypeName(j));
        return false;
    }
    Ref<T>* target = &out;
    ctx.AddLink({j.get<std::string>(), at, [target](GameObject* object, std::string* why) {
                     if constexpr (std::is_same_v<T, GameObject>) {
                         *target = Ref<GameObject>(object);
                         return true;
                     } else {
                         T* c = object->GetComponent<T>();
                         if (!c) {
                             *why =
                                 "the object '" + object->Name() + "' has no component of the expected kind";
                             return false;
                         }
                         *target = Ref<T>(c);
                         return true;
                     }
                 }});
    return true;
}

class FieldReader {
  public:
    FieldReader(const Json& object, JsonPath at, ReadContext& ctx)
        : json_(object), at_(std::move(at)), ctx_(ctx) {
        if (!object.is_object())
            ctx.Error(at_, std::string("expected an object, found ") + JsonTypeName(object));
    }
    FieldReader(Json&&, JsonPath, ReadContext&) = delete;  // the reader keeps a reference

    template <class T>
    FieldReader& Required(std::string_view name, T& out) {
        if (!json_.is_object()) return *this;  // already reported once
        const Json* j = Take(name);
        if (!j) {
            ctx_.Error(at_ / name, "missing field");
            return *this;
        }
        ReadValue(*j, at_ / name, ctx_, out);
        return *this;
    }

    // Leaves `out` as it is (its documented default) when the field is absent.
    template <class T>
    FieldReader& Optional(std::string_view name, T& out) {
        if (const Json* j = Take(name)) ReadValue(*j, at_ / name, ctx_, out);
        return *this;
    }

    bool Has(std::string_view name) const { return json_.is_object() && json_.contains(std::string(name)); }
    // The raw value (marked as read), or null when absent.
    const Json* Raw(std::string_view name) { return Take(name); }
    // Fields that are part of the surrounding format (the "type" key of a component).
    void Skip(std::string_view name) { used_.insert(std::string(name)); }
    void Fail(std::string_view field, std::string_view message) { ctx_.Error(at_ / field, message); }

    // Reports every field nobody read.
    void Finish() {
        if (!json_.is_object()) return;
        for (auto it = json_.begin(); it != json_.end(); ++it)
            if (!used_.count(it.key())) ctx_.Error(at_ / it.key(), "unknown field");
    }

    const JsonPath& At() const { return at_; }
    ReadContext& Context() { return ctx_; }
    const Json& Object() const { return json_; }

  private:
    const Json* Take(std::string_view name) {
        if (!json_.is_object()) return nullptr;
        auto it = json_.find(std::string(name));
        if (it == json_.end()) return nullptr;
        used_.insert(std::string(name));
        return &*it;
    }

    const Json& json_;
    JsonPath at_;
    ReadContext& ctx_;
    std::set<std::string> used_;
};

}  // namespace engine::resources
