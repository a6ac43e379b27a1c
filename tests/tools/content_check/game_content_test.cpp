// The game's own kinds in the content checker: a small valid pack, then one broken
// change per row, each with the exact line the checker must print.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/temp_pack.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_checks.h"

using engine::tools::ContentChecker;
using test_support::Files;
using test_support::TempPack;

namespace {

// Gives the registry's _statsManager something valid to point at, with no reference of its own to
// another file.
const char* const kStats =
    R"({"type": "StatsManager", "tipCountKey": "t", "defaultTipCount": 3, "firstEnterGameKey": "f",
    "unlockMoreGameKey": "u", "finishTutorialKey": "f1", "finishTutorialKey2": "f2", "openBackgroundKey": "b",
    "openSoundEffectKey": "s", "openVibration": "v"})";

// Builds the GameManager text around its list of template records. The first argument is a whole
// JSON array, brackets included. The second is pasted in just before the closing brace, so it must
// be empty or start with a comma, as in , "ScriptableAssets": [...]. Both scene fields and
// SceneInfos name Home, so a pack using this needs that scene.
std::string Registry(const std::string& prefabs, const std::string& extra = "") {
    return R"({"type": "GameManager", "_statsManager": "Stats", "homeScene": "Home", "levelSelectionScene": "Home",
        "PrefabAssets": )" +
           prefabs + R"(, "SceneInfos": ["Home"])" + extra + "}";
}

// Only the path of kestEkLoad varies; the objects below stay the same. "Kest/KestEk" leads to a
// child that exists, while "Kest/Ek" leads nowhere and gives the row about a loading look its
// fault. Paths start below the template's root, so LoadingPanel itself is not part of them.
std::string Panel(const std::string& ekRoot) {
    return R"({"name": "LoadingPanel", "components": [{"type": "LoadingPanelScript", "normalLoad": "Normal",
        "kestRoot": "Kest", "kestTarnLoad": {"root": "Kest/KestTarn"}, "kestEkLoad": {"root": ")" +
           ekRoot + R"("},
        "kestUbLoad": {"root": "Kest/KestUb"}}],
        "children": [{"name": "Normal"}, {"name": "Kest", "children": [{"name": "KestTarn"}, {"name": "KestEk"},
        {"name": "KestUb"}]}]})";
}

// The smallest set of files whose references all resolve: GameManager names Stats, Home and
// Screen, Home names Screen, and MainScene names LoadingPanel. An address is the file's name
// without folder and extension. Screen carries a PrefabAsset because GameManager has a record for
// it; LoadingPanel and MainScene have neither record nor component, and the pack still passes.
// Changing anything here changes the ground on which every broken row stands.
Files BasePack() {
    return {
        {"assets/GameManager.json", Registry(R"([{"Key": "Screen"}])")},
        {"assets/Stats.json", kStats},
        {"assets/Home.json", R"({"type": "SceneInfo", "childAssetsKey": ["Screen"]})"},
        {"templates/Screen.json",
         R"({"name": "Screen", "components": [{"type": "PrefabAsset", "RootType": "Ui"}]})"},
        {"templates/LoadingPanel.json", Panel("Kest/KestEk")},
        {"templates/MainScene.json",
         R"({"name": "MainScene", "children": [{"name": "SceneRoot", "components": [
            {"type": "SceneRootScript", "loadPrefab": "LoadingPanel", "GameRoot": "SceneRoot/G", "UiRoot": "SceneRoot/G",
             "MaskRoot": "SceneRoot/G", "SpriteMask": "SceneRoot/G", "UI_Root_Loading": "SceneRoot/G"}],
            "children": [{"name": "G"}]}]})"},
    };
}

// Writes the files, checks them with the game's kinds and returns the report. The folder is gone
// by then, so callers can compare the report's text but not open the files it names.
engine::tools::CheckReport Check(const Files& files) {
    TempPack pack(files);
    ContentChecker checker;
    app::RegisterGameChecks(checker);
    // Has to come before Run, which is where the required addresses are looked up.
    checker.Require("GameManager");
    return checker.Run(pack.Root());
}

// The baseline for the table below: while this passes, an error reported for a broken row comes
// from that row's change and not from the shared pack.
TEST(GameContentCheck, TheSmallPackPasses) {
    const auto report = Check(BasePack());
    for (auto& e : report.errors) ADD_FAILURE() << e;
}

TEST(GameContentCheck, EachBrokenChangeReportsItsExactProblem) {
    // The changes are whole files, not patches: a path that is already in the small pack gets the
    // new text in full.
    struct Case {
        const char* name;
        Files changes;
        const char* expected;
    };
    // Each row replaces one file and keeps the rest valid. Where two entries clash, the later one
    // is blamed: with Screen listed twice, the error sits at /PrefabAssets/1/Key and names
    // /PrefabAssets/0/Key as the first use. A fault can also be reported away from the file that
    // defines the rule, as when Home lists Ghost and the line points into Home.json, although the
    // records are in GameManager. Rows that drop or misspell a field outside the builder's reach
    // spell out the whole JSON.
    const Case cases[] = {
        {"record key names nothing",
         {{"assets/GameManager.json", Registry(R"([{"Key": "Screen"}, {"Key": "Nope"}])")}},
         "assets/GameManager.json: /PrefabAssets/1/Key: no template at address 'Nope'"},
        {"template record names a data asset",
         {{"assets/GameManager.json", Registry(R"([{"Key": "Screen"}, {"Key": "Stats"}])")}},
         "assets/GameManager.json: /PrefabAssets/1/Key: 'Stats' is a data asset, expected a template"},
        {"data asset record names a template",
         {{"assets/GameManager.json",
           Registry(R"([{"Key": "Screen"}])", R"(, "ScriptableAssets": [{"Key": "Screen"}])")}},
         "assets/GameManager.json: /ScriptableAssets/0/Key: 'Screen' is a template, expected a data asset"},
        {"key used twice",
         {{"assets/GameManager.json", Registry(R"([{"Key": "Screen"}, {"Key": "Screen"}])")}},
         "assets/GameManager.json: /PrefabAssets/1/Key: the key 'Screen' is also used by "
         "/PrefabAssets/0/Key"},
        {"empty key",
         {{"assets/GameManager.json", Registry(R"([{"Key": "Screen"}, {"Key": ""}])")}},
         "assets/GameManager.json: /PrefabAssets/1/Key: a key is 1 to 127 bytes long"},
        {"misspelt record field",
         {{"assets/GameManager.json", Registry(R"([{"Key": "Screen", "Persistant": true}])")}},
         "assets/GameManager.json: /PrefabAssets/0/Persistant: unknown field"},
        {"home scene not listed",
         {{"assets/GameManager.json", R"({"type": "GameManager", "_statsManager": "Stats", "homeScene": "Hom",
            "levelSelectionScene": "Home", "PrefabAssets": [{"Key": "Screen"}], "SceneInfos": ["Home"]})"}},
         "assets/GameManager.json: /homeScene: no scene 'Hom' among SceneInfos"},
        {"no statistics asset",
         {{"assets/GameManager.json",
           R"({"type": "GameManager", "homeScene": "Home", "levelSelectionScene": "Home",
            "PrefabAssets": [{"Key": "Screen"}], "SceneInfos": ["Home"]})"}},
         "assets/GameManager.json: /_statsManager: missing field"},
        {"scene listed twice",
         {{"assets/GameManager.json",
           R"({"type": "GameManager", "_statsManager": "Stats", "homeScene": "Home",
            "levelSelectionScene": "Home", "PrefabAssets": [{"Key": "Screen"}], "SceneInfos": ["Home", "Home"]})"}},
         "assets/GameManager.json: /SceneInfos/1: the scene 'Home' is listed twice"},
        {"scene child without a record",
         {{"assets/Home.json", R"({"type": "SceneInfo", "childAssetsKey": ["Screen", "Ghost"]})"}},
         "assets/Home.json: /childAssetsKey/1: no record with the key 'Ghost' in GameManager"},
        {"related scene not registered",
         {{"assets/Home.json",
           R"({"type": "SceneInfo", "childAssetsKey": ["Screen"], "relatedScenes": ["Attic"]})"}},
         "assets/Home.json: /relatedScenes/0: no scene 'Attic' among GameManager's SceneInfos"},
        {"template without PrefabAsset",
         {{"templates/Screen.json", R"({"name": "Screen"})"}},
         "templates/Screen.json: /components: the root object has no PrefabAsset component"},
        {"unknown root type",
         {{"templates/Screen.json",
           R"({"name": "Screen", "components": [{"type": "PrefabAsset", "RootType": "Sceen"}]})"}},
         "templates/Screen.json: /components/0/RootType: unknown name 'Sceen' (known: UNKNOWN, Scene, Ui, "
         "Mask, SpriteMask)"},
        {"loading look pointing at no object",
         {{"templates/LoadingPanel.json", Panel("Kest/Ek")}},
         "templates/LoadingPanel.json: /components/0/kestEkLoad/root: no object at 'Kest/Ek' in this "
         "template"},
        {"scene root without its loading panel",
         {{"templates/MainScene.json",
           R"({"name": "MainScene", "children": [{"name": "SceneRoot", "components": [
            {"type": "SceneRootScript", "GameRoot": "SceneRoot/G", "UiRoot": "SceneRoot/G", "MaskRoot": "SceneRoot/G",
             "SpriteMask": "SceneRoot/G", "UI_Root_Loading": "SceneRoot/G"}], "children": [{"name": "G"}]}]})"}},
         "templates/MainScene.json: /children/0/components/0/loadPrefab: missing field"},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so that one row's fault does not remain in the next.
        Files files = BasePack();
        for (auto& [path, text] : c.changes) files[path] = text;
        const auto report = Check(files);
        std::string all;
        for (auto& e : report.errors) all += "  " + e + "\n";
        // Asks only that the expected line is among the errors. Others may stand beside it, since
        // one fault can upset what refers to the broken file; the joined report is printed to show
        // them when the line is absent.
        EXPECT_NE(std::find(report.errors.begin(), report.errors.end(), c.expected), report.errors.end())
            << c.name << ": expected\n  " << c.expected << "\nbut the report is\n"
            << all;
    }
}

}  // namespace
