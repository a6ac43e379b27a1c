// The settings' second page of the real pack, worked with SDL's own mouse events: the
// settings panel's 「更多設定」 button leads to it and its back button back; each
// choice acts at once (the engine's reading size and motion, the texts on screen laid
// out again) and survives a restart over the same save file; the state report tells it.
#include <gtest/gtest.h>

#include "engine/core/comfort.h"
#include "engine/platform/state_report.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/text.h"
#include "game/panels/more_settings_page.h"
#include "game/panels/setting_panel_scipts.h"
#include "game/persistence/access_settings.h"
#include "game/startup/message_faces.h"
#include "tests/game/level_ui/ui_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using ui_test::UiWorld;

namespace {

const std::string kSettings = "SettingPanel(Clone)";
const std::string kPage = kSettings + "/MorePage";

// Opens the panel by its message, as the game does. The half second lets it finish appearing
// before a tap is aimed at it.
void OpenSettings(UiWorld& w) {
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(PanelType::SettingPanel));
    w.Seconds(0.5);
}

// The getter is kept as a function pointer so that each check reads the setting anew. The key is
// the setting's name under "access" in the state report.
struct SwitchCase {
    const char* row;
    bool (*saved)();
    const char* stateKey;
};
const SwitchCase kSwitches[] = {
    {"Marks", &AccessSettings::ClearMarks, "clearMarks"},
    {"Motion", &AccessSettings::LessMotion, "lessMotion"},
    {"LeftHand", &AccessSettings::LeftHand, "leftHand"},
};

engine::GameObject* SwitchOf(UiWorld& w, const char* row) {
    return w.Ui(kPage + "/Window/" + row + "/Switch");
}

// Holds only once the switch is at rest: the knob must stand exactly on its left position and the
// track be fully opaque. Read during the move it gives false, hence the waits after each tap.
bool LooksOn(engine::GameObject* s) {
    auto* sw = s->GetComponent<SwitchButton>();
    return sw->toggle->LocalPosition().x == sw->leftPosition && sw->bgImage->GetColor().a == 1.f;
}

engine::ui::Text* TextOf(UiWorld& w, const std::string& path) {
    auto* o = w.Ui(path);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

TEST(MoreSettingsPage, EveryChoiceActsAtOnceAndSurvivesARestart) {
    // Declared outside the block so that the save files outlive the first world. That world is
    // destroyed at the block's end, before the second one starts on the same folder.
    test_support::TempPack data;
    {
        UiWorld w(data.Root());
        ASSERT_TRUE(w.Ready()) << w.Error();
        EXPECT_EQ(AccessSettings::TextSize(), TextSizeChoice::Standard)
            << "a new player reads the standard size";
        EXPECT_EQ(engine::TextScale(), 1.f);
        OpenSettings(w);
        ASSERT_NE(w.Ui(kPage), nullptr);
        EXPECT_FALSE(w.Ui(kPage)->ActiveSelf()) << "the panel opens on its window";
        ASSERT_TRUE(w.Tap(w.Ui(kSettings + "/Window/More")));
        w.Seconds(0.3);
        ASSERT_TRUE(w.Ui(kPage)->ActiveInHierarchy());
        EXPECT_FALSE(w.Ui(kSettings + "/Window")->ActiveSelf()) << "the page stands in for the window";

        // The page's own title, laid out at its own size, then at the largest.
        engine::ui::Text* title = TextOf(w, kPage + "/Window/Ribbon/Title");
        ASSERT_NE(title, nullptr);
        // Taken before the choice, as the same text object is measured again after it. The page is
        // not reopened in between, so a larger size proves a new layout of what is already on
        // screen.
        const int standardSize = title->ResolvedFontSize();
        ASSERT_TRUE(w.Tap(w.Ui(kPage + "/Window/Size/Largest")));
        w.Seconds(0.2);
        EXPECT_EQ(AccessSettings::TextSize(), TextSizeChoice::Largest);
        EXPECT_FLOAT_EQ(engine::TextScale(), 1.4f);
        EXPECT_GT(title->ResolvedFontSize(), standardSize) << "the text on screen is laid out again at once";
        EXPECT_TRUE(w.Ui(kPage + "/Window/Size/Largest/Check")->ActiveSelf())
            << "the choice shows by its mark";
        EXPECT_FALSE(w.Ui(kPage + "/Window/Size/Standard/Check")->ActiveSelf());

        for (const auto& c : kSwitches) {
            SCOPED_TRACE(c.row);
            // A tap only flips a switch, so the start has to be known for the tap to mean "on".
            ASSERT_FALSE(c.saved()) << "off for a new player";
            ASSERT_TRUE(w.Tap(SwitchOf(w, c.row)));
            w.Seconds(0.4);
            EXPECT_TRUE(c.saved());
            EXPECT_TRUE(LooksOn(SwitchOf(w, c.row)));
        }
        // Set by the "Motion" row in the loop above. It asks the engine itself, where the loop
        // asked only the saved setting and the look of the switch.
        EXPECT_TRUE(engine::ReducedMotion()) << "less motion reaches the engine at once";
        ASSERT_TRUE(w.Tap(w.Ui(kPage + "/Window/Back")));
        w.Seconds(0.3);
        EXPECT_FALSE(w.Ui(kPage)->ActiveSelf());
        EXPECT_TRUE(w.Ui(kSettings + "/Window")->ActiveSelf()) << "back leads to the settings' window";
    }
    // A restart over the same save file.
    UiWorld w(data.Root());
    ASSERT_TRUE(w.Ready()) << w.Error();
    EXPECT_EQ(AccessSettings::TextSize(), TextSizeChoice::Largest);
    EXPECT_FLOAT_EQ(engine::TextScale(), 1.4f) << "the reading size acts from the start";
    EXPECT_TRUE(engine::ReducedMotion());
    // Collected before the settings are opened, so the report has to hold the restored choices
    // without any help from the page. The loop below compares this same snapshot.
    const nlohmann::json state = engine::StateReport::Current().Collect();
    EXPECT_EQ(state["access"]["textSize"], "Largest");
    OpenSettings(w);
    ASSERT_TRUE(w.Tap(w.Ui(kSettings + "/Window/More")));
    w.Seconds(0.3);
    for (const auto& c : kSwitches) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(c.saved());
        EXPECT_TRUE(state["access"][c.stateKey].get<bool>());
        EXPECT_TRUE(LooksOn(SwitchOf(w, c.row)));
    }
    EXPECT_TRUE(w.Ui(kPage + "/Window/Size/Largest/Check")->ActiveSelf());
    // Back to the standard size: texts shrink back at once.
    engine::ui::Text* title = TextOf(w, kPage + "/Window/Ribbon/Title");
    ASSERT_NE(title, nullptr);
    // Here the title was laid out at the largest size from the start, the opposite way round from
    // the first world.
    const int largest = title->ResolvedFontSize();
    ASSERT_TRUE(w.Tap(w.Ui(kPage + "/Window/Size/Standard")));
    w.Seconds(0.2);
    EXPECT_LT(title->ResolvedFontSize(), largest);
    // At the standard scale of 1 the resolved size is the style's own. This also shows that the
    // larger size was never written into the style, from which a return would be impossible.
    EXPECT_EQ(title->ResolvedFontSize(), title->Style().fontSize);
}

TEST(MoreSettingsPage, ClosingThePanelOnThePageOpensItOnItsWindowNextTime) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    OpenSettings(w);
    ASSERT_TRUE(w.Tap(w.Ui(kSettings + "/Window/More")));
    w.Seconds(0.3);
    // The second argument makes it a closing message. The panel is closed while the page is up and
    // its back button has not been used, so something other than that button has to bring the
    // window back.
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(PanelType::SettingPanel, true));
    // The closing must be over before the panel is opened again, otherwise the reopening would
    // only interrupt it and the next checks would prove little.
    w.Seconds(0.6);
    EXPECT_FALSE(w.Ui(kSettings)->ActiveSelf());
    OpenSettings(w);
    EXPECT_TRUE(w.Ui(kSettings + "/Window")->ActiveSelf());
    EXPECT_FALSE(w.Ui(kPage)->ActiveSelf());
}

}  // namespace
