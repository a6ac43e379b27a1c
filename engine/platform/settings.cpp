#include "engine/platform/settings.h"

#include "engine/platform/file_layer.h"

namespace engine {
namespace {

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
            if (error) *error = "settings file cannot be read: " + why;
            return JsonRead::Failed;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = path + ": " + e.what();
        return JsonRead::Failed;
    }
    if (!out.is_object()) {
        if (error) *error = path + ": the settings must be a JSON object";
        return JsonRead::Failed;
    }
    return JsonRead::Ok;
}

}  // namespace

Settings Settings::Load(const std::string& defaultsPath, const std::string& overridePath, std::string* error,
                        std::string* overrideProblem) {
    nlohmann::json values;
    if (ReadJsonFile(defaultsPath, values, error) != JsonRead::Ok) return Settings();
    if (overridePath.empty()) return Settings(std::move(values));
    nlohmann::json overrides;
    std::string why;
    switch (ReadJsonFile(overridePath, overrides, &why)) {
        case JsonRead::Ok:
            values.merge_patch(overrides);
            break;
        case JsonRead::Missing:
            break;
        case JsonRead::Failed:
            if (overrideProblem) {
                *overrideProblem = why;
            } else if (error) {
                *error = why;
            }
            break;
    }
    return Settings(std::move(values));
}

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
        if (!node->is_object()) *node = nlohmann::json::object();
        key = key.substr(dot + 1);
    }
}

}  // namespace engine
