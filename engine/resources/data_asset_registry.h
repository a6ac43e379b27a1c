#pragma once
// Every data-asset kind that content may name registers here: its type name, how to
// make one, and how it reads its fields. A data asset file names its kind in "type":
//
//     { "type": "LevelCatalogue", "title": "第一章", "levels": ["Level_E_01", "Level_E_02"] }
//
// The reader runs on a loader thread: it may fill the asset and nothing else. Register
// every kind at start-up, before the first load.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/asset.h"
#include "engine/resources/field_reader.h"

namespace engine::resources {

class DataAssetRegistry {
  public:
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<Asset>()> make;
        std::function<void(Asset&, FieldReader&)> read;
    };

    static DataAssetRegistry& Global();

    // `make` makes an empty asset of the kind (default: std::make_shared<T>()); it runs
    // on a loader thread.
    template <class T>
    void Register(std::string name, std::function<void(T&, FieldReader&)> read = nullptr,
                  std::function<std::shared_ptr<T>()> make = nullptr) {
        static_assert(std::is_base_of_v<Asset, T>, "a data-asset kind derives from engine::Asset");
        if (!make) {
            if constexpr (std::is_default_constructible_v<T>)
                make = [] { return std::make_shared<T>(); };
            else
                throw std::logic_error("the data-asset kind " + name +
                                       " is made with arguments: give a factory");
        }
        Entry e;
        e.name = name;
        e.make = [make] { return std::static_pointer_cast<Asset>(make()); };
        e.read = [read](Asset& a, FieldReader& r) {
            if (read) read(static_cast<T&>(a), r);
        };
        entries_[std::move(name)] = std::move(e);
    }

    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine::resources
