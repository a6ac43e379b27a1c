#pragma once
// The sorting layers, back to front. Everything drawn sorts by (layer, order in layer);
// the list comes from the content settings ("sorting_layers"), and names are matched
// exactly, so "UI" and "Ui" are two layers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    SortingLayers();
    static SortingLayers& Current();

    // Replaces the list (the first is drawn first). An empty list keeps "Default" alone.
    void Configure(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return names_; }
    // Index of a layer, or -1 for a name not in the list.
    int IndexOf(std::string_view name) const;
    bool Exists(std::string_view name) const { return IndexOf(name) >= 0; }
    // Changes whenever the list does, so cached indices can be refreshed.
    std::uint64_t Revision() const { return revision_; }

    static std::vector<std::string> DefaultNames() { return {"Default", "Mask", "UI", "Ui"}; }

  private:
    std::vector<std::string> names_;
    std::uint64_t revision_ = 1;
};

// A sorting layer chosen by name, with its index cached against the list's revision.
// An unknown name draws on the first layer and is reported once.
class SortingLayerRef {
  public:
    SortingLayerRef() = default;
    explicit SortingLayerRef(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        revision_ = 0;
    }
    int Index() const;

  private:
    std::string name_ = "Default";
    mutable int index_ = 0;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace engine
