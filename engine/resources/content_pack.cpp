/*
 * Turns the pack's file listing into a table from address to file. Open keeps the .json files
 * below the two addressable folders, and Add resolves each inside the root and enters it under its
 * address. Problems are collected as text in errors_, so a bad file does not stop the scan.
 */
#include "engine/resources/content_pack.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/file_layer.h"
#include "engine/resources/content_path.h"
#include "engine/resources/json_path.h"

namespace engine::resources {

namespace fs = std::filesystem;

ContentPack ContentPack::Open(const std::string& root) {
    return Open(root, files::NativePackListing());
}

ContentPack ContentPack::Open(const std::string& root, files::PackListing listing) {
    ContentPack pack;
    pack.root_ = root;
    std::vector<std::string> listed;
    std::string why;
    pack.exists_ = files::ListPack(root, listing, listed, &why);
    // Kept before the existence test, so a listing that succeeds with a complaint still reports
    // it.
    if (!why.empty()) pack.errors_.push_back(why);
    if (!pack.exists_) return pack;
    const std::pair<std::string_view, AddressKind> folders[] = {{"templates/", AddressKind::Template},
                                                                {"assets/", AddressKind::DataAsset}};
    for (const std::string& relative : listed) {
        const fs::path p(relative);
        if (p.extension() != ".json") continue;
        for (auto [folder, kind] : folders) {
            // Only the last extension goes: "assets/Foo.v2.json" gets the address "Foo.v2".
            if (relative.starts_with(folder)) pack.Add(Address{p.stem().string(), kind, relative, {}, {}});
        }
    }
    return pack;
}

void ContentPack::Add(Address a) {
    std::string why;
    a.absolute = ResolveContentPath(root_, a.file, &why);
    if (a.absolute.empty()) {
        errors_.push_back(JsonPath(a.file).ToString() + ": " + why);
        return;
    }
    // An existing entry is left untouched, and `a` is passed as a copy because its file is still
    // needed below.
    auto [found, added] = addresses_.try_emplace(a.address, a);
    if (added) return;
    Address& first = found->second;
    // Report in path order, so the message does not depend on the listing order.
    const std::string& earlier = std::min(first.file, a.file);
    const std::string& later = std::max(first.file, a.file);
    const std::string message =
        JsonPath(later).ToString() + ": the address '" + a.address + "' is also used by " + earlier;
    errors_.push_back(message);
    // A third file with the address adds another line to errors_, but the entry keeps its first
    // message.
    if (first.error.empty()) first.error = message;
}

const ContentPack::Address* ContentPack::Find(std::string_view address) const {
    // A duplicated address is still found, so callers must check its error before using the file.
    auto it = addresses_.find(address);
    return it == addresses_.end() ? nullptr : &it->second;
}

}  // namespace engine::resources
