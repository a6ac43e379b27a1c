// The checks of the start view and of the texts in their boxes, over a copy of the real
// pack with one thing broken in each row: the checker must print the line naming it.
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
#include "tools/content_check/text_fit_checks.h"
#include "tools/content_check/view_checks.h"

using engine::tools::ContentChecker;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_ROOT) + "/content";
const char* kMap = "templates/levels/LevelMap_KestE_01.json";
const char* kQuestions = "assets/texts/tables/KestE_Question.json";
const char* kTips = "assets/texts/tables/KestE_Tip.json";

json Read(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}
void Write(const std::string& file, const json& j) {
    std::ofstream(file) << j.dump(1);
}

// Returns a reference to the first direct child of that name, so the rows can edit it in place.
// Deeper objects are not searched. Throwing on an unknown name makes a renamed object in the pack
// show up as a clear failure.
json& Child(json& map, const std::string& name) {
    for (auto& c : map["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + name);
}
// Works like Child, but finds a component by its type. The reference stays valid only while the
// components array is neither grown nor shrunk.
json& Component(json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

// Turns an edit of the parsed map into a change of the pack folder: read, edit, write back. The
// edit is captured by value because the returned function is called after the argument is gone.
std::function<void(const std::string&)> OnMap(const std::function<void(json& map)>& edit) {
    return [edit](const std::string& root) {
        json map = Read(root + "/" + kMap);
        edit(map);
        Write(root + "/" + kMap, map);
    };
}

// Gives the text of `key` in a table of the pack.
std::function<void(const std::string&)> Retext(const std::string& table, std::int64_t key,
                                               const std::string& text) {
    // Copies table, key and text into the closure, which runs later. A key that the table does not
    // hold changes nothing, and the row then fails because its line is missing. The fault is
    // reported at the level that uses the text, not at the table: key 2011001 shows up as
    // /MlsIdList_Question/1.
    return [=](const std::string& root) {
        json t = Read(root + "/" + table);
        for (auto& p : t["languagePairs"])
            if (p["Key"] == key) p["Value"]["ChineseTraditional"] = text;
        Write(root + "/" + table, t);
    };
}

// Both the view checks and the text fit checks are registered, so the two tests below share this
// one path.
std::vector<std::string> CheckCopy(const std::function<void(const std::string& root)>& change) {
    test_support::TempPack pack;
    fs::copy(kContent, pack.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    change(pack.Root());
    ContentChecker checker;
    engine::tools::RegisterLanguageChecks(checker);
    app::RegisterGameChecks(checker);
    app::RegisterViewChecks(checker);
    app::RegisterTextFitChecks(checker);
    return checker.Run(pack.Root()).errors;
}

struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    // All parts must occur in the same line, though their order is not checked. Splitting the line
    // leaves out what lies between, such as a measured size or the quoted text.
    std::vector<std::string> expected;  // parts of one line of the report
};

// Looks for one line that holds every part. Parts spread over several lines do not count, so two
// unrelated errors cannot pass for the expected one.
void ExpectReported(const Case& c) {
    const auto errors = CheckCopy(c.change);
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return std::all_of(c.expected.begin(), c.expected.end(),
                           [&](const std::string& part) { return e.find(part) != std::string::npos; });
    });
    std::string all;
    for (auto& e : errors) all += "  " + e + "\n";
    std::string parts;
    for (auto& p : c.expected) parts += "  " + p + "\n";
    EXPECT_TRUE(found) << c.name << ": expected a line with\n" << parts << "but the report is\n" << all;
}

TEST(ViewChecks, EachBrokenLevelViewIsReported) {
    const Case cases[] = {
        {"a clue point under the tray of clue cells",
         OnMap([](json& m) {
             // Only the position changes, so the point keeps its size and picture and the tray is
             // what hides it.
             Child(m, "hammer")["position"] = {0.18, -4.9, 0};
         }),
         {kMap,
          "the clue point 'hammer' lies under the tray of clue cells at the start view on a 9:16 screen"}},
        {"a puzzle piece under the progress points on a 3:4 screen",
         OnMap([](json& m) {
             Child(m, "piece_1")["position"] = {0.0, 4.8, 0};
         }),
         {kMap, "the puzzle piece 'piece_1' lies under the progress points", "3:4 screen"}},
        {"a clue point too small for a finger",
         OnMap([](json& m) {
             // The point stays where it was and only shrinks, which separates this row from the
             // ones about covered points.
             Child(m, "key")["scale"] = {0.15, 0.15, 1};
         }),
         {kMap, "the clue point 'key' is", "too small for a finger"}},
        {"a clue point covered by a prop drawn above it",
         OnMap([](json& m) {
             // Both edits are needed: the box has to stand on the croissant's place, and its
             // sorting order of 90 has to put it in front. The position is copied, so the
             // croissant itself does not move.
             json& box = Child(m, "box");
             box["position"] = Child(m, "croissant")["position"];
             Component(box, "SpriteRenderer")["sortingOrder"] = 90;
         }),
         {kMap, "the clue point 'croissant' is", "covered by art drawn above it ('box'"}},
        {"an image point without a picture of its own",
         OnMap([](json& m) {
             auto& components = Child(m, "keycard")["components"];
             // remove_if only moves the kept components to the front, and erase then cuts off the
             // rest. The image point keeps its other components, so it is still an image point,
             // only without a picture.
             components.erase(std::remove_if(components.begin(), components.end(),
                                             [](const json& c) { return c["type"] == "SpriteRenderer"; }),
                              components.end());
         }),
         {kMap, "the image point 'keycard' has no picture of its own"}},
        {"a tag stage whose question does not name its tag",
         Retext(kQuestions, 2011001, "闖入者留下了一些東西，找出三處"),
         {"assets/levels/Level_KestE_01.json: /MlsIdList_Question/1: the question",
          "does not name the clue tag 「痕跡」"}},
    };
    for (const auto& c : cases) ExpectReported(c);
}

// The first text is too long as a whole. The second is short, but its line break leaves 吧 alone on
// the last line, so it is the line's length that is refused. Both expected lines are split around
// the quoted text.
TEST(TextFitChecks, EachTextThatDoesNotFitItsBoxIsReported) {
    const Case cases[] = {
        {"a question far too long for the question bar",
         Retext(
             kQuestions, 2011000,
             "找出闖入者留下的兩樣工具，它們可能藏在櫃台後面、桌子底下、盆栽旁邊或者紙箱裡面，仔細找找看吧"),
         {"assets/levels/Level_KestE_01.json: /MlsIdList_Question/0: 「",
          "」 does not fit the question bar on a"}},
        {"a tip that leaves one character alone on its last line",
         Retext(kTips, 2014000, "看看櫃台旁邊\n吧"),
         {"assets/levels/Level_KestE_01.json: /gameTips/0/TipId/0: 「",
          "leaves a single character on a line in the tip text"}},
    };
    for (const auto& c : cases) ExpectReported(c);
}

}  // namespace
