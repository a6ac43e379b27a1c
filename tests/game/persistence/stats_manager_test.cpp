/*
 * Checks how the game's statistics get their defaults, survive a restart, are read from JSON and
 * reach the text that shows the tip counter. Tests that use the store go in a fixed order: a world
 * on a scratch directory, StartStore, FillKeys, then Initialize, after which the static accessors
 * can be read. Those values belong to the running world, so a second world on the same directory
 * has to load them again from what was saved.
 */
#include <gtest/gtest.h>

#include "engine/resources/field_reader.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/persistence/persistence_world.h"
#include "tests/game/persistence/stats_keys.h"

using game::StatsManager;
using test_support::FillKeys;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

TEST(StatsManager, AFreshInstallHasItsDefaultsAndSwitchesPersist) {
    // Declared outside the block so that it outlives the first world; the second world opens the
    // same directory as a restarted game would.
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        StatsManager stats;
        FillKeys(stats);
        // Filled keys are not enough: until Initialize has run, the accessor throws instead of
        // handing out a default.
        EXPECT_THROW(StatsManager::OpenVibrate(), std::logic_error);
        stats.Initialize();
        EXPECT_EQ(StatsManager::TipCount(), 3);
        EXPECT_TRUE(StatsManager::FirstEnterGame());
        EXPECT_FALSE(StatsManager::UnlockGamePanel());
        EXPECT_FALSE(StatsManager::FinishTutorial_1());
        EXPECT_FALSE(StatsManager::FinishTutorial_2());
        EXPECT_TRUE(StatsManager::OpenBackground());
        EXPECT_TRUE(StatsManager::OpenSoundEffect());
        EXPECT_TRUE(StatsManager::OpenVibrate());
        // Each of the three is set to the opposite of its default, so the second run cannot pass
        // by falling back to defaults. The sound effect switch is left alone and must still read
        // true there.
        StatsManager::openVibrate().SetValue(false, true);
        StatsManager::finishTutorial_2().SetValue(true, true);
        StatsManager::firstEnterGame().SetValue(false, true);
        w.Frames(1);
    }
    GameWorld w(dir.Path());
    w.StartStore();
    EXPECT_FALSE(StatsManager::IsInitialized()) << "a new runtime has its own values";
    StatsManager stats;
    FillKeys(stats);
    stats.Initialize();
    EXPECT_FALSE(StatsManager::OpenVibrate());
    EXPECT_TRUE(StatsManager::FinishTutorial_2());
    EXPECT_FALSE(StatsManager::FirstEnterGame());
    EXPECT_TRUE(StatsManager::OpenSoundEffect());
}

TEST(StatsManager, ContentReaderTakesEveryKeyAndReportsMistakes) {
    const struct {
        const char* name;
        const char* json;
        const char* error;  // expected in the errors, or "" for none
    } cases[] = {
        {"complete",
         R"({"tipCountKey":"a","defaultTipCount":2,"firstEnterGameKey":"b","unlockMoreGameKey":"c","finishTutorialKey":"d",
             "finishTutorialKey2":"e","openBackgroundKey":"f","openSoundEffectKey":"g","openVibration":"h"})",
         ""},
        {"missing key",
         R"({"tipCountKey":"a","defaultTipCount":2,"firstEnterGameKey":"b","unlockMoreGameKey":"c","finishTutorialKey":"d",
             "finishTutorialKey2":"e","openBackgroundKey":"f","openSoundEffectKey":"g"})",
         "stats.json: /openVibration: missing field"},
        {"two switches on one key",
         R"({"tipCountKey":"a","defaultTipCount":2,"firstEnterGameKey":"b","unlockMoreGameKey":"c","finishTutorialKey":"d",
             "finishTutorialKey2":"e","openBackgroundKey":"f","openSoundEffectKey":"f","openVibration":"h"})",
         "/openSoundEffectKey: same save key as openBackgroundKey"},
        {"count as text",
         R"({"tipCountKey":"a","defaultTipCount":"2","firstEnterGameKey":"b","unlockMoreGameKey":"c","finishTutorialKey":"d",
             "finishTutorialKey2":"e","openBackgroundKey":"f","openSoundEffectKey":"g","openVibration":"h"})",
         "/defaultTipCount: expected a whole number"},
    };
    for (const auto& c : cases) {
        const auto json = nlohmann::json::parse(c.json);
        // Made anew for each row, so errors from one row cannot show up in the next.
        engine::resources::ReadContext ctx;
        engine::resources::FieldReader reader(json, engine::resources::JsonPath("stats.json"), ctx);
        StatsManager stats;
        game::ReadStatsManager(stats, reader);
        reader.Finish();
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ctx.Ok()) << c.name << ": " << ctx.AllErrors();
            EXPECT_EQ(stats.defaultTipCount, 2);
            EXPECT_EQ(stats.openVibration, "h");
        } else {
            // Looks for the expected text anywhere in the collected errors, so a row does not
            // depend on the rest of the wording.
            EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
        }
    }
}

// Each row expects one text from the component being switched on and one from the change to 4. For
// "x{0} ({0})" that gives "x3 (3)" and then "x4 (4)", with both placeholders filled. An unknown
// type must not call setText at all, hence its empty list.
TEST(StatsText, ShowsTheTipCounterWithItsFormatAndOnlyForThatType) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    StatsManager stats;
    FillKeys(stats);
    stats.Initialize();

    const struct {
        const char* name;
        game::StatsType type;
        bool withMls;
        const char* format;
        std::vector<std::string> shown;
    } cases[] = {
        {"bare number", game::StatsType::TipCount, false, "{0}", {"3", "4"}},
        {"own format", game::StatsType::TipCount, false, "x{0} ({0})", {"x3 (3)", "x4 (4)"}},
        {"language text", game::StatsType::TipCount, true, "{0}", {"提示 3", "提示 4"}},
        {"unknown type shows nothing", game::StatsType::UNKNOWN, false, "{0}", {}},
    };
    for (const auto& c : cases) {
        // The row before left the counter at 5; it goes back to 3 before this row's component
        // exists, so the reset is not recorded.
        StatsManager::tipCount().SetValue(3, true);
        auto& holder = w.Runtime().GetScene().CreateRoot(c.name);
        // Switched off before the component is added, so that the type, format and callbacks are
        // in place when SetActive(true) brings the first text.
        holder.SetActive(false);
        auto& text = holder.AddComponent<game::StatsText>();
        std::vector<std::string> shown;
        text.type = c.type;
        text.formatWithMls = c.withMls;
        text.format = c.format;
        text.mlsId = 1001;
        text.setText = [&](const std::string& s) { shown.push_back(s); };
        // Any id but 1001 gives an "ID-" text, so asking for the wrong one fails the comparison.
        text.getMls = [](std::int64_t id) {
            return id == 1001 ? std::string("提示 {0}") : std::string("ID-") + std::to_string(id);
        };
        holder.SetActive(true);
        StatsManager::tipCount().SetValue(4, true);
        // The callback holds a reference to this row's list, so the component has to go before the
        // list does. If it were still subscribed, the change to 5 would add a third entry.
        engine::DestroyImmediate(&holder);
        StatsManager::tipCount().SetValue(5, true);  // the subscription ended with the component
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

}  // namespace
