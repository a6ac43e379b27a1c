#pragma once
// References from content to other loadable content.
//
// AssetRef<T> names a template or data asset by address:  "catalogue": "ChapterE"
// FileRef<T> names a content file by path:               "icon": "art/icons/knife.png"
//
// Reading a field only records the reference. The asset loader loads what it names as
// a dependency of the reading asset, checks that it is a T, and binds it; the reading
// asset is done only when all its references are. Every reference to one address is
// bound to the same shared instance. A missing address, a wrong kind and a cycle of
// references are content errors that name the file and the JSON path of the field.
// null in the content leaves the reference empty.
//
// Copies of a reference share the binding, so a reader may read into a local value and
// move or copy it into the asset.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/asset.h"
#include "engine/ecs/type_name.h"
#include "engine/resources/field_reader.h"

namespace engine::resources {

namespace detail {
struct AssetSlot {
    std::shared_ptr<Asset> asset;
    void* typed = nullptr;  // the asset as the reference's type
};

template <class T>
bool BindSlot(AssetSlot& slot, const std::shared_ptr<Asset>& asset, std::string* why) {
    T* typed = dynamic_cast<T*>(asset.get());
    if (!typed) {
        *why = "expected " + ecs::TypeName<T>();
        return false;
    }
    slot.asset = asset;
    slot.typed = typed;
    return true;
}
}  // namespace detail

template <class T, bool kFile>
class BasicAssetRef {
  public:
    // T may be incomplete here (an asset kind that refers to its own kind).
    BasicAssetRef() = default;

    // The address or content path as written; empty for none.
    const std::string& Key() const { return key_; }
    bool IsSet() const { return !key_.empty(); }
    // Null until bound (and for none).
    T* Get() const { return slot_ ? static_cast<T*>(slot_->typed) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::shared_ptr<T> Shared() const { return Get() ? std::shared_ptr<T>(slot_->asset, Get()) : nullptr; }

    // Sets the reference by hand (tests, assets made in code).
    void Bind(std::string key, std::shared_ptr<T> asset) {
        static_assert(std::is_base_of_v<Asset, T>, "references name assets");
        key_ = std::move(key);
        slot_ = std::make_shared<detail::AssetSlot>();
        slot_->asset = asset;
        slot_->typed = asset.get();
    }

  private:
    template <class U, bool F>
    friend bool ReadValue(const Json&, const JsonPath&, ReadContext&, BasicAssetRef<U, F>&);

    std::string key_;
    std::shared_ptr<detail::AssetSlot> slot_;
};

template <class T>
using AssetRef = BasicAssetRef<T, false>;
template <class T>
using FileRef = BasicAssetRef<T, true>;

template <class T, bool kFile>
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, BasicAssetRef<T, kFile>& out) {
    static_assert(std::is_base_of_v<Asset, T>, "references name assets");
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        ctx.Error(at, std::string(kFile ? "expected a content file path" : "expected an address") +
                          ", found " + (j.is_string() ? "empty text" : JsonTypeName(j)));
        return false;
    }
    out.key_ = j.get<std::string>();
    out.slot_ = std::make_shared<detail::AssetSlot>();
    auto slot = out.slot_;
    ctx.AddAssetRef({out.key_, kFile, at, [slot](const std::shared_ptr<Asset>& asset, std::string* why) {
                         return detail::BindSlot<T>(*slot, asset, why);
                     }});
    return true;
}

}  // namespace engine::resources
