// The statistics counter placed from a template through the kinds the game registers:
// it shows the tip counter on the object's text, in the language format it names.
#include <gtest/gtest.h>

#include "engine/resources/asset_loader.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_content.h"
#include "game/localization/localization_content.h"
#include "game/localization/mls_collection.h"
#include "game/localization/text_lookup.h"
#include "game/persistence/stats_manager.h"
#include "tests/game/localization/language_fixture.h"
#include "tests/game/persistence/persistence_world.h"
#include "tests/game/persistence/stats_keys.h"
#include "tests/support/temp_pack.h"

namespace {

using game::StatsManager;
using test_support::FillKeys;

// Counters holds a bare number, a worded format and an unknown counter type. Broken is a template
// of its own, so that its failing load leaves the others usable. The id 100101 must match between
// the string table and the Worded entry.
test_support::Files CounterPack() {
    return {
        {"assets/Strings.json", localization_test::Collection({{100101, "提示 {0} 次"}})},
        {"templates/Counters.json",
         R"({"name": "Counters", "children": [
              {"name": "Plain", "components": [{"type": "Text"}, {"type": "StatsText", "statsType": "TipCount"}]},
              {"name": "Worded", "components": [{"type": "Text"},
                  {"type": "StatsText", "statsType": "TipCount", "formatWithMls": true, "mlsId": 100101}]},
              {"name": "Other", "components": [{"type": "Text", "text": "-"},
                  {"type": "StatsText", "statsType": "UNKNOWN"}]}]})"},
        {"templates/Broken.json",
         R"({"name": "Broken", "components": [{"type": "Text"}, {"type": "StatsText", "statsType": "Coins"}]})"},
    };
}

// Gives a marker instead of an empty string when the object or its text is missing, so a wrong
// path cannot pass for an empty text.
std::string TextOf(engine::GameObject& root, const std::string& path) {
    engine::GameObject* o = root.Find(path);
    auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text>";
}

}  // namespace

// Follows one counter from pack to screen: the store and stats start first, then the component
// kinds are registered, then the pack is loaded and placed.
TEST(StatsTextContent, ATemplatedCounterShowsTheTipCountInItsFormat) {
    test_support::ScratchDir dir;
    test_support::GameWorld w(dir.Path());
    w.StartStore();
    StatsManager stats;
    // The 3 expected below is the tip count as these steps leave it; the test sets no value before
    // that check.
    FillKeys(stats);
    stats.Initialize();
    engine::ui::RegisterUiComponents();
    game::RegisterLocalizationContent();

    test_support::TempPack pack(CounterPack());
    engine::resources::AssetLoader loader{{nullptr, nullptr, nullptr, 2}};
    loader.Open(pack.Root());
    auto strings = loader.Load("Strings");
    ASSERT_TRUE(loader.Wait(strings)) << strings.Error();
    // Put in use before the template is placed, so the Worded counter can find its format when it
    // first shows.
    game::TextLookup::Use(strings.As<game::MLSCollection>(), {});
    auto counters = loader.Load("Counters");
    ASSERT_TRUE(loader.Wait(counters)) << counters.Error();

    engine::GameObject& root = w.Runtime().GetScene().CreateRoot("UiRoot");
    engine::GameObject* placed = counters.As<engine::resources::TemplateAsset>()->Instantiate(&root);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(TextOf(*placed, "Plain"), "3") << "the bare number, the default format";
    EXPECT_EQ(TextOf(*placed, "Worded"), "提示 3 次") << "the format from the string collection";
    EXPECT_EQ(TextOf(*placed, "Other"), "-") << "a counter of no known type leaves its text alone";

    // The same placed objects are read again without being placed anew, so this shows that the
    // texts follow the counter.
    StatsManager::tipCount().SetValue(7, true);
    EXPECT_EQ(TextOf(*placed, "Plain"), "7");
    EXPECT_EQ(TextOf(*placed, "Worded"), "提示 7 次");

    // "Coins" is refused while loading, unlike "UNKNOWN" above, which loads and leaves its text as
    // it was. The error must name the field, so that the faulty entry can be found in the pack.
    auto broken = loader.Load("Broken");
    EXPECT_FALSE(loader.Wait(broken));
    EXPECT_NE(broken.Error().find("statsType"), std::string::npos) << broken.Error();
    // All three handles go back while the loader still exists, the failed one included.
    loader.Release(strings);
    loader.Release(counters);
    loader.Release(broken);
}
