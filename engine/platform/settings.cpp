/*
 * Loads settings from JSON and reads or writes them by dotted key. Load parses the defaults and
 * lays the override file over them; the typed getters all go through Lookup and use the caller's
 * fallback when the key is missing or has another type.
 */
#include "engine/platform/settings.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    try {
        out = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = path + ": " + e.what();
        return false;
    }
    // Merging and dotted lookup both need an object at the root, so a valid file holding a bare
    // array or number is refused too.
    if (!out.is_object()) {
        if (error) *error = path + ": the settings must be a JSON object";
        return false;
    }
    return true;
}

}  // namespace

Settings Settings::Load(const std::string& defaultsPath, const std::string& overridePath, std::string* error) {
    nlohmann::json values;
    if (!ReadJsonFile(defaultsPath, values, error)) return Settings();
    if (!overridePath.empty() && std::ifstream(overridePath).good()) {
        nlohmann::json overrides;
        // A broken override still yields the usable defaults, so the caller learns of the problem
        // from the error text and not from the result.
        if (!ReadJsonFile(overridePath, overrides, error)) return Settings(values);
        // A merge patch joins nested objects key by key, replaces arrays whole, and removes a key
        // whose override is null.
        values.merge_patch(overrides);
    }
    return Settings(std::move(values));
}

const nlohmann::json* Settings::Lookup(std::string_view key) const {
    // Walks down one part at a time: "ads.fill_rate" first finds "ads", then looks for "fill_rate"
    // inside it. An empty key gives the root. The result points into values_, so do not keep it
    // across a Set.
    const nlohmann::json* node = &values_;
    while (!key.empty()) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

std::string Settings::GetString(std::string_view key, std::string fallback) const {
    const auto* v = Lookup(key);
    // Nothing is converted: the number 5 read through here gives the fallback, not "5".
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::GetNumber(std::string_view key, double fallback) const {
    const auto* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const auto* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &values_;
    while (true) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        // A missing step was just created as null, and a plain value may stand in the way; both
        // become an empty object. Setting "ads.x" while "ads" is 5 discards the 5.
        if (!node->is_object()) *node = nlohmann::json::object();
        key = key.substr(dot + 1);
    }
}

}  // namespace engine
