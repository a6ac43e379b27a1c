#pragma once
// Every component kind that content may name registers here: its name, how to add it to
// an object, and how it reads its fields. Modules register their kinds in one function
// each (for example RegisterUiComponents), called once at start-up.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/field_reader.h"

namespace engine::resources {

class ComponentRegistry {
  public:
    struct Entry {
        std::string name;
        std::function<Component&(GameObject&)> add;
        std::function<void(Component&, FieldReader&)> read;
    };

    // The registry the content loader uses.
    static ComponentRegistry& Global();

    // T must be default-constructible; `read` reads its fields (none when omitted).
    template <class T>
    void Register(std::string name, std::function<void(T&, FieldReader&)> read = nullptr) {
        Entry e;
        e.name = name;
        e.add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        e.read = [read](Component& c, FieldReader& r) {
            if (read) read(static_cast<T&>(c), r);
        };
        entries_[std::move(name)] = std::move(e);
    }

    // Adds (or replaces) an entry made by another registry, so a tool with registries of
    // its own can take over kinds that register only globally.
    void Add(Entry entry) { entries_[entry.name] = std::move(entry); }

    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine::resources
