#pragma once
// The engine's data asset: a named object loaded from content (as opposed to a scene
// object). Concrete kinds derive from it; the content loader creates them.

#include <string>

namespace engine {

class Asset {
  public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    std::string name_;
};

}  // namespace engine
