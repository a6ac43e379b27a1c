/*
 * Parses content JSON text and rejects an object that repeats a key, which the JSON library alone
 * would accept. A callback follows the parser's events and tracks the open containers, so a repeat
 * can be reported with its path. A syntax error or a repeat adds one message to the caller's list
 * and yields no value.
 */
#include "engine/resources/content_json.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/resources/json_path.h"

namespace engine::resources {

using Json = nlohmann::json;

namespace {

// Where the parser is: one frame per open object or array, each with the member or
// element it is reading now.
class DuplicateKeyWatch {
  public:
    explicit DuplicateKeyWatch(const std::string& file) : file_(file) {}

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Counted before the push, so the new container advances its parent array and not
                // itself. In [5, {"a": 1, "a": 2}] the 5 moves the index from -1 to 0 and the
                // object moves it to 1, so the repeat is reported under element 1.
                NextElement();
                frames_.push_back({event == E::object_start, {}, {}, -1});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key:
                if (!frames_.empty() && parsed.is_string()) {
                    Frame& top = frames_.back();
                    // Set before Path() runs, so the reported path ends in the repeated key.
                    top.key = parsed.get<std::string>();
                    if (!top.keys.insert(top.key).second && first_.empty())
                        first_ =
                            Path().ToString() + ": the key '" + top.key +
                            "' appears twice in this object (the second would silently replace the first)";
                }
                break;
            case E::value:
                NextElement();
                break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }
    const std::string& FirstDuplicate() const { return first_; }

  private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        long index;
    };
    void NextElement() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    JsonPath Path() const {
        JsonPath at(file_);
        for (const Frame& f : frames_)
            at = f.object ? at / f.key : at / static_cast<size_t>(std::max(0L, f.index));
        return at;
    }

    std::string file_;
    std::vector<Frame> frames_;
    std::string first_;
};

}  // namespace

std::optional<Json> ParseContentJson(std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors) {
    try {
        DuplicateKeyWatch watch(file);
        // Passed by reference because the parser takes its callback by value; a copy would keep
        // the duplicate it found to itself.
        Json parsed = Json::parse(text.begin(), text.end(), std::ref(watch));
        if (!watch.FirstDuplicate().empty()) {
            errors.push_back(watch.FirstDuplicate());
            return std::nullopt;
        }
        return parsed;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Cuts the library's bracketed exception tag and keeps the readable rest.
        if (auto at = what.find("] "); what.starts_with("[json.exception") && at != std::string::npos)
            what = what.substr(at + 2);
        errors.push_back(JsonPath(file).ToString() + ": broken JSON: " + what);
        return std::nullopt;
    }
}

}  // namespace engine::resources
