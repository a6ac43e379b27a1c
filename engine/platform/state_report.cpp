#include "engine/platform/state_report.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"

namespace engine {

StateReport& StateReport::Current() {
    return Runtime::Current().Service<StateReport>();
}

nlohmann::json StateReport::Collect() const {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [name, section] : sections_) {
        try {
            out[name] = section();
        } catch (const std::exception& e) {
            // A section that throws leaves its error text in its place, and the other sections are
            // still reported.
            out[name] = {{"error", e.what()}};
            Log::Error("state section " + name + " failed: " + e.what());
        }
    }
    return out;
}

bool StateReport::WriteTo(const std::string& path, std::string* error) const {
    // Crash-safe, and a folder or a FIFO in the way is refused without a stray file left.
    // Texts from outside (a player name, a damaged save) may hold bytes that are not
    // UTF-8: they are replaced rather than ending the report.
    std::string why;
    const std::string text = Collect().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (files::WriteWholeAtomically(path, text, &why, /*privateFile=*/false)) return true;
    if (error) *error = "cannot write the state report: " + why;
    return false;
}

}  // namespace engine
