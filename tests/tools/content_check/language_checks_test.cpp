// The checks of the language content: each broken fixture reports its exact problem.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text.h"
#include "game/localization/text_id_ledger.h"
#include "tests/support/temp_pack.h"
#include "tools/content_check/game_checks.h"
#include "tools/content_check/language_checks.h"

using namespace engine::tools;
using game::GameEnum;
using test_support::Files;
using test_support::TempPack;

namespace {

// Kinds that stand for the modules that will refer to texts: a data asset with a list
// of interface labels and a string-collection id, and a label component.
class ProbeLabels : public engine::Asset {
  public:
    // Ids looked up in the tables of the UI hub. The field must be present, but an empty list is
    // accepted.
    std::vector<std::int64_t> labels;
    // Looked up in the string collection, not in a hub. Content may leave it out, and then no id
    // is checked.
    std::int64_t caption = 0;
};

class ProbeLabel : public engine::Component {
  public:
    // Chooses the hub in which stringId is looked up, so the two fields only have meaning
    // together.
    GameEnum::LanguageHubType hubType = GameEnum::LanguageHubType::UI;
    std::int64_t stringId = 0;
};

// Registers the probe kinds with readers that declare which fields hold text ids and where each id
// must exist. Text is registered too, because the rows about text providers need a component for
// them to fill.
void RegisterProbes(ContentChecker& checker) {
    checker.Components().Register<engine::ui::Text>("Text");
    checker.DataAssets().Register<ProbeLabels>("ProbeLabels", [](ProbeLabels& p,
                                                                 engine::resources::FieldReader& r) {
        // The two stores differ on purpose: 509 as a label is reported as missing from hub UI,
        // while 100002 as a caption is reported as missing from the collection 'Strings'.
        game::RequiredTextIds(r, "labels", p.labels, game::TextStore::InHub(GameEnum::LanguageHubType::UI));
        game::OptionalTextId(r, "caption", p.caption, game::TextStore::Collection());
    });
    checker.Components().Register<ProbeLabel>(
        "ProbeLabel", [](ProbeLabel& l, engine::resources::FieldReader& r) {
            // Must be read before stringId, because the next line uses the value just read to pick
            // the hub. In the other order the lookup would go to the default, UI, and a label with
            // hubType TalkName and id 42 would be reported against the wrong hub.
            r.Required("hubType", l.hubType);
            game::RequiredTextId(r, "stringId", l.stringId, game::TextStore::InHub(l.hubType));
        });
}

// One string in its three languages. Only the traditional text varies, as that is the one the rows
// break. The text goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string Mls(const std::string& text) {
    return R"({"Chinese": "简", "English": "en", "ChineseTraditional": ")" + text + R"("})";
}

// The pairs are the inside of the array, without brackets and joined by commas. The name is
// written as given, which lets a row give a table a name that differs from its file.
std::string Table(const std::string& name, const std::string& pairs, const std::string& type = "Default") {
    return R"({"type": "NewLanguageTable", "name": ")" + name + R"(", "tableType": ")" + type +
           R"(", "languagePairs": [)" + pairs + "]}";
}

// One entry of a table: Pair(7, "x") gives a Key of 7 and a Value whose traditional text is x.
std::string Pair(std::int64_t key, const std::string& text) {
    return R"({"Key": )" + std::to_string(key) + R"(, "Value": )" + Mls(text) + "}";
}

// A whole, correct language pack: one hub of every type with one table each, and a
// string collection.
Files GoodPack() {
    Files f;
    std::string hubs;
    // Hub types, each with the one text id its table holds. Rows and probes rely on these numbers:
    // 501001 exists only in UI, 2010000 only in KestE and 4000001 only in TalkName.
    const std::pair<const char*, std::int64_t> types[] = {{"KestT", 3010000},       {"KestU", 1010000},
                                                          {"KestE", 2010000},       {"TalkName", 4000001},
                                                          {"TutorialText", 600001}, {"UI", 501001}};
    for (auto [type, id] : types) {
        // For UI this gives the table TUI and the hub HubUI. The names double as file names,
        // because a table's name must equal its address.
        const std::string t = std::string("T") + type, h = std::string("Hub") + type;
        f["assets/" + t + ".json"] = Table(t, Pair(id, "案件"));
        f["assets/" + h + ".json"] = R"({"type": "NewLanguageTableHub", "hubType": ")" + std::string(type) +
                                     R"(", "languageTables": [")" + t + R"("]})";
        // Collects the quoted hub names for the manager, with a comma before each but the first:
        // "HubKestT", "HubKestU" and so on.
        hubs += (hubs.empty() ? "\"" : ", \"") + h + "\"";
    }
    // A hub counts as used only when a manager lists it, so all six have to appear here.
    f["assets/Manager.json"] = R"({"type": "NewLanguageHubManager", "languageHubs": [)" + hubs + "]}";
    // The collection stands apart from the hubs and holds the single id 100001.
    f["assets/Strings.json"] =
        R"({"type": "MLSCollection", "dataList": [{"id": 100001, "MLS": )" + Mls("武器") + "}]}";
    return f;
}

// Takes the base by value, so the caller's map is untouched. A path already present gets the new
// text and a new path is added, which lets the same call break a file or bring in another.
Files With(Files base, const Files& changes) {
    for (auto& [path, text] : changes) base[path] = text;
    return base;
}

// A level design with one bad id: 2019999, the tip of the second point, is in no table of its hub
// KestE, which gives the path /stages/0/points/1/tip. Everything else resolves. The speaker
// 4000001 is valid although KestE does not hold it, so speakers are not looked up in the design's
// own hub.
const char* const kDesign = R"({"texts": {"hub": "KestE", "name": 2010000, "startText": 2010000,
    "openingTalk": [{"speaker": 4000001, "line": 2010000}], "closingTalk": []},
    "stages": [{"question": 2010000, "points": [{"tip": 2010000}, {"tip": 2019999}]}]})";

// Runs the language checks and the probe kinds over a temporary pack. The options default to those
// of a normal run; a test passes its own to change one, such as the font.
CheckReport Check(const Files& files, LanguageCheckOptions options = {}) {
    TempPack pack(files);
    ContentChecker checker;
    RegisterLanguageChecks(checker, std::move(options));
    RegisterProbes(checker);
    return checker.Run(pack.Root());
}

// Joins the errors into an indented block for failure messages, and for finding an expected text
// that is only the beginning of a line.
std::string Lines(const CheckReport& report) {
    std::string all;
    for (auto& e : report.errors) all += "  " + e + "\n";
    return all;
}

// Adds a correct level design and a correct probe to the good pack, so that references into hubs
// and into the collection are seen to pass as well as to fail.
TEST(LanguageChecks, TheGoodFixturePasses) {
    const CheckReport report = Check(
        With(GoodPack(),
             {{"level_designs/kest_e_09.json", R"({"texts": {"hub": "KestE",
        "name": 2010000, "startText": 2010000, "openingTalk": [{"speaker": 4000001, "line": 2010000}],
        "closingTalk": []}, "stages": [{"question": 2010000, "points": [{"tip": 2010000}]}]})"},
              {"assets/Probe.json", R"({"type": "ProbeLabels", "labels": [501001], "caption": 100001})"}}));
    EXPECT_TRUE(report.Ok()) << Lines(report);
    // Six tables, six hubs, the manager, the collection and the probe make 6 + 6 + 1 + 1 + 1 = 15.
    // The level design is checked but does not count as a data asset.
    EXPECT_EQ(report.dataAssets, 15u);
}

// A change laid over the good pack, with the problem it must cause. Unless a row says otherwise,
// that problem has to be the only one.
struct BrokenCase {
    const char* name;
    Files changes;
    std::string expected;  // one line of the report, exactly; or its beginning when it ends in ": "
    bool alone = true;     // false where the broken file also breaks what refers to it
};

TEST(LanguageChecks, EachBrokenFixtureReportsItsExactProblem) {
    // Extra files in a row are there to keep the fault single. HubUI2 and Spare both list TUI,
    // which is valid and may stand in more than one hub, so the only complaint is about the hub
    // itself. Rows marked false have knock-on errors: dropping HubTutorialText from the manager
    // leaves that type without a hub and also leaves the hub unlisted. The row with the blank
    // string uses a wide space, which shows that text made only of blanks counts as no text.
    const BrokenCase cases[] = {
        {"a data asset refers to a label that is not there",
         {{"assets/Probe.json", R"({"type": "ProbeLabels", "labels": [501001, 509]})"}},
         "assets/Probe.json: /labels/1: the text id 509 is in no table of hub UI ('HubUI')"},
        {"a data asset refers to a missing string",
         {{"assets/Probe.json", R"({"type": "ProbeLabels", "labels": [], "caption": 100002})"}},
         "assets/Probe.json: /caption: the text id 100002 is not in the string collection 'Strings'"},
        {"a template's component refers to a missing text",
         {{"templates/Label.json",
           R"({"name": "Label", "components": [{"type": "ProbeLabel", "hubType": "TalkName", "stringId": 42}]})"}},
         "templates/Label.json: /components/0/stringId: the text id 42 is in no table of hub TalkName "
         "('HubTalkName')"},
        {"a text provider with a format of two texts",
         {{"templates/Cell.json",
           R"({"name": "Cell", "components": [{"type": "Text"}, {"type": "TextMlsProvider", "id": 100001, "format": "{0}×{1}"}]})"}},
         "templates/Cell.json: /components/1/format: '{0}×{1}' is not a format of one text (\"{0}\", braces "
         "doubled: "
         "\"{{\")"},
        {"a text provider shows a missing string",
         {{"templates/Cell.json",
           R"({"name": "Cell", "components": [{"type": "Text"}, {"type": "TextMlsProvider", "id": 100007}]})"}},
         "templates/Cell.json: /components/1/id: the text id 100007 is not in the string collection "
         "'Strings'"},
        {"a text provider with no Text to fill",
         {{"templates/Cell.json", R"({"name": "Cell", "children": [{"name": "Name", "components": [
             {"type": "UITextFromLanguageTable", "hubType": "UI", "stringId": 501001}]}]})"}},
         "templates/Cell.json: /: the object 'Name' has a text provider but no Text for it to fill"},
        {"a clue tag names a missing string",
         {{"assets/Tags.json",
           R"({"type": "ObjectTagCollection", "dataList": [{"id": 1, "mlsId": 100099}]})"}},
         "assets/Tags.json: /dataList/0/mlsId: the text id 100099 is not in the string collection 'Strings'"},
        {"a level design names a missing tip",
         {{"level_designs/kest_e_09.json", kDesign}},
         "level_designs/kest_e_09.json: /stages/0/points/1/tip: the text id 2019999 is in no table of hub "
         "KestE "
         "('HubKestE')"},
        {"a level design without its texts",
         {{"level_designs/kest_e_09.json", R"({"stages": []})"}},
         "level_designs/kest_e_09.json: /texts: missing field"},
        {"a character the font lacks",
         {{"assets/TUI.json", Table("TUI", Pair(501001, "好😀"))}},
         "assets/TUI.json: /languagePairs/0/Value/ChineseTraditional: the font has no glyph for '😀' "
         "(U+1F600)"},
        {"an id twice in one table",
         {{"assets/TUI.json", Table("TUI", Pair(501001, "甲") + ", " + Pair(501001, "乙"))}},
         "assets/TUI.json: /languagePairs/1/Key: the id 501001 is used twice in this table (first at "
         "/languagePairs/0)"},
        {"an empty traditional text",
         {{"assets/TUI.json", Table("TUI", Pair(501001, ""))}},
         "assets/TUI.json: /languagePairs/0/Value/ChineseTraditional: no traditional text: the player would "
         "see an "
         "empty text"},
        {"a blank string in the collection",
         {{"assets/Strings.json", R"({"type": "MLSCollection", "dataList": [{"id": 100001, "MLS": )" +
                                      Mls("武器") + R"(}, {"id": 5, "MLS": )" + Mls("　") + "}]}"}},
         "assets/Strings.json: /dataList/1/MLS/ChineseTraditional: no traditional text: the game would show "
         "ID-5"},
        {"a hub type nobody carries",
         {{"assets/Manager.json",
           R"({"type": "NewLanguageHubManager", "languageHubs": ["HubKestT", "HubKestU",
             "HubKestE", "HubTalkName", "HubUI"]})"}},
         "assets/Manager.json: /languageHubs: no hub of type TutorialText: the game looks texts up in every "
         "hub type",
         false},
        {"a second hub of a type",
         {{"assets/Manager.json",
           R"({"type": "NewLanguageHubManager", "languageHubs": ["HubKestT", "HubKestU",
             "HubKestE", "HubTalkName", "HubTutorialText", "HubUI", "HubUI2"]})"},
          {"assets/HubUI2.json",
           R"({"type": "NewLanguageTableHub", "hubType": "UI", "languageTables": ["TUI"]})"}},
         "assets/Manager.json: /languageHubs/6: a second hub of type UI: only the first ('HubUI' at "
         "/languageHubs/5) is "
         "ever read"},
        {"a table no hub lists",
         {{"assets/Lonely.json", Table("Lonely", Pair(7, "孤單"))}},
         "assets/Lonely.json: /: no hub lists this table, so its texts are never read"},
        {"a hub no manager lists",
         {{"assets/Spare.json",
           R"({"type": "NewLanguageTableHub", "hubType": "UI", "languageTables": ["TUI"]})"}},
         "assets/Spare.json: /: no hub manager lists this hub, so its texts are never read"},
        {"a name that is not the address",
         {{"assets/TUI.json", Table("UI", Pair(501001, "甲"))}},
         "assets/TUI.json: /name: the name 'UI' is not the file's address 'TUI'",
         false},
        {"an unknown table type",
         {{"assets/TUI.json", Table("TUI", Pair(501001, "甲"), "Kest_Talk")}},
         "assets/TUI.json: /tableType: unknown name 'Kest_Talk' (known: ",
         false},
        {"a missing member of a string",
         {{"assets/TUI.json",
           R"({"type": "NewLanguageTable", "tableType": "Default", "languagePairs": [{"Key": 1,
             "Value": {"Chinese": "甲", "ChineseTraditional": "甲"}}]})"}},
         "assets/TUI.json: /languagePairs/0/Value/English: missing field",
         false},
        {"a hub with a hole in its list",
         {{"assets/HubUI.json",
           R"({"type": "NewLanguageTableHub", "hubType": "UI", "languageTables": [null, "TUI"]})"}},
         "assets/HubUI.json: /languageTables/0: expected the address of a language table",
         false},
    };
    for (const auto& c : cases) {
        // Every row starts from a newly built good pack, so the order of the rows does not matter.
        const CheckReport report = Check(With(GoodPack(), c.changes));
        const std::string all = Lines(report);
        const bool exact =
            std::find(report.errors.begin(), report.errors.end(), c.expected) != report.errors.end();
        // Used by the row with an unknown table type, whose text stops at "(known: ". The list of
        // names after it is left open, so a new table type does not break this test.
        const bool prefix = c.expected.ends_with(": ") && all.find(c.expected) != std::string::npos;
        EXPECT_TRUE(exact || prefix) << c.name << ": expected\n  " << c.expected << "\nbut the report is\n"
                                     << all;
        // Catches a check that reports the same fault twice or blames a second file for it, which
        // the search above would let through.
        if (c.alone) {
            EXPECT_EQ(report.errors.size(), 1u) << c.name << ":\n" << all;
        }
    }
}

// A font that cannot be found must be an error in itself. If the glyph check were skipped quietly,
// characters the player cannot see would go unnoticed. There is one error for the font, not one
// for each text.
TEST(LanguageChecks, WithoutTheFontTheGlyphCheckFailsInsteadOfPassing) {
    LanguageCheckOptions options;
    options.font = "NoSuchFont";
    const CheckReport report = Check(GoodPack(), options);
    ASSERT_EQ(report.errors.size(), 1u) << Lines(report);
    // Compares only from the colon on, so the file that the line blames is not fixed by this test.
    EXPECT_NE(report.errors[0].find(": /: no font named 'NoSuchFont' to check glyphs with"),
              std::string::npos)
        << report.errors[0];
}

// With no manager, hub or collection in the pack, their absence is no error. The probe's labels
// are empty on purpose: a single id would need a hub to be looked up in.
TEST(LanguageChecks, APackWithoutLanguageContentHasNothingToCheck) {
    const CheckReport report = Check({{"assets/Probe.json", R"({"type": "ProbeLabels", "labels": []})"}});
    EXPECT_TRUE(report.Ok()) << Lines(report);
}

// Checks the real content folder in the source tree with the default options, so a mistake in
// shipped texts fails here with the checker's own lines.
TEST(LanguageChecks, TheShippedPackPasses) {
    ContentChecker checker;
    RegisterLanguageChecks(checker);
    app::RegisterGameChecks(checker);  // the pack holds the game's kinds too
    const CheckReport report = checker.Run(std::string(SLEUTH_SOURCE_ROOT) + "/content");
    EXPECT_TRUE(report.Ok()) << Lines(report);
    // A lower bound, so content can grow without touching the test, while a folder that is empty
    // or mostly unread cannot pass as correct.
    EXPECT_GE(report.dataAssets, 30u);
}

}  // namespace
