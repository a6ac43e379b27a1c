#pragma once
// Loads and checks a whole content pack without starting the game: every address
// (templates built once, data assets read and their references resolved), every file
// that content names (images, sounds, fonts must exist), the settings file, and the
// extra checks that modules register (text ids, glyph coverage, collider placement).
//
// The kinds it knows are pluggable: each module (and the game) hands a registration
// function that registers its component kinds, data-asset kinds, file decoders and
// checks on the checker's own registries.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/content_pack.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/file_decoder.h"
#include "engine/resources/json_path.h"

namespace engine::tools {

// What an extra check sees once everything has loaded.
class CheckContext {
  public:
    CheckContext(const resources::ContentPack& pack,
                 const std::map<std::string, std::shared_ptr<Asset>>& assets,
                 std::vector<std::string>& errors, std::vector<std::string>* warnings = nullptr)
        : pack_(pack), assets_(assets), errors_(errors), warnings_(warnings) {}

    const resources::ContentPack& Pack() const { return pack_; }
    // Every address that loaded, by address.
    const std::map<std::string, std::shared_ptr<Asset>>& Assets() const { return assets_; }
    // The loaded assets of one kind (templates are resources::TemplateAsset).
    template <class T>
    void ForEach(const std::function<void(const std::string& address, const T& asset)>& visit) const {
        for (auto& [address, asset] : assets_)
            if (auto* typed = dynamic_cast<const T*>(asset.get())) visit(address, *typed);
    }
    // The file of an address, for messages ("assets/levels/Level_E_01.json").
    std::string FileOf(std::string_view address) const;

    void Error(const resources::JsonPath& at, std::string_view message) {
        errors_.push_back(at.ToString() + ": " + std::string(message));
    }
    // A line that already names its file and place (a reader's own message).
    void Report(std::string line) { errors_.push_back(std::move(line)); }
    // A finding that is shown but does not fail the check (kept to a known, listed few).
    void Warn(std::string line) {
        if (warnings_) warnings_->push_back(std::move(line));
    }

  private:
    const resources::ContentPack& pack_;
    const std::map<std::string, std::shared_ptr<Asset>>& assets_;
    std::vector<std::string>& errors_;
    std::vector<std::string>* warnings_;
};

struct CheckReport {
    std::vector<std::string> errors;    // one problem a line, each naming its file and JSON path
    std::vector<std::string> warnings;  // findings shown without failing the pack
    size_t templates = 0;
    size_t dataAssets = 0;
    bool Ok() const { return errors.empty(); }
};

class ContentChecker {
  public:
    using Registration = std::function<void(ContentChecker&)>;

    ContentChecker() = default;

    resources::ComponentRegistry& Components() { return components_; }
    resources::DataAssetRegistry& DataAssets() { return dataAssets_; }
    resources::FileDecoderRegistry& Decoders() { return decoders_; }

    // Runs after every address has been loaded.
    void AddCheck(std::string name, std::function<void(CheckContext&)> check);
    // Runs at the start of each Run, before anything is loaded (a check that gathers what
    // readers record while they read starts gathering here).
    void AddPreparation(std::function<void()> prepare) { preparations_.push_back(std::move(prepare)); }
    // An address the pack must have (the game's registry, "GameManager").
    void Require(std::string address) { required_.push_back(std::move(address)); }

    CheckReport Run(const std::string& contentRoot);

  private:
    resources::ComponentRegistry components_;
    resources::DataAssetRegistry dataAssets_;
    resources::FileDecoderRegistry decoders_;
    std::vector<std::pair<std::string, std::function<void(CheckContext&)>>> checks_;
    std::vector<std::function<void()>> preparations_;
    std::vector<std::string> required_;
};

// The program: content_check [--examples] [--require ADDRESS]... [--quiet] CONTENT_DIR.
// Prints every problem and a summary; exits 0 when there is none, 1 when there are,
// 2 on bad usage.
int ContentCheckMain(int argc, char** argv, const std::vector<ContentChecker::Registration>& registrations);

}  // namespace engine::tools
