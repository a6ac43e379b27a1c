/*
 * Holds the ordered layer names and turns a name into its place in the list. Each change of the
 * list raises a revision, which tells a SortingLayerRef to look its cached index up again.
 */
#include "engine/render/sorting_layers.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"

namespace engine {

SortingLayers::SortingLayers() {
    std::vector<std::string> names;
    if (const auto* list = Platform::Current().GetSettings().Lookup("sorting_layers");
        list && list->is_array()) {
        for (auto& n : *list)
            if (n.is_string()) names.push_back(n.get<std::string>());
    } else {
        names = DefaultNames();
    }
    Configure(std::move(names));
}

SortingLayers& SortingLayers::Current() {
    return Runtime::Current().Service<SortingLayers>();
}

void SortingLayers::Configure(std::vector<std::string> names) {
    // Index() falls back to the first name, so the list must never be empty. A settings list
    // without strings ends here too, while a missing list gets the default names.
    if (names.empty()) names.push_back("Default");
    names_ = std::move(names);
    ++revision_;
    Runtime::Current().RequestRedraw();
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayerRef::Index() const {
    const SortingLayers& layers = SortingLayers::Current();
    if (revision_ != layers.Revision()) {
        revision_ = layers.Revision();
        index_ = layers.IndexOf(name_);
        if (index_ < 0) {
            Log::Error("unknown sorting layer '" + name_ + "'; it is drawn on '" + layers.Names().front() +
                       "'");
            // Cached with the revision like a found index, so the error is not logged again until
            // the name or the list changes.
            index_ = 0;
        }
    }
    return index_;
}

}  // namespace engine
