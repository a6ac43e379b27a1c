#pragma once
// State shared while one piece of content is read: the errors found so far, the content
// root for file references, what addresses exist, and the object links of a template
// that are resolved once its whole tree exists.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/json_path.h"

namespace engine {
class Asset;
class GameObject;
}  // namespace engine

namespace engine::resources {

class ReadContext {
  public:
    ReadContext() = default;
    explicit ReadContext(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

    void Error(const JsonPath& at, std::string_view message);
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::string AllErrors() const;  // one per line

    // Content files (images, sounds, fonts) are named relative to this folder.
    const std::string& ContentRoot() const { return contentRoot_; }
    void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }

    // Answers whether an address names content of a kind ("template", "asset", or a
    // data asset's type name). Without a checker every address is accepted.
    using AddressChecker = std::function<bool(std::string_view address, std::string_view kind)>;
    void SetAddressChecker(AddressChecker checker) { addressChecker_ = std::move(checker); }
    bool AddressExists(std::string_view address, std::string_view kind) const {
        return !addressChecker_ || addressChecker_(address, kind);
    }

    // Object links inside a template: `path` is relative to the template's root object;
    // `bind` gets the object found there, and reports its own errors.
    struct PendingLink {
        std::string path;
        JsonPath at;
        std::function<bool(GameObject* target, std::string* why)> bind;
    };
    void AddLink(PendingLink link) { links_.push_back(std::move(link)); }
    // Resolves and clears the pending links against `root`.
    void ResolveLinks(GameObject& root);

    // References to other assets (AssetRef, FileRef fields). Reading only records them;
    // the asset loader loads what they name and binds them before the reading asset
    // counts as loaded. `key` is an address, or a content path when `file` is set.
    struct PendingAssetRef {
        std::string key;
        bool file = false;
        JsonPath at;
        // Takes the loaded asset; false with *why when it is not of the expected kind.
        std::function<bool(const std::shared_ptr<Asset>& asset, std::string* why)> bind;
    };
    void AddAssetRef(PendingAssetRef ref) { assetRefs_.push_back(std::move(ref)); }
    std::vector<PendingAssetRef> TakeAssetRefs() { return std::exchange(assetRefs_, {}); }
    bool HasAssetRefs() const { return !assetRefs_.empty(); }

    // Free slot for readers that need extra state of their own while a file is read.
    std::shared_ptr<void> user;

  private:
    std::vector<std::string> errors_;
    std::string contentRoot_;
    AddressChecker addressChecker_;
    std::vector<PendingLink> links_;
    std::vector<PendingAssetRef> assetRefs_;
};

}  // namespace engine::resources
