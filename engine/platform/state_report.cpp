#include "engine/platform/state_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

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
            out[name] = {{"error", e.what()}};
            Log::Error("state section " + name + " failed: " + e.what());
        }
    }
    return out;
}

bool StateReport::WriteTo(const std::string& path, std::string* error) const {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + " is a folder; the state report needs the name of a file";
        return false;
    }
    // Written beside the target and moved over it, so a reader never sees half a report;
    // a write that fails takes its temporary file away again.
    const std::string temp = path + ".tmp";
    auto fail = [&](const std::string& why) {
        std::filesystem::remove(temp, ec);
        if (error) *error = why;
        return false;
    };
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return fail("cannot write " + temp);
        // Texts from outside (a player name, a damaged save) may hold bytes that are not
        // UTF-8: they are replaced rather than ending the report.
        out << Collect().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.flush();
        if (!out.good()) return fail("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot move " + temp + " to " + path);
    return true;
}

}  // namespace engine
