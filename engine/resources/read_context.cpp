/*
 * Collects error messages with their place in the content, and binds the object links queued while
 * a tree was read, turning a failed lookup or bind into one more error.
 */
#include "engine/resources/read_context.h"

#include "engine/core/game_object.h"

namespace engine::resources {

void ReadContext::Error(const JsonPath& at, std::string_view message) {
    errors_.push_back(at.ToString() + ": " + std::string(message));
}

std::string ReadContext::AllErrors() const {
    std::string out;
    for (auto& e : errors_) out += e + "\n";
    return out;
}

void ReadContext::ResolveLinks(GameObject& root) {
    // The queue is moved out before any bind runs, so a link added by a bind waits for the next
    // call instead of disturbing this loop.
    auto links = std::move(links_);
    links_.clear();
    for (auto& link : links) {
        GameObject* target = link.path.empty() || link.path == "." ? &root : root.Find(link.path);
        if (!target) {
            Error(link.at, "no object at '" + link.path + "' in this template");
            continue;
        }
        std::string why;
        if (!link.bind(target, &why)) Error(link.at, why);
    }
}

}  // namespace engine::resources
