#pragma once
// What a maker configures: product name, device stand-ins, advertising and analytics
// identifiers, ad simulation. Defaults come from the content's settings file; a file of
// the same shape in the data folder overrides single keys. Keys are dotted paths into
// the JSON ("ads.fill_rate").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
  public:
    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // Reads the defaults, then merges the override file if it exists. A broken file (bad
    // JSON, a folder, a FIFO, a device, too large) is an error that names it; a missing
    // override is not. With `overrideProblem` given, a broken override is reported there
    // instead and the defaults are kept (the caller logs it and plays on). An override of
    // the wrong type for a setting the defaults have ("product_name": 5, or null) is left
    // out and keeps the default, with a warning naming the key; a key the defaults do not
    // have is kept, with a warning (it may be a misspelling).
    static Settings Load(const std::string& defaultsPath, const std::string& overridePath, std::string* error,
                         std::vector<std::string>* warnings = nullptr,
                         std::string* overrideProblem = nullptr);

    bool Has(std::string_view key) const { return Lookup(key) != nullptr; }
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    double GetNumber(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    const nlohmann::json* Lookup(std::string_view key) const;
    const nlohmann::json& Values() const { return values_; }
    void Set(std::string_view key, nlohmann::json value);

  private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
