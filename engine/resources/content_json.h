#pragma once
// Reading a content file's JSON the one strict way: broken JSON and a key given twice
// in one object (the second would silently replace the first) are refused, each named
// by the file and the JSON path.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::resources {

// The JSON of `text`, or nothing with one line added to `errors` naming `file` and the
// place of the problem.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file,
                                               std::vector<std::string>& errors);

}  // namespace engine::resources
