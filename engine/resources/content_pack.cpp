#include "engine/resources/content_pack.h"

#include <filesystem>

#include "engine/resources/content_path.h"
#include "engine/resources/json_path.h"

namespace engine::resources {

namespace fs = std::filesystem;

ContentPack ContentPack::Open(const std::string& root) {
    ContentPack pack;
    pack.root_ = root;
    std::error_code ec;
    pack.exists_ = fs::is_directory(root, ec);
    if (!pack.exists_) {
        pack.errors_.push_back(root + ": the content folder does not exist");
        return pack;
    }
    const std::pair<const char*, AddressKind> folders[] = {{"templates", AddressKind::Template},
                                                           {"assets", AddressKind::DataAsset}};
    for (auto [folder, kind] : folders) {
        const fs::path base = fs::path(root) / folder;
        if (!fs::is_directory(base, ec)) continue;
        fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            const std::string name = p.filename().string();
            if (name.starts_with(".") || p.extension() != ".json" || !it->is_regular_file(ec)) continue;
            const std::string relative = fs::relative(p, root, ec).generic_string();
            std::string why;
            Address a{p.stem().string(), kind, relative, ResolveContentPath(root, relative, &why), {}};
            if (a.absolute.empty()) {
                pack.errors_.push_back(JsonPath(relative).ToString() + ": " + why);
                continue;
            }
            auto [found, added] = pack.addresses_.try_emplace(a.address, a);
            if (added) continue;
            Address& first = found->second;
            // Report in path order, so the message does not depend on the scan order.
            const std::string& earlier = std::min(first.file, a.file);
            const std::string& later = std::max(first.file, a.file);
            const std::string message =
                JsonPath(later).ToString() + ": the address '" + a.address + "' is also used by " + earlier;
            pack.errors_.push_back(message);
            if (first.error.empty()) first.error = message;
        }
        if (ec)
            pack.errors_.push_back(JsonPath((fs::path(folder)).generic_string()).ToString() +
                                   ": cannot be read: " + ec.message());
    }
    return pack;
}

const ContentPack::Address* ContentPack::Find(std::string_view address) const {
    auto it = addresses_.find(address);
    return it == addresses_.end() ? nullptr : &it->second;
}

}  // namespace engine::resources
