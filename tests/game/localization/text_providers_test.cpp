// The two text providers, placed by templates read from disk and driven in a scene.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/text.h"
#include "game/localization/composite_format.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/text_mls_provider.h"
#include "game/localization/ui_text_from_language_table.h"
#include "tests/game/localization/language_fixture.h"

using namespace game;
using namespace localization_test;

namespace {

// Checks the two components that fill the Text on their own object: one from a string id and a
// composite format, the other from a hub type and a string id. Templates from a small pack are
// instantiated under a scene root; the tests then change ids, formats, table data or the active
// state and read the field back. The first component follows its values as they change, while the
// second looks its text up again when it is shown. Both draw on process-wide state, so the
// collection must be handed over, and the manager initialised, before a template is placed.
test_support::Files ProviderPack() {
    return {
        {"assets/Strings.json", Collection({{100001, "雨傘"}, {100002, "鑰匙"}, {100003, ""}})},
        {"assets/TUI.json", Table("TUI", "Default", {{502002, "開始"}})},
        {"assets/HubUI.json", Hub("HubUI", "UI", {"TUI"})},
        {"assets/Manager.json", Manager({"HubUI"})},
        {"templates/TagCell.json",
         R"({"name": "TagCell", "components": [{"type": "Text", "text": "?"}, {"type": "TextMlsProvider", "id": 100001}],
             "children": [{"name": "Count", "components": [{"type": "Text"},
                 {"type": "TextMlsProvider", "id": 100002, "format": "還有{0}"}]}]})"},
        {"templates/StartButton.json",
         R"({"name": "StartButton", "components": [{"type": "UITextFromLanguageTable", "hubType": "UI", "stringId": 502002},
                                                   {"type": "Text", "fontSize": 30}]})"},
        {"templates/Bare.json",
         R"({"name": "Bare", "components": [{"type": "TextMlsProvider", "id": 100001}]})"},
    };
}

// The order of the members matters, since they are built from top to bottom: the loader opens the
// pack, strings comes from the loader, and root needs the Runtime that the loader holds. Moving
// root above loader would ask for the current runtime before this scene has made one.
struct Scene {
    test_support::TempPack pack{ProviderPack()};
    LanguageLoader loader{pack.Root()};
    std::shared_ptr<MLSCollection> strings = loader.Load<MLSCollection>("Strings");
    engine::GameObject& root = engine::Runtime::Current().GetScene().CreateRoot("UiRoot");

    Scene() { MLSCollectionStaticMethod::UseCollection(strings); }
    // Runs before the members are destroyed, so the static lookup is cleared while the collection
    // is still loaded.
    ~Scene() { MLSCollectionStaticMethod::UseCollection({}); }

    // Hangs a new instance under root. Null means that the template did not load, which callers
    // have to check before using the object.
    engine::GameObject* Place(const std::string& templateAddress) {
        auto t = loader.Load<engine::resources::TemplateAsset>(templateAddress);
        return t ? t->Instantiate(&root) : nullptr;
    }
};

TEST(TextMlsProvider, ShowsTheTextInItsFormatAndFollowsIdAndFormat) {
    Scene s;
    engine::GameObject* cell = s.Place("TagCell");
    ASSERT_NE(cell, nullptr);
    auto* name = cell->GetComponent<TextMlsProvider>();
    auto* count = cell->Find("Count")->GetComponent<TextMlsProvider>();
    ASSERT_TRUE(name && count);
    auto* field = cell->GetComponent<engine::ui::Text>();
    EXPECT_EQ(field->GetText(), "雨傘") << "filled as soon as it is made, with the default format";
    EXPECT_EQ(count->GetComponent<engine::ui::Text>()->GetText(), "還有鑰匙")
        << "the format from the template";
    // A cell with three points left: the format "{0}×3", built the way the cells build it.
    name->SetTextFormat(FormatText("{{0}}×{0}", "3"));
    EXPECT_EQ(name->format, "{0}×3");
    EXPECT_EQ(field->GetText(), "雨傘×3");
    name->SetTextId(100002);
    EXPECT_EQ(field->GetText(), "鑰匙×3") << "a new id keeps the format";
    // Any refresh would overwrite this marker, so its survival shows that setting the same id and
    // format again writes nothing.
    field->SetText("改過");
    name->SetTextId(100002);
    name->SetTextFormat("{0}×3");
    EXPECT_EQ(field->GetText(), "改過") << "unchanged values write nothing";
    name->SetTextId(4242);
    EXPECT_EQ(field->GetText(), "ID-4242×3") << "a missing id shows itself";
    name->SetTextId(100003);
    // The format still carries ×3 from above; going back to {0} leaves the bare fallback.
    name->SetTextFormat("{0}");
    EXPECT_EQ(field->GetText(), "ID-100003") << "an empty text counts as missing";
    // There is one argument, so {1} points past it and the format is refused.
    name->SetTextFormat("{1}");
    EXPECT_EQ(field->GetText(), "ID-100003") << "a broken format shows the text alone";
    EXPECT_EQ(name->Shown(), "ID-100003");
}

TEST(TextMlsProvider, IdAndFormatSetBeforeItComesAliveAreTheOnesItShows) {
    Scene s;
    engine::GameObject& holder = s.root.AddChild("Waiting");
    // While the object is inactive the components have not started, so the setters can do no more
    // than store their values: IDRP is still null and the field empty.
    holder.SetActive(false);
    auto& field = holder.AddComponent<engine::ui::Text>();
    auto& provider = holder.AddComponent<TextMlsProvider>();
    provider.SetTextId(100002);
    provider.SetTextFormat("【{0}】");
    EXPECT_EQ(provider.IDRP, nullptr);
    EXPECT_EQ(field.GetText(), "");
    // Going active creates the two properties. They must start from the stored id and format, not
    // from the defaults.
    holder.SetActive(true);
    ASSERT_NE(provider.IDRP, nullptr);
    EXPECT_EQ(provider.IDRP->Value(), 100002);
    EXPECT_EQ(provider.Format->Value(), "【{0}】");
    EXPECT_EQ(field.GetText(), "【鑰匙】");
}

TEST(TextMlsProvider, StopsFollowingWhenDestroyed) {
    Scene s;
    engine::GameObject* cell = s.Place("TagCell");
    ASSERT_NE(cell, nullptr);
    // Copied out before the cell is destroyed, so that a value can still be sent afterwards.
    auto idrp = cell->GetComponent<TextMlsProvider>()->IDRP;
    engine::DestroyImmediate(cell);
    // Starts after the destruction, so the log holds just what SetValue causes.
    engine::LogCapture log;
    idrp->SetValue(100002);  // would write into a freed field if the provider still listened
    EXPECT_EQ(log.All(), "");
}

TEST(TextMlsProvider, WithoutATextNextToItTheTextIsLoggedAsNotShown) {
    Scene s;
    // Must exist before the template is placed, because the provider tries to show its text as
    // soon as it is made. The (Clone) in the message comes from instantiating the template Bare.
    engine::LogCapture log;
    engine::GameObject* bare = s.Place("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.Contains(
        "the text provider on 'Bare(Clone)' has no Text next to it; the text '雨傘' is not shown"))
        << log.All();
}

TEST(UITextFromLanguageTable, ReadsItsHubEachTimeItIsShown) {
    Scene s;
    auto manager = s.loader.Load<NewLanguageHubManager>("Manager");
    ASSERT_TRUE(manager);
    // Publishes the manager that the label looks for; without this step it would show 取值失败, as in
    // the last test.
    manager->Init();
    engine::GameObject* button = s.Place("StartButton");
    ASSERT_NE(button, nullptr);
    auto* label = button->GetComponent<UITextFromLanguageTable>();
    auto* field = button->GetComponent<engine::ui::Text>();
    EXPECT_EQ(field->GetText(), "開始") << "filled although the Text comes after the label in the template";

    // Gives the same table object that the hub reads, so the edit reaches the next lookup.
    auto table = s.loader.Load<NewLanguageTable>("TUI");
    table->languagePairs[0].Value.ChineseTraditional = "出發";
    EXPECT_EQ(field->GetText(), "開始") << "nothing changes while it stays shown";
    // Hiding and showing makes the label look its text up again.
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(field->GetText(), "出發");

    // TUI holds no such id, so the next showing brings the hub's failure text.
    label->stringId = 502999;
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(field->GetText(), "取值失败");
    EXPECT_EQ(label->Shown(), "取值失败");
}

TEST(UITextFromLanguageTable, BeforeTheHubsExistItShowsTheFailureTextAndSaysWhy) {
    Scene s;
    // Checks the premise: a manager still published from an earlier test would hide the case.
    ASSERT_EQ(NewLanguageHubManager::Instance(), nullptr);
    engine::LogCapture log;
    engine::GameObject* button = s.Place("StartButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<engine::ui::Text>()->GetText(), "取值失败");
    EXPECT_TRUE(log.Contains("the language hubs are not initialised yet")) << log.All();
}

}  // namespace
