/*
 * Runs a content check from the command line to the exit code. ContentCheckMain parses the
 * arguments, lets the registrations fill the checker, and calls Run. Run opens the pack, loads its
 * addresses one by one and then hands the loaded assets to the registered checks through a
 * CheckContext. Loader messages and check errors gather in one list, warnings in another, and both
 * lose their repeats before they reach the report. Registries, checks and required addresses must
 * therefore be in place before Run.
 */
#include "tools/content_check/content_checker.h"

#include <filesystem>
#include <iostream>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"
#include "engine/resources/template_asset.h"
#include "tools/content_check/example_kinds.h"

namespace engine::tools {
namespace {

// Splits the loader's messages into lines; nested causes are indented and stand on
// their own once trimmed.
void AddLines(const std::string& text, std::vector<std::string>& out) {
    // "A cannot be loaded:\n  B is missing" becomes "A cannot be loaded" and "B is missing". The
    // loop also visits the empty piece after a final newline, which is dropped below.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For a line of spaces alone the search gives npos, and erase then clears the whole line.
        line.erase(0, line.find_first_not_of(' '));
        // "... 'X' cannot be loaded:" introduces the cause, which gets its own line.
        if (line.ends_with(':')) line.pop_back();
        if (!line.empty()) out.push_back(line);
        start = end + 1;
    }
}

// Keeps the first occurrence of each line and the original order; the set only remembers what has
// been seen.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& lines) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (auto& l : lines)
        if (seen.insert(l).second) out.push_back(l);
    return out;
}

}  // namespace

std::string CheckContext::FileOf(std::string_view address) const {
    // An unknown address stands in for its own file name, so a message still has something to
    // point at.
    const auto* a = pack_.Find(address);
    return a ? a->file : std::string(address);
}

void ContentChecker::AddCheck(std::string name, std::function<void(CheckContext&)> check) {
    checks_.emplace_back(std::move(name), std::move(check));
}

CheckReport ContentChecker::Run(const std::string& contentRoot) {
    CheckReport report;
    std::vector<std::string> lines, warningLines;
    // Components may reach for the runtime when they are made (posting a task).
    Runtime runtime(std::make_unique<FixedStepClock>());
    // The earlier setting is put back on both ways out: the early return below and the normal end.
    const bool logWas = Log::Enabled();
    Log::SetEnabled(false);  // every problem is in the report; the log would repeat it

    for (auto& prepare : preparations_) prepare();

    resources::LoaderOptions options;
    options.components = &components_;
    options.dataAssets = &dataAssets_;
    options.decoders = &decoders_;
    options.rememberFailures = true;
    {
        resources::AssetLoader loader(options);
        std::error_code ec;
        // A path that doesn't exist passes this test and goes on to Open, whose errors are
        // collected next. The error_code overloads report file system trouble without throwing.
        if (std::filesystem::exists(contentRoot, ec) && !std::filesystem::is_directory(contentRoot, ec)) {
            report.errors.push_back(
                contentRoot +
                ": this is a file; content_check needs the content folder (the one holding "
                "templates/ and assets/)");
            Log::SetEnabled(logWas);
            return report;
        }
        const resources::ContentPack& pack = loader.Open(contentRoot);
        lines.insert(lines.end(), pack.Errors().begin(), pack.Errors().end());
        // Nothing the checker reads at all: a wrong folder, not a pack without problems.
        const auto has = [&](const char* file) {
            return std::filesystem::exists(std::filesystem::path(contentRoot) / file, ec);
        };
        // All conditions must hold: a folder with just a settings.json or a gallery file has no
        // addresses but still counts as content.
        if (pack.Exists() && pack.Addresses().empty() && !has("settings.json") &&
            !has("gallery/gallery.json"))
            lines.push_back(contentRoot +
                            ": the folder holds no content: no .json file under templates/ or assets/");
        // This asks only whether the pack lists the address; whether it loads shows in the loop
        // further down.
        for (auto& address : required_)
            if (!pack.Find(address))
                lines.push_back(contentRoot + ": the pack has no address '" + address + "'");

        const std::string settingsPath = (std::filesystem::path(contentRoot) / "settings.json").string();
        if (std::filesystem::exists(settingsPath)) {
            std::string error;
            Settings::Load(settingsPath, "", &error);
            if (!error.empty()) lines.push_back("settings.json: /: " + error);
        }

        // One address after the other, in address order, so the report reads the same
        // every run; handles stay until the end, so shared assets are read once.
        std::vector<resources::AssetHandle> handles;
        std::map<std::string, std::shared_ptr<Asset>> loaded;
        for (auto& [address, entry] : pack.Addresses()) {
            handles.push_back(loader.Load(address));
            if (loader.Wait(handles.back())) {
                loaded[address] = handles.back().Result();
                // The conditional yields a reference to one of the two counters, so the increment
                // lands in the report. Addresses that fail to load are not counted.
                ++(entry.kind == resources::AddressKind::Template ? report.templates : report.dataAssets);
            } else {
                AddLines(handles.back().Error(), lines);
            }
        }
        // The context holds references to these locals, so what a check reports goes straight into
        // lines, after the loading problems.
        CheckContext context(pack, loaded, lines, &warningLines);
        for (auto& [name, check] : checks_) {
            // A check that throws a standard exception becomes one error line, and the checks
            // after it still run.
            try {
                check(context);
            } catch (const std::exception& e) {
                lines.push_back(contentRoot + ": the check '" + name + "' failed: " + e.what());
            }
        }
        // The map's shared pointers go first, then the handles, while the loader that issued them
        // is still alive.
        loaded.clear();
        for (auto& h : handles) loader.Release(h);
    }
    Log::SetEnabled(logWas);
    // Two addresses that fail over the same cause can add the same line twice; it is listed once,
    // and the problem count in the summary follows the shortened list.
    report.errors = WithoutRepeats(lines);
    report.warnings = WithoutRepeats(warningLines);
    return report;
}

int ContentCheckMain(int argc, char** argv, const std::vector<ContentChecker::Registration>& registrations) {
    ContentChecker checker;
    std::string root;
    bool quiet = false;
    bool examples = false;
    const std::string usage =
        "usage: content_check [--examples] [--require ADDRESS]... [--quiet] CONTENT_DIR";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--examples") {
            examples = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--require" && i + 1 < argc) {
            // The next argument is consumed here. A --require in last place has no value, falls
            // through to the final branch and ends as bad usage.
            checker.Require(argv[++i]);
        } else if (a == "--help" || a == "-h") {
            std::cout << usage << "\n";
            return 0;
        } else if (!a.starts_with("--") && root.empty()) {
            // Only one content folder is accepted; a second one reaches the usage error.
            root = a;
        } else {
            std::cerr << usage << "\n";
            return 2;
        }
    }
    if (root.empty()) {
        std::cerr << usage << "\n";
        return 2;
    }
    // Registrations run only once the arguments have proved usable, and before Run, which reads
    // the registries they fill.
    for (auto& registration : registrations) registration(checker);
    if (examples) {
        RegisterExampleKinds(checker.Components(), checker.DataAssets());
        AddExampleChecks(checker);
    }

    const CheckReport report = checker.Run(root);
    for (auto& line : report.errors) std::cout << line << "\n";
    // Quiet hides warnings, and hides the summary too unless there are errors; error lines are
    // printed either way.
    if (!quiet)
        for (auto& line : report.warnings) std::cout << "warning: " << line << "\n";
    if (!quiet || !report.Ok())
        std::cout << "content_check: " << root << ": " << report.templates << " templates, "
                  << report.dataAssets << " data assets, " << report.errors.size()
                  << (report.errors.size() == 1 ? " problem" : " problems") << ", " << report.warnings.size()
                  << (report.warnings.size() == 1 ? " warning" : " warnings") << "\n";
    // Warnings don't change the exit code.
    return report.Ok() ? 0 : 1;
}

}  // namespace engine::tools
