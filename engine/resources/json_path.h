#pragma once
// Where in the content a value came from: the file and the JSON pointer inside it.
// Every content error names both ("levels/kest_e_01.json: /stages/2/clues/0/tag: ...").

#include <string>
#include <string_view>

namespace engine::resources {

class JsonPath {
  public:
    JsonPath() = default;
    explicit JsonPath(std::string file, std::string pointer = {})
        : file_(std::move(file)), pointer_(std::move(pointer)) {}

    JsonPath operator/(std::string_view key) const {
        return JsonPath(file_, pointer_ + "/" + std::string(key));
    }
    JsonPath operator/(size_t index) const { return JsonPath(file_, pointer_ + "/" + std::to_string(index)); }

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }
    std::string ToString() const { return file_ + ": " + (pointer_.empty() ? std::string("/") : pointer_); }

  private:
    std::string file_;
    std::string pointer_;
};

}  // namespace engine::resources
