/*
 * Settings are one JSON tree, built from a defaults file with an optional override file merged
 * over it. Overrides are first stripped of values whose type does not match the defaults, so a bad
 * entry costs only itself. Reads and writes then walk the tree by dotted keys, and a getter
 * returns its fallback when the value is absent or of another type.
 */
#include "engine/platform/settings.h"

#include "engine/platform/file_layer.h"

namespace engine {
namespace {

// Missing is kept apart from Failed because Load accepts an absent override file in silence but
// reports one it cannot use.
enum class JsonRead { Ok, Missing, Failed };

JsonRead ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error) {
    std::string text, why;
    switch (files::ReadWhole(path, files::kSettingsLimit, text, &why)) {
        case files::ReadStatus::Ok:
            break;
        case files::ReadStatus::Missing:
            if (error) *error = path + ": no such settings file";
            return JsonRead::Missing;
        case files::ReadStatus::Failed:
            if (error) *error = path + ": cannot be read (" + why + ")";
            return JsonRead::Failed;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = path + ": " + e.what();
        return JsonRead::Failed;
    }
    // Valid JSON such as a list or a bare number stops here; as a merge patch, a non-object would
    // replace the whole tree of defaults.
    if (!out.is_object()) {
        if (error) *error = path + ": the settings must be a JSON object";
        return JsonRead::Failed;
    }
    return JsonRead::Ok;
}

const char* TypeName(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "text";
    if (v.is_boolean()) return "true or false";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // Whole and fractional numbers are one kind: 1 and 1.0 are both a rate.
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// Leaves out of `overrides` every value whose type differs from the default's (null
// would delete the default), saying which; keys the defaults lack are kept and named.
void DropWrongTypes(const nlohmann::json& defaults, nlohmann::json& overrides, const std::string& prefix,
                    const std::string& file, std::vector<std::string>* warnings) {
    // The loop header has no increment because erase already returns the next entry.
    for (auto it = overrides.begin(); it != overrides.end();) {
        // The dotted key serves the warnings only; the lookup uses the bare key, since `defaults`
        // is the object at this same level.
        const std::string key = prefix + it.key();
        const auto known = defaults.find(it.key());
        if (known == defaults.end()) {
            if (warnings)
                warnings->push_back(file + ": '" + key + "' is not a setting of the game; kept as it is");
            ++it;
        } else if (!SameKind(*known, *it)) {
            if (warnings)
                warnings->push_back(file + ": '" + key + "' must be " + TypeName(*known) + ", not " +
                                    TypeName(*it) + "; the default is kept");
            it = overrides.erase(it);
        } else {
            // SameKind has passed, so the default is an object too. With defaults {"a":{"b":1}}
            // and overrides {"a":{"b":"x"}}, the inner call warns about 'a.b' and leaves {"a":{}},
            // and the merge keeps 1. Lists are not searched: an override list replaces the default
            // one whole.
            if (it->is_object()) DropWrongTypes(*known, *it, key + ".", file, warnings);
            ++it;
        }
    }
}

}  // namespace

Settings Settings::Load(const std::string& defaultsPath, const std::string& overridePath, std::string* error,
                        std::vector<std::string>* warnings, std::string* overrideProblem) {
    nlohmann::json values;
    // For the defaults a missing file is as fatal as an unreadable one: the result is a
    // default-built Settings, with the reason in `error`.
    if (ReadJsonFile(defaultsPath, values, error) != JsonRead::Ok) return Settings();
    if (overridePath.empty()) return Settings(std::move(values));
    nlohmann::json overrides;
    std::string why;
    switch (ReadJsonFile(overridePath, overrides, &why)) {
        case JsonRead::Ok:
            DropWrongTypes(values, overrides, "", overridePath, warnings);
            values.merge_patch(overrides);
            break;
        case JsonRead::Missing:
            break;
        case JsonRead::Failed:
            // A failed override still yields the defaults. Its reason goes to `error` only if the
            // caller gave no `overrideProblem`, so a caller passing both can tell the two cases
            // apart.
            if (overrideProblem) {
                *overrideProblem = why;
            } else if (error) {
                *error = why;
            }
            break;
    }
    return Settings(std::move(values));
}

// Takes one dotted part per turn: "device.model" splits at 6, steps into "device", then finds
// "model" and ends with an empty key. An empty key gives the root. The pointer leads into values_,
// so it must not be kept across a change to the tree.
const nlohmann::json* Settings::Lookup(std::string_view key) const {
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
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::GetNumber(std::string_view key, double fallback) const {
    const auto* v = Lookup(key);
    // Whole numbers pass is_number as well and are converted to double.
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
        // A missing part was just inserted as null, and a plain value may stand in the way; both
        // become an object, as indexing a number or text by name would throw. Setting "a.b" to 1
        // over {"a":5} gives {"a":{"b":1}}, and the 5 is lost.
        if (!node->is_object()) *node = nlohmann::json::object();
        key = key.substr(dot + 1);
    }
}

}  // namespace engine
