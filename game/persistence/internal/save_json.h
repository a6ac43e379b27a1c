#pragma once
// How saved values become JSON and back. Reading is strict: a value of another kind
// than asked for (text where a number is expected, 3.5 for a whole number, a number
// out of range) is an error, so the caller gets its default instead of a wrong value.
//
// Records are converted by their own to_json/from_json (nlohmann's convention), lists
// element by element.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/json_number.h"
#include "game/persistence/date_time.h"

namespace game {

class SaveValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct SaveJson {
    static nlohmann::json To(const T& value) { return nlohmann::json(value); }
    static T From(const nlohmann::json& j) { return j.get<T>(); }
};

template <>
struct SaveJson<bool> {
    static nlohmann::json To(bool value) { return value; }
    static bool From(const nlohmann::json& j) {
        if (!j.is_boolean()) throw SaveValueError("expected true or false");
        return j.get<bool>();
    }
};

template <>
struct SaveJson<std::int32_t> {
    static nlohmann::json To(std::int32_t value) { return value; }
    static std::int32_t From(const nlohmann::json& j) {
        if (!j.is_number_integer()) throw SaveValueError("expected a whole number");
        if (j.is_number_unsigned() &&
            j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw SaveValueError("number out of range");
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw SaveValueError("number out of range");
        return static_cast<std::int32_t>(v);
    }
};

template <>
struct SaveJson<float> {
    static nlohmann::json To(float value) { return engine::storage::JsonFromFloat(value); }
    static float From(const nlohmann::json& j) {
        if (!j.is_number()) throw SaveValueError("expected a number");
        return j.get<float>();
    }
};

template <>
struct SaveJson<std::string> {
    static nlohmann::json To(const std::string& value) { return value; }
    static std::string From(const nlohmann::json& j) {
        if (!j.is_string()) throw SaveValueError("expected text");
        return j.get<std::string>();
    }
};

template <class U>
struct SaveJson<std::vector<U>> {
    static nlohmann::json To(const std::vector<U>& values) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : values) out.push_back(SaveJson<U>::To(v));
        return out;
    }
    static std::vector<U> From(const nlohmann::json& j) {
        if (!j.is_array()) throw SaveValueError("expected a list");
        std::vector<U> out;
        out.reserve(j.size());
        for (const auto& e : j) out.push_back(SaveJson<U>::From(e));
        return out;
    }
};

// The JSON text a value is saved as (invalid UTF-8 in texts becomes U+FFFD rather than
// failing the save).
template <class T>
std::string SaveJsonText(const T& value) {
    return SaveJson<T>::To(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
