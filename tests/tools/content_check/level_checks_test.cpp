// The level checks over a copy of the real pack: the pack passes, then each row breaks
// one thing and the checker must print the line that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "tests/support/temp_pack.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_checks.h"
#include "tools/content_check/language_checks.h"
#include "tools/content_check/level_checks.h"

using engine::tools::ContentChecker;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The pack in the source tree is only read; edits go to copies.
const std::string kContent = std::string(SLEUTH_SOURCE_ROOT) + "/content";
// Relative to a pack's root, so the same text serves to open the file in the source or in a copy
// and to begin the expected report lines.
const char* kMap = "templates/levels/LevelMap_KestE_01.json";
const char* kLevel = "assets/levels/Level_KestE_01.json";

// A missing or malformed file makes parse throw, which fails the test that asked for it.
json Read(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}
void Write(const std::string& file, const json& j) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // checker opens it.
    std::ofstream(file) << j.dump(1);
}

// The index of a child of the map's root by name.
size_t ChildIndex(const json& map, const std::string& name) {
    const auto& children = map["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == name) return i;
    // The child count stands for "not found": it is one past the last valid index, so a path built
    // from it matches no existing child.
    return children.size();
}
// Returns a reference into the caller's document, so assigning through it changes what is later
// written back. It takes the first component of the type.
json& Component(json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    // Throwing makes a row fail loudly when the real pack no longer has the component it means to
    // break.
    throw std::runtime_error("no " + type);
}

// Copies the real pack into an empty temporary folder, lets the caller change files there, and
// only then runs the checker with the language, game and level checks. The errors are returned by
// value, since the folder is deleted on the way out.
std::vector<std::string> CheckCopy(const std::function<void(const std::string& root)>& change) {
    test_support::TempPack pack;
    fs::copy(kContent, pack.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    change(pack.Root());
    ContentChecker checker;
    engine::tools::RegisterLanguageChecks(checker);
    app::RegisterGameChecks(checker);
    app::RegisterLevelChecks(checker);
    checker.Require("GameManager");
    return checker.Run(pack.Root()).errors;
}

// Changes one field of one child of KestE 1's map.
std::function<void(const std::string&)> OnChild(const std::string& child,
                                                const std::function<void(json& object)>& edit) {
    // Both arguments are captured by value because the function runs later, inside CheckCopy, when
    // the caller's temporaries are gone.
    return [child, edit](const std::string& root) {
        json map = Read(root + "/" + kMap);
        edit(map["children"][ChildIndex(map, child)]);
        Write(root + "/" + kMap, map);
    };
}

// The index comes from the unedited map, which holds because OnChild edits a child in place and
// keeps the order. A child at index 2 gives "templates/levels/LevelMap_KestE_01.json:
// /children/2". The rows add ": " at once, so that /children/2 cannot match /children/20.
std::string ChildPath(const std::string& child) {
    const json map = Read(kContent + "/" + kMap);
    return std::string(kMap) + ": /children/" + std::to_string(ChildIndex(map, child));
}

// With no change the report must be empty, which shows that the errors in the rows below come from
// their edits.
TEST(LevelChecks, TheRealPackPasses) {
    for (auto& e : CheckCopy([](const std::string&) {})) ADD_FAILURE() << e;
}

TEST(LevelChecks, EachBrokenLevelReportsItsProblem) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        std::string expected;  // the start of the line the checker prints
        bool inside = false;   // ... or a part of it (where the line names a place found at run time)
    };
    // The reported place is often not the edited one: removing a portrait from the UI template is
    // reported at the talk in the level that needs it. Numbers such as 0% or the 4 in
    // /MlsIdList_Question/4 depend on the real pack, so a change to that content can require new
    // expected texts here.
    const Case cases[] = {
        {"a speaker without a talk portrait",
         [](const std::string& root) {
             const std::string file = root + "/templates/level_ui/LevelUI.json";
             json ui = Read(file);
             auto& list = Component(ui, "LevelUiRootScript")["talkPortraits"];
             list.erase(std::remove_if(list.begin(), list.end(),
                                       [](const json& p) { return p["character"] == 4000003; }),
                        list.end());
             Write(file, ui);
         },
         std::string(kLevel) + ": /gameStartTalks/0/character: speaker 4000003 has no talk portrait in "
                               "templates/level_ui/LevelUI.json (talkPortraits)"},
        {"a collider beside its picture",
         OnChild("crowbar",
                 [](json& o) {
                     Component(o, "BoxCollider2D")["offset"] = {2.5, 2.5};
                 }),
         ChildPath("crowbar") +
             ": the clue point's collider lies over visible art for 0% of its area (at least 6%)"},
        {"a collider larger than its picture",
         OnChild("crowbar",
                 [](json& o) {
                     // The expected text stops at "0.2", leaving the further digits of the
                     // measured distance open.
                     Component(o, "BoxCollider2D")["size"] = {1.6, 0.21};
                 }),
         ChildPath("crowbar") + ": the clue point's collider reaches 0.2"},
        {"a piece's collider beside its picture",
         OnChild("piece_1",
                 [](json& o) {
                     Component(o, "CircleCollider2D")["offset"] = {1.0, 0.0};
                 }),
         ChildPath("piece_1") + ": the puzzle piece's collider lies over visible art"},
        {"a tag the prop does not stand for",
         OnChild("crowbar", [](json& o) { Component(o, "LevelStep")["objectTag"] = "食物"; }),
         ChildPath("crowbar") + ": the prop 'art/props/crowbar.svg' does not stand for the clue tag '食物'"},
        {"a tag point without a tag",
         OnChild("footprints_a", [](json& o) { Component(o, "LevelStep")["objectTag"] = "UNKNOWN"; }),
         ChildPath("footprints_a") + ": a tag point needs a clue tag"},
        {"a tag without a name",
         [](const std::string& root) {
             const std::string file = root + "/assets/texts/ObjectTagCollection.json";
             json tags = Read(file);
             auto& list = tags["dataList"];
             // The crowbar's tag gets its name through the entry with id 20, so the error appears
             // at the crowbar although the map is untouched.
             list.erase(std::remove_if(list.begin(), list.end(), [](const json& d) { return d["id"] == 20; }),
                        list.end());
             Write(file, tags);
         },
         ChildPath("crowbar") + ": the clue tag '工具' has no name (ObjectTagCollection, MLSCollection)"},
        {"a question that is in no table of the chapter's hub",
         [](const std::string& root) {
             json level = Read(root + "/" + kLevel);
             level["MlsIdList_Question"][0] = 2011999;
             Write(root + "/" + kLevel, level);
         },
         std::string(kLevel) + ": /MlsIdList_Question/0: the text id 2011999 is in no table of hub KestE"},
        {"a stage without clue points",
         [](const std::string& root) {
             json level = Read(root + "/" + kLevel);
             // Repeats a text id that is already valid, so the new entry fails for its lack of
             // clue points and not for an unknown text. Its index 4 means the list held four
             // questions before.
             level["MlsIdList_Question"].push_back(level["MlsIdList_Question"][0]);
             Write(root + "/" + kLevel, level);
         },
         std::string(kLevel) + ": /MlsIdList_Question/4: the stage has no clue point"},
        {"a piece key used by two levels",
         [](const std::string& root) {
             // Gives the second level's pieces a key from the first. The line starts with
             // whichever place the checker reports, so this row sets inside and matches only a
             // part of it.
             const std::string file = root + "/templates/levels/LevelMap_KestE_02.json";
             json map = Read(file);
             for (auto& child : map["children"])
                 for (auto& c : child["components"])
                     if (c["type"] == "PuzzleController") c["key"] = "KestE_01_Pulzz_1";
             Write(file, map);
         },
         "the piece key 'KestE_01_Pulzz_1' is also used at ", true},
        {"a level the catalogue does not list",
         [](const std::string& root) {
             const std::string file = root + "/assets/levels/LevelSceneManager.json";
             json catalogue = Read(file);
             // Drops the last entry of the list, which must be Level_KestU_08 for the expected
             // line to fit; a level added after it would change the row.
             catalogue["infoList_KU"].erase(catalogue["infoList_KU"].size() - 1);
             Write(file, catalogue);
         },
         "assets/levels/Level_KestU_08.json: /: the catalogue lists this level 0 times"},
    };
    for (const auto& c : cases) {
        const auto errors = CheckCopy(c.change);
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // rfind from position 0 can match only at the very start, so this is a starts-with
            // test.
            return c.inside ? e.find(c.expected) != std::string::npos : e.rfind(c.expected, 0) == 0;
        });
        // The whole report goes into the failure message, since one change may cause several
        // errors and a near miss is then easy to spot.
        std::string all;
        for (auto& e : errors) all += "  " + e + "\n";
        EXPECT_TRUE(found) << c.name << ": expected a line starting\n  " << c.expected
                           << "\nbut the report is\n"
                           << all;
    }
}

}  // namespace
