/*
 * Gathers the state of registered subsystems into one JSON object and saves it. WriteTo calls
 * Collect, which runs the section functions at that moment, so they must still be valid then.
 */
#include "engine/platform/state_report.h"

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

StateReport& StateReport::Current() { return Runtime::Current().Service<StateReport>(); }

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
    // The temporary file lies beside the target, so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
        out << Collect().dump(2) << "\n";
        if (!out.good()) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is moved. Failures up to here
    // leave an older report untouched.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot move " + temp + " to " + path;
        return false;
    }
    return true;
}

}  // namespace engine
