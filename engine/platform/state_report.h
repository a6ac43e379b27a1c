#pragma once
// What the game reports about itself for automation and bug reports: each subsystem adds
// a named section that writes its state as JSON; the program dumps all sections on
// request (--dump-state, the script's dump-state command).

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class StateReport {
  public:
    using Section = std::function<nlohmann::json()>;
    static StateReport& Current();

    // A later section of the same name replaces the earlier one.
    void SetSection(std::string name, Section section) { sections_[std::move(name)] = std::move(section); }
    void RemoveSection(const std::string& name) { sections_.erase(name); }
    nlohmann::json Collect() const;
    // Writes the report crash-safely enough for a test (temp file, then rename).
    bool WriteTo(const std::string& path, std::string* error) const;

  private:
    std::map<std::string, Section> sections_;
};

}  // namespace engine
