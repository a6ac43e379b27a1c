#pragma once
// The content pack: a folder whose templates/ and assets/ subfolders hold the
// addressable JSON files. A file's address is its name without ".json", wherever it
// lies below those folders:
//
//     content/assets/GameManager.json           -> "GameManager" (a data asset)
//     content/assets/levels/Level_E_01.json     -> "Level_E_01"
//     content/templates/ui/LoadingPanel.json    -> "LoadingPanel" (a template)
//
// Everything else (art/, sounds/, fonts/, settings.json) is named by its path from the
// root. Two files with one address are an error naming both; the address then loads
// as that error rather than as either file.

#include "engine/platform/file_layer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

enum class AddressKind { Template, DataAsset };

class ContentPack {
  public:
    struct Address {
        std::string address;
        AddressKind kind = AddressKind::DataAsset;
        std::string file;      // relative to the root: "assets/levels/Level_E_01.json"
        std::string absolute;  // inside the root
        std::string error;     // set when the address is not usable (a duplicate)
    };

    // Scans `root`. Problems (duplicates, files leading outside the root, unreadable
    // folders) are listed in Errors(); the pack is usable for everything else.
    // Listed the way this build lists its pack (the folder on a desktop, the pack's index
    // inside a phone's package); the second form names the way, so both can be checked.
    static ContentPack Open(const std::string& root);
    static ContentPack Open(const std::string& root, files::PackListing listing);

    const std::string& Root() const { return root_; }
    bool Exists() const { return exists_; }
    const Address* Find(std::string_view address) const;
    const std::map<std::string, Address, std::less<>>& Addresses() const { return addresses_; }
    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    void Add(Address address);

    std::string root_;
    bool exists_ = false;
    std::map<std::string, Address, std::less<>> addresses_;
    std::vector<std::string> errors_;
};

}  // namespace engine::resources
