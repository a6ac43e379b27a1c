#pragma once
// Small language packs written to disk and loaded through the real loader, the way the
// game reads its tables.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "engine/ui/ui_content.h"
#include "game/localization/localization_content.h"
#include "tests/support/temp_pack.h"

namespace localization_test {

using Json = nlohmann::json;

// A string whose members are told apart: the simplified member is "简:" + the text.
inline Json Mls(const std::string& traditional) {
    return {{"Chinese", "简:" + traditional},
            {"English", "en:" + traditional},
            {"ChineseTraditional", traditional}};
}

inline std::string Table(const std::string& name, const std::string& tableType,
                         const std::vector<std::pair<std::int64_t, std::string>>& pairs) {
    Json list = Json::array();
    for (auto& [key, text] : pairs) list.push_back({{"Key", key}, {"Value", Mls(text)}});
    return Json{
        {"type", "NewLanguageTable"}, {"name", name}, {"tableType", tableType}, {"languagePairs", list}}
        .dump();
}

inline std::string Hub(const std::string& name, const std::string& hubType,
                       const std::vector<std::string>& tables) {
    return Json{
        {"type", "NewLanguageTableHub"}, {"name", name}, {"hubType", hubType}, {"languageTables", tables}}
        .dump();
}

inline std::string Manager(const std::vector<std::string>& hubs) {
    return Json{{"type", "NewLanguageHubManager"}, {"commonHub", nullptr}, {"languageHubs", hubs}}.dump();
}

inline std::string Collection(const std::vector<std::pair<std::int64_t, std::string>>& entries) {
    Json list = Json::array();
    for (auto& [id, text] : entries) list.push_back({{"id", id}, {"MLS", Mls(text)}});
    return Json{{"type", "MLSCollection"}, {"dataList", list}}.dump();
}

// Loads addresses of a pack with the kinds the game registers (the localisation's and the
// interface's), from the global registries as the game does.
class LanguageLoader {
  public:
    explicit LanguageLoader(const std::string& root) {
        engine::ui::RegisterUiComponents();
        game::RegisterLocalizationContent();
        loader_.Open(root);
    }
    ~LanguageLoader() {
        for (auto& h : handles_) loader_.Release(h);
    }

    // The loaded asset, or null with the error in *error.
    template <class T>
    std::shared_ptr<T> Load(const std::string& address, std::string* error = nullptr) {
        handles_.push_back(loader_.Load(address));
        if (!loader_.Wait(handles_.back())) {
            if (error) *error = handles_.back().Error();
            return nullptr;
        }
        return handles_.back().As<T>();
    }

  private:
    engine::Runtime runtime_{std::make_unique<engine::FixedStepClock>()};
    engine::resources::AssetLoader loader_{{nullptr, nullptr, nullptr, 2}};
    std::vector<engine::resources::AssetHandle> handles_;
};

inline std::string SourceRoot() {
    return SLEUTH_SOURCE_DIR;
}

}  // namespace localization_test
