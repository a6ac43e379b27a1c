// Content the checker must refuse, each in a small fixture: a key given twice in one
// object, a number out of range for its field, a file reference leading out of the pack,
// an empty folder, a file instead of a folder, a tutorial step aimed at an object no
// template holds, and a broken gallery. Each refusal names the file and the JSON path.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "tests/support/temp_pack.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/example_kinds.h"
#include "tools/content_check/game_checks.h"
#include "tools/content_check/language_checks.h"
#include "tools/content_check/level_checks.h"
#include "tools/content_check/pack_checks.h"

using namespace engine::tools;
using nlohmann::json;
using test_support::TempPack;
namespace fs = std::filesystem;

namespace {

// The tests copy this folder into a temporary pack before changing anything, because the change
// functions overwrite files in place.
const std::string kContent = std::string(SLEUTH_SOURCE_ROOT) + "/content";

// Joins the errors into one indented block for failure messages, so a failed row shows what the
// checker did say.
std::string Report(const CheckReport& report) {
    std::string all;
    for (auto& e : report.errors) all += "  " + e + "\n";
    return all;
}

// Compares whole lines, so a message with one word more or less counts as missing.
// GameContentFaultsAreRefused matches only the start of a line instead.
bool Has(const CheckReport& report, const std::string& line) {
    return std::find(report.errors.begin(), report.errors.end(), line) != report.errors.end();
}

// Builds a new checker for each run with the example kinds alone, so a fixture of one or two files
// is enough and none of the game's content is needed.
ContentChecker ExampleChecker() {
    ContentChecker checker;
    RegisterExampleKinds(checker.Components(), checker.DataAssets());
    AddExampleChecks(checker);
    return checker;
}

// One small pack and the line it must produce. The files map a path inside the pack to its text,
// and the paths in the expected line are relative to the same root.
struct Case {
    const char* name;
    test_support::Files files;
    std::string expected;  // one line of the report, exactly
};

// The fixtures are raw text because a json value holds a key once, so a repeated key could not be
// built with it. Indices in the expected paths count from 0: /children/1/components/0/text is the
// second child, B, and its first component. The scale 1e308 still fits a double, whose largest
// value is about 1.8e308, so it parses as a number and it is the limit of 10000000 that refuses
// it.
TEST(ContentFaults, SmallFixturesAreRefusedNamingFileAndPath) {
    const Case cases[] = {
        {"a key twice in a data asset",
         {{"assets/S.json",
           R"({"type": "ExampleSuspect", "name": "a", "name": "b", "portrait": "art/p.svg"})"},
          {"art/p.svg", "<svg/>"}},
         "assets/S.json: /name: the key 'name' appears twice in this object (the second would silently "
         "replace the "
         "first)"},
        {"a key twice deep in a template",
         {{"templates/T.json",
           R"({"name": "T", "children": [{"name": "A"}, {"name": "B", "components": [{"type": "ExampleNote", "text": "x", "text": "y"}]}]})"}},
         "templates/T.json: /children/1/components/0/text: the key 'text' appears twice in this object (the "
         "second "
         "would silently replace the first)"},
        {"a scale far out of range",
         {{"templates/T.json", R"({"name": "T", "scale": [1e308, 1, 1]})"}},
         "templates/T.json: /scale/0: number out of range: content numbers go from -10000000 to 10000000"},
        {"a file reference climbing out of the pack",
         {{"assets/S.json", R"({"type": "ExampleSuspect", "name": "a", "portrait": "../../etc/passwd"})"}},
         "assets/S.json: /portrait: '../../etc/passwd' must be a path inside the content folder"},
        {"a copy of a template outside the pack",
         {{"templates/T.json", R"({"name": "T", "children": [{"instance": "../../T"}]})"}},
         "templates/T.json: /children/0/instance: no template at address '../../T'"},
    };
    // Each row gets its own pack, so no file of one fixture can affect another. EXPECT rather than
    // ASSERT lets the remaining rows run after a failure.
    for (const auto& c : cases) {
        TempPack pack(c.files);
        const CheckReport report = ExampleChecker().Run(pack.Root());
        EXPECT_TRUE(Has(report, c.expected))
            << c.name << ": expected\n  " << c.expected << "\nbut the report is\n"
            << Report(report);
    }
}

TEST(ContentFaults, AnEmptyFolderAndAFileAreNoContent) {
    TempPack empty;
    const CheckReport none = ExampleChecker().Run(empty.Root());
    // There is no file to blame here, so the line starts with the root folder itself instead of a
    // path inside the pack.
    EXPECT_TRUE(
        Has(none, empty.Root() + ": the folder holds no content: no .json file under templates/ or assets/"))
        << Report(none);

    // A plain template with just a name, so that the complaint is about being handed a file and
    // not about what the file holds.
    TempPack pack(test_support::Files{{"templates/T.json", R"({"name": "T"})"}});
    const std::string file = pack.Root() + "/templates/T.json";
    const CheckReport report = ExampleChecker().Run(file);
    // Exactly one error means the checker adds no further complaints after refusing the path.
    // ASSERT stops the test here when the list is empty, before errors[0] is read.
    ASSERT_EQ(report.errors.size(), 1u) << Report(report);
    EXPECT_EQ(report.errors[0],
              file +
                  ": this is a file; content_check needs the content folder (the one holding "
                  "templates/ and assets/)");
}

TEST(ContentFaults, TheGameRefusesAKeyTwiceToo) {
    // The reader the game loads content with is the one that refuses: a level's data
    // with a key twice does not load.
    TempPack pack;
    // Without overwrite_existing the copy throws if a target file is already there, so the pack
    // has to start out empty.
    fs::copy(kContent, pack.Root(), fs::copy_options::recursive);
    const std::string file = pack.Root() + "/assets/levels/Level_KestE_01.json";
    std::ifstream in(file);
    // The file is edited as text, since parsing it with nlohmann::json and dumping it again would
    // keep just one of two equal keys.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t brace = text.find('{');
    // Puts the extra member directly after the opening brace: {"a": 1} becomes {"PulzzCount": 9,
    // "a": 1}. The trailing comma needs at least one member to follow. If no brace were found,
    // npos + 1 would wrap to 0 and the text would land in front of everything.
    text.insert(brace + 1, "\"PulzzCount\": 9, ");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the checker reads it.
    std::ofstream(file) << text;
    ContentChecker checker;
    RegisterLanguageChecks(checker);
    app::RegisterGameChecks(checker);
    const CheckReport report = checker.Run(pack.Root());
    EXPECT_TRUE(Has(report,
                    "assets/levels/Level_KestE_01.json: /PulzzCount: the key 'PulzzCount' appears twice in "
                    "this object (the second would silently replace the first)"))
        << Report(report);
}

// The game's kinds over a copy of the real pack, with one change.
CheckReport CheckGameCopy(const std::function<void(const std::string& root)>& change) {
    // The change receives the root of the copy and must finish writing before Run starts. The pack
    // is a local, so it stays in place until the report has been made.
    TempPack pack;
    fs::copy(kContent, pack.Root(), fs::copy_options::recursive);
    change(pack.Root());
    ContentChecker checker;
    RegisterLanguageChecks(checker);
    app::RegisterGameChecks(checker);
    app::RegisterPackChecks(checker);
    return checker.Run(pack.Root());
}

// Throws when the file is missing or malformed, so a wrong path in a row fails the test instead of
// editing nothing. Of two equal keys it keeps one, so rows that need a repeated key edit the text
// instead.
json Read(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Each row breaks one thing in its own copy of the real pack. Expected holds only the start of the
// line, so a row can stop before a part that depends on the pack, such as an index or the rest of
// a message.
TEST(ContentFaults, GameContentFaultsAreRefused) {
    const std::string tutorial = "templates/tutorial/Tutorial.json";
    struct GameCase {
        const char* name;
        std::function<void(const std::string&)> change;
        std::string expected;  // the start of a line of the report
    } cases[] = {
        {"a tutorial step aimed at an object no template holds",
         [&](const std::string& root) {
             // Step 5 has to exist already: the non-const operator[] would fill a shorter array
             // with nulls up to that index instead of failing. The same 5 appears in the expected
             // path.
             json t = Read(root + "/" + tutorial);
             for (auto& c : t["components"])
                 if (c["type"] == "TutorialManager")
                     c["tutorialData"][5]["posGoName"] = "ButtonRoot/NoSuchButton";
             std::ofstream(root + "/" + tutorial) << t.dump(1);
         },
         tutorial + ": /components/0/tutorialData/5/posGoName: the tutorial step "
                    "'tutorial_tip' names the "
                    "object 'ButtonRoot/NoSuchButton', which no template holds"},
        {"a map picture outside the pack",
         [](const std::string& root) {
             // Only the first child is searched, and the expected path /children/0/components/0
             // holds as long as the SpriteRenderer is that child's first component.
             const std::string map = root + "/templates/levels/LevelMap_KestE_01.json";
             json m = Read(map);
             for (auto& c : m["children"][0]["components"])
                 if (c["type"] == "SpriteRenderer") c["sprite"]["file"] = "../../etc/passwd";
             std::ofstream(map) << m.dump(1);
         },
         "templates/levels/LevelMap_KestE_01.json: /children/0/components/0/sprite/file: '../../etc/passwd' "
         "must be a "
         "path inside the content folder"},
        {"a gallery with a key twice",
         [](const std::string& root) {
             const std::string file = root + "/gallery/gallery.json";
             std::ifstream in(file);
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             in.close();
             // Inserted as text for the same reason as in TheGameRefusesAKeyTwiceToo: a json
             // object cannot carry the name twice.
             text.insert(text.find('{') + 1, "\"name\": \"Twice\", ");
             std::ofstream(file) << text;
         },
         "gallery/gallery.json: /name: the key 'name' appears twice in this object"},
        {"a gallery component of an unknown kind",
         [](const std::string& root) {
             const std::string file = root + "/gallery/gallery.json";
             json g = Read(file);
             // The double braces make an object with one member, {"type": "NoSuchKind"}. It goes
             // to the end of the array, so its index depends on how many components the gallery
             // has, and the expected text stops right before that number.
             g["components"].push_back({{"type", "NoSuchKind"}});
             std::ofstream(file) << g.dump(1);
         },
         "gallery/gallery.json: /components/"},
    };
    for (const auto& c : cases) {
        const CheckReport report = CheckGameCopy(c.change);
        // rfind with position 0 can match only at the very start of the line, which makes it a
        // prefix test.
        const bool found = std::any_of(report.errors.begin(), report.errors.end(),
                                       [&](const std::string& e) { return e.rfind(c.expected, 0) == 0; });
        EXPECT_TRUE(found) << c.name << ": expected a line starting\n  " << c.expected
                           << "\nbut the report is\n"
                           << Report(report);
    }
}

// The control for the rows above: the same copy and the same checks with no change give no error,
// so what those rows report comes from their edits.
TEST(ContentFaults, TheRealPackPassesTheseChecks) {
    const CheckReport report = CheckGameCopy([](const std::string&) {});
    EXPECT_TRUE(report.Ok()) << Report(report);
}

TEST(ContentFaults, TheProgramSaysItNeedsAFolder) {
    TempPack pack(test_support::Files{{"templates/T.json", R"({"name": "T"})"}});
    const std::string file = pack.Root() + "/templates/T.json";
    // The command goes through the shell. The single quotes keep the path one word, and 2>&1 is
    // needed because popen hands back standard output alone.
    FILE* out = popen((std::string(CONTENT_CHECK_BINARY) + " '" + file + "' 2>&1").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    // fread does not end the buffer with a zero, so the text is appended by the count it returns.
    // A count of 0 ends the loop.
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
    // The output is read to its end first, since closing the pipe early could stop the program
    // with SIGPIPE. pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    EXPECT_NE(text.find("this is a file; content_check needs the content folder"), std::string::npos) << text;
}

}  // namespace
