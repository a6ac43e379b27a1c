/*
 * Runs the content checker over small packs with planted faults and compares the lines of its
 * report with the expected text. Each pack is written to a temporary folder, and a checker loaded
 * with the example kinds returns the errors and the counts of what it read. The worked example on
 * disk must pass with no error at all. The last test starts the built program through a shell
 * instead, so the exit status and the printed lines are covered too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/temp_pack.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/example_kinds.h"

using namespace engine::tools;
using test_support::TempPack;

namespace {

// Names art/p.svg as its portrait, so a pack that uses this text must also supply that file or it
// gains a missing-image error.
const char* const kSuspect = R"({"type": "ExampleSuspect", "name": "管家", "portrait": "art/p.svg"})";
const char* const kCard = R"({"name": "Card", "components": [{"type": "ExampleNote", "text": "?"}]})";

// Registers the kinds in the checker's own registries and then the checks on them. Callers take a
// new checker for each pack, so no state passes from one run to the next.
ContentChecker ExampleChecker() {
    ContentChecker checker;
    RegisterExampleKinds(checker.Components(), checker.DataAssets());
    AddExampleChecks(checker);
    return checker;
}

// "<file>.json: /<json path>: <message>"
bool NamesFileAndPath(const std::string& line) {
    // For "assets/S.json: /nmae: unknown field" the mark is found at 8, and no space may come
    // before it. Adding 7 skips ".json: " and lands on the slash at 15, so the next ": " is the
    // one that ends the JSON path, at 20. Some message text must follow it.
    const size_t file = line.find(".json: /");
    if (file == std::string::npos || line.find(' ') < file) return false;
    const size_t message = line.find(": ", file + 7);
    return message != std::string::npos && message + 2 < line.size();
}

struct BrokenCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* expected;  // one line of the report, exactly
};

TEST(ContentCheck, EachBrokenFixtureReportsItsExactProblem) {
    // An address is the file's name without folder and extension, which is why assets/S.json and
    // templates/S.json clash over 'S'. Places in a JSON path count from 0: /suspects/1 is
    // 'Nobody', the second entry. Rows about one fault supply the other files they refer to, such
    // as art/p.svg, so that those references resolve.
    const BrokenCase cases[] = {
        {"unknown component",
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "ExampleNot"}]})"}},
         "templates/T.json: /components/0/type: unknown component 'ExampleNot'"},
        {"unknown component field",
         {{"templates/T.json",
           R"({"name": "T", "components": [{"type": "ExampleNote", "text": "a", "txt": "b"}]})"}},
         "templates/T.json: /components/0/txt: unknown field"},
        {"unknown data asset field",
         {{"assets/S.json",
           R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/p.svg", "nmae": "b"})"},
          {"art/p.svg", "<svg/>"}},
         "assets/S.json: /nmae: unknown field"},
        {"mistyped field",
         {{"assets/S.json",
           R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/p.svg", "suspicion": "high"})"},
          {"art/p.svg", "<svg/>"}},
         "assets/S.json: /suspicion: expected a whole number, found string"},
        {"unknown data asset type",
         {{"assets/S.json", R"({"type": "ExampleSuspekt"})"}},
         "assets/S.json: /type: unknown data asset type 'ExampleSuspekt'"},
        {"reference to a missing address",
         {{"assets/C.json",
           R"({"type": "ExampleCase", "title": "t", "suspects": ["S", "Nobody"], "board": "T"})"},
          {"assets/S.json", kSuspect},
          {"art/p.svg", "<svg/>"},
          {"templates/T.json", kCard}},
         "assets/C.json: /suspects/1: no template or data asset at address 'Nobody'"},
        {"reference to the wrong kind",
         {{"assets/C.json", R"({"type": "ExampleCase", "title": "t", "suspects": ["T"], "board": "T"})"},
          {"templates/T.json", kCard}},
         "assets/C.json: /suspects/0: 'T' is a template, expected ExampleSuspect"},
        {"copy of a missing template",
         {{"templates/T.json", R"({"name": "T", "children": [{"instance": "Nope"}]})"}},
         "templates/T.json: /children/0/instance: no template at address 'Nope'"},
        {"link to a missing object",
         {{"templates/T.json",
           R"({"name": "T", "components": [{"type": "ExampleNote", "text": "a", "pinnedTo": "Cards/Nobody"}],
                                   "children": [{"name": "Cards"}]})"}},
         "templates/T.json: /components/0/pinnedTo: no object at 'Cards/Nobody' in this template"},
        {"cycle between data assets",
         {{"assets/A.json",
           R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/p.svg", "accomplice": "B"})"},
          {"assets/B.json",
           R"({"type": "ExampleSuspect", "name": "b", "portrait": "art/p.svg", "accomplice": "A"})"},
          {"art/p.svg", "<svg/>"}},
         "assets/B.json: /accomplice: the references go round in a circle: B -> A -> B"},
        {"duplicate key",
         {{"assets/S.json", kSuspect}, {"templates/S.json", kCard}, {"art/p.svg", "<svg/>"}},
         "templates/S.json: /: the address 'S' is also used by assets/S.json"},
        {"missing image",
         {{"assets/S.json", R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/none.svg"})"}},
         "assets/S.json: /portrait: no such content file 'art/none.svg'"},
        {"path out of the pack",
         {{"assets/S.json", R"({"type": "ExampleSuspect", "name": "a", "portrait": "../p.svg"})"}},
         "assets/S.json: /portrait: '../p.svg' must be a path inside the content folder"},
        {"registered check",
         {{"assets/S.json",
           R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/p.svg", "suspicion": 11})"},
          {"art/p.svg", "<svg/>"}},
         "assets/S.json: /suspicion: goes from 0 to 10"},
        {"broken settings", {{"settings.json", R"({"product_name": )"}}, "settings.json: /: "},
    };
    for (const auto& c : cases) {
        TempPack pack(c.files);
        ContentChecker checker = ExampleChecker();
        const CheckReport report = checker.Run(pack.Root());
        std::string all;
        for (auto& e : report.errors) all += "  " + e + "\n";
        EXPECT_FALSE(report.Ok()) << c.name;
        // Other errors may stand beside the expected one; it only has to be among them as a whole
        // line.
        const bool exact =
            std::find(report.errors.begin(), report.errors.end(), c.expected) != report.errors.end();
        // An expected text that ends in ": " leaves the message open and is looked for anywhere in
        // the joined report. The broken settings row uses this, as it fixes the file and path but
        // not the wording that follows.
        const bool prefix =
            std::string_view(c.expected).ends_with(": ") && all.find(c.expected) != std::string::npos;
        EXPECT_TRUE(exact || prefix) << c.name << ": expected\n  " << c.expected << "\nbut the report is\n"
                                     << all;
        // The form is checked on all reported lines, including ones the row did not ask for.
        for (auto& e : report.errors) EXPECT_TRUE(NamesFileAndPath(e)) << c.name << ": " << e;
    }
}

// The portrait path itself stays inside the pack, unlike "../p.svg" in the table above, and the
// file it leads to exists. The error can therefore come only from following the link to its real
// place.
TEST(ContentCheck, ALinkLeadingOutOfThePackIsRefused) {
    TempPack outside(test_support::Files{{"secret.svg", "<svg/>"}});
    TempPack pack(test_support::Files{
        {"assets/S.json", R"({"type": "ExampleSuspect", "name": "a", "portrait": "art/p.svg"})"}});
    // The pack so far holds only the assets folder, and a link cannot be created in a folder that
    // does not exist.
    std::filesystem::create_directories(std::filesystem::path(pack.Root()) / "art");
    std::filesystem::create_symlink(std::filesystem::path(outside.Root()) / "secret.svg",
                                    std::filesystem::path(pack.Root()) / "art/p.svg");
    const CheckReport report = ExampleChecker().Run(pack.Root());
    // ASSERT ends the test here when the count is wrong, so the index below never reads from an
    // empty list.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0], "assets/S.json: /portrait: 'art/p.svg' leads outside the content folder");
}

// Of the two required addresses only the absent one is reported. The line starts with the pack's
// folder, as no single file is at fault, so it does not have the file-and-path form of the other
// errors.
TEST(ContentCheck, RequiredAddressesMustExist) {
    TempPack pack(test_support::Files{{"templates/T.json", kCard}});
    ContentChecker checker = ExampleChecker();
    checker.Require("GameManager");
    checker.Require("T");
    const CheckReport report = checker.Run(pack.Root());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0], pack.Root() + ": the pack has no address 'GameManager'");
}

TEST(ContentCheck, TheWorkedExamplePasses) {
    const std::string root = std::string(SLEUTH_SOURCE_ROOT) + "/content/examples";
    const CheckReport report = ExampleChecker().Run(root);
    for (auto& e : report.errors) ADD_FAILURE() << e;
    // The counts show that the files were really read: an empty or misplaced folder could
    // otherwise pass without errors. They change with the example folder, and the program test
    // below repeats them in its last row.
    EXPECT_EQ(report.templates, 2u);
    EXPECT_EQ(report.dataAssets, 3u);
}

// The program itself: its exit status and what it prints.
TEST(ContentCheck, TheProgramExitsNonZeroAndPrintsEveryProblem) {
    // The faults sit in two files, so the run must go on after the first one to print both.
    TempPack pack({{"templates/T.json", R"({"name": "T", "components": [{"type": "ExampleNot"}]})"},
                   {"templates/U.json", R"({"name": "U", "children": [{"instance": "Gone"}]})"}});
    // The rows cover the three exit statuses: 1 for problems found, 2 for a call without
    // arguments, 0 for a pack that passes. In the first row both templates are faulty and the
    // summary counts 0 templates, so a broken one is not included in the total.
    struct Run {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines;
    } runs[] = {
        {{"--examples", pack.Root()},
         1,
         {"templates/T.json: /components/0/type: unknown component 'ExampleNot'",
          "templates/U.json: /children/0/instance: no template at address 'Gone'",
          "content_check: " + pack.Root() + ": 0 templates, 0 data assets, 2 problems"}},
        {{}, 2, {"usage: content_check"}},
        {{"--examples", std::string(SLEUTH_SOURCE_ROOT) + "/content/examples"},
         0,
         {"2 templates, 3 data assets, 0 problems"}},
    };
    for (auto& r : runs) {
        std::string command = CONTENT_CHECK_BINARY;
        // The quotes keep a path with spaces together as one argument when the shell splits the
        // command.
        for (auto& a : r.args) command += " '" + a + "'";
        // popen with "r" gives only standard output; 2>&1 joins standard error to it, so a line is
        // found whichever stream it was printed to.
        FILE* out = popen((command + " 2>&1").c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string text;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
        // Called after the output is read to its end, since closing the pipe early could stop the
        // program in mid-print. pclose waits for the exit and returns a wait status, from which
        // WEXITSTATUS takes the program's own number.
        const int status = pclose(out);
        EXPECT_EQ(WEXITSTATUS(status), r.status) << command << "\n" << text;
        for (auto& line : r.lines) EXPECT_NE(text.find(line), std::string::npos) << command << "\n" << text;
    }
}

}  // namespace
