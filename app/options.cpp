#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

bool ParseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string UsageText() {
    return "usage: sleuth [--headless] [--data-dir DIR] [--content DIR] [--settings FILE]\n"
           "              [--script FILE] [--autoplay N] [--frames N] [--fixed-step SECONDS]\n"
           "              [--host-clock EPOCH_SECONDS] [--screenshot-dir DIR] [--dump-state FILE]\n"
           "              [--window-size WIDTHxHEIGHT] [--gallery] [--draw-every-frame]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--gallery") {
            o.gallery = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir" || a == "--content" || a == "--settings" || a == "--script" ||
                   a == "--screenshot-dir" || a == "--dump-state") {
            if (!value(v) || v.empty()) return fail(a + " needs a path");
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--content") o.contentDir = v;
            if (a == "--settings") o.settingsFile = v;
            if (a == "--script") o.scriptFile = v;
            if (a == "--screenshot-dir") o.screenshotDir = v;
            if (a == "--dump-state") o.dumpStateFile = v;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1)
                return fail("--frames needs a whole number of at least 1");
            o.frames = n;
        } else if (a == "--autoplay") {
            std::int64_t n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 1000)
                return fail("--autoplay needs a number of levels from 1 to 1000");
            o.autoplay = static_cast<int>(n);
        } else if (a == "--fixed-step") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 1)
                return fail("--fixed-step needs seconds between 0 and 1 (for example 0.0166667)");
            o.fixedStep = s;
        } else if (a == "--host-clock") {
            std::int64_t n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1)
                return fail("--host-clock needs epoch seconds (a positive whole number)");
            o.hostClock = n;
        } else if (a == "--window-size") {
            if (!value(v)) return fail("--window-size needs WIDTHxHEIGHT");
            const size_t x = v.find('x');
            std::int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--window-size needs WIDTHxHEIGHT, each from 64 to 8192");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option: " + a);
        }
    }
    return r;
}

}  // namespace app
