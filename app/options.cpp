/*
 * Turns the command line into AppOptions and, as a separate step, checks the paths it names.
 * ParseOptions walks the words once from left to right and stops at the first one it cannot use;
 * paths are plain text to it. CheckOptionPaths asks the file system, and so works on options that
 * are already parsed. Both hand trouble back as a message, where empty text means there is none.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "game/services/server_clock.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first foreign character, so "12x"
// leaves ptr short of end and fails. A leading space or '+', empty text and a value beyond 64 bits
// fail too.
bool ParseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod throws on text that is no number, which becomes false here. It reads "nan" and "inf" as
// numbers, so isfinite has to refuse them, and it stops quietly at trailing text, so used must
// reach the end.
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
           "              [--script FILE] [--autoplay N [--autoplay-chapter KestT|KestU|KestE]]\n"
           "              [--frames N] [--fixed-step SECONDS]\n"
           "              [--host-clock EPOCH_SECONDS] [--screenshot-dir DIR] [--dump-state FILE]\n"
           "              [--window-size WIDTHxHEIGHT] [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--gallery]\n"
           "              [--monkey EVENTS [--monkey-seed N]] [--draw-every-frame]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    // autoplayChapter has a default, so its value cannot tell whether the option was given; the
    // check after the loop needs to know.
    bool chapterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound before value() moves i on, so it goes on naming the option in the tests and
        // messages below.
        const std::string& a = args[i];
        // Takes the next word as the option's value and steps i past it, so the loop does not read
        // it as an option. False when the option is the last word.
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
            // Empty text stands for "not given" in AppOptions, so an empty path is refused instead
            // of being lost.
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
        } else if (a == "--monkey") {
            std::int64_t n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000000)
                return fail("--monkey needs a number of gestures from 1 to 100000000");
            o.monkey = n;
        } else if (a == "--monkey-seed") {
            std::int64_t n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 4294967295)
                return fail("--monkey-seed needs a whole number from 0 to 4294967295");
            o.monkeySeed = static_cast<std::uint32_t>(n);
        } else if (a == "--autoplay-chapter") {
            if (!value(v) || (v != "KestT" && v != "KestU" && v != "KestE"))
                return fail("--autoplay-chapter needs a chapter: KestT, KestU or KestE");
            o.autoplayChapter = v;
            chapterGiven = true;
        } else if (a == "--fixed-step") {
            double s = 0;
            // 1 is allowed and 0 is not. NaN would slip through both comparisons, but ParseDouble
            // has already refused it.
            if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 1)
                return fail("--fixed-step needs seconds between 0 and 1 (for example 0.0166667)");
            o.fixedStep = s;
        } else if (a == "--host-clock") {
            const auto seconds = value(v) ? game::ServerClock::ParseSeconds(v) : std::nullopt;
            if (!seconds) return fail(std::string("--host-clock needs ") + game::ServerClock::AllowedRange());
            o.hostClock = *seconds;
        } else if (a == "--window-size") {
            if (!value(v)) return fail("--window-size needs WIDTHxHEIGHT");
            const size_t x = v.find('x');
            std::int64_t w = 0, h = 0;
            // "540x960" splits at 3 into 540 and 960. The npos test must come first: without an
            // 'x', x + 1 wraps to 0 and "540" would be read as both width and height.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--window-size needs WIDTHxHEIGHT, each from 64 to 8192");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--safe-area") {
            // TOP,BOTTOM,LEFT,RIGHT in pixels, as a phone reports its insets.
            std::int64_t n[4] = {0, 0, 0, 0};
            size_t start = 0;
            bool ok = value(v);
            for (int k = 0; ok && k < 4; ++k) {
                // The first three numbers end at a comma, the last at the end of the text:
                // "44,34,0,0" is cut at 2, 5, 7 and 9. With too few numbers find gives npos and ok
                // goes false; a fifth number stays in the last piece, such as "0,7", which
                // ParseInt refuses.
                const size_t comma = k < 3 ? v.find(',', start) : v.size();
                ok = comma != std::string::npos && ParseInt(v.substr(start, comma - start), n[k]) &&
                     n[k] >= 0 && n[k] <= 4096;
                start = comma + 1;
            }
            if (!ok || start != v.size() + 1)
                return fail("--safe-area needs TOP,BOTTOM,LEFT,RIGHT in pixels, each from 0 to 4096");
            o.safeArea = {static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                          static_cast<int>(n[3])};
        } else {
            return fail("unknown option: " + a);
        }
    }
    // Both start at -1, so above 0 means given. Tested after the loop so that the order of the
    // options does not matter.
    if (o.monkey > 0 && o.autoplay > 0)
        return fail("--monkey and --autoplay drive the same screen: use one of them");
    if (chapterGiven && o.autoplay < 1)
        return fail("--autoplay-chapter plays with --autoplay N: give the number of levels");
    return r;
}

namespace {

namespace fs = std::filesystem;

// The nearest part of `path` (itself included) that exists; empty when none does.
fs::path NearestExisting(fs::path path) {
    std::error_code ec;
    path = fs::absolute(path, ec);
    while (!path.empty()) {
        if (fs::exists(fs::symlink_status(path, ec))) return path;
        // The root is its own parent; without this the climb would never end there.
        if (path == path.parent_path()) break;
        path = path.parent_path();
    }
    return {};
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The folder may still be missing, as long as the nearest existing part above it is a folder. For
// "out/run1" with "out" a plain file, the message names "out" as the obstacle.
std::string CheckScreenshotFolder(const std::string& dir) {
    if (dir.empty()) return {};
    const fs::path existing = NearestExisting(dir);
    if (existing.empty() || IsFolder(existing)) return {};
    std::error_code ec;
    if (existing == fs::absolute(dir, ec)) return "--screenshot-dir " + dir + " is a file, not a folder";
    return "--screenshot-dir " + dir + " cannot be made: " + existing.string() + " is a file, not a folder";
}

std::string CheckStateReportFile(const std::string& file) {
    if (file.empty()) return {};
    if (IsFolder(file)) return "--dump-state " + file + " is a folder; give the name of a file to write";
    std::error_code ec;
    // Without absolute, a bare name such as "state.json" would have an empty parent and be
    // refused; this way its folder is the current one.
    const fs::path parent = fs::absolute(file, ec).parent_path();
    if (!IsFolder(parent))
        return "--dump-state " + file + ": there is no folder " + parent.string() + " to write it in";
    return {};
}

std::string CheckSettingsFile(const std::string& file) {
    if (file.empty()) return {};
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) return "--settings " + file + ": no such settings file";
    if (fs::is_directory(status)) return "--settings " + file + " is a folder, not a settings file";
    if (!fs::is_regular_file(status)) return "--settings " + file + " is not a plain file, so it is not read";
    return {};
}

}  // namespace

// All three checks run before the loop begins; the first message in the listed order is returned,
// so a user sees one problem at a time.
std::string CheckOptionPaths(const AppOptions& options) {
    for (const std::string& problem :
         {CheckScreenshotFolder(options.screenshotDir), CheckStateReportFile(options.dumpStateFile),
          CheckSettingsFile(options.settingsFile)})
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace app
