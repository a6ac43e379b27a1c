// The transfer panel of the real pack: opened from the settings panel's button, an
// export into the documents folder shows its code; and the way its fields take typing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/rx/message_broker.h"
#include "game/panels/transfer_panel_script.h"
#include "game/persistence/save_transfer.h"
#include "game/startup/message_faces.h"
#include "tests/game/level_ui/ui_world.h"
#include "tests/support/temp_pack.h"

namespace {

using game::TypedLine;
using ui_test::UiWorld;

// Reads the text found under a path inside the panel. If the object or its Text is absent, the
// result is a marker naming the path, so a failed comparison shows what was looked for instead of
// the test crashing on a null pointer.
std::string TextAt(engine::GameObject* panel, const std::string& path) {
    engine::GameObject* o = panel->Find(path);
    auto* t = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return t ? t->GetText() : "<no text at " + path + ">";
}

TEST(TransferPanel, TheSettingsButtonOpensItAndAnExportShowsItsCode) {
    test_support::TempPack data;
    const std::string documents = data.Root() + "/Documents";
    std::filesystem::create_directories(documents);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    {
        // The folder exists and the variable is set before the world starts, and the inner scope
        // ends the world before the variable is removed again.
        UiWorld w(data.Root() + "/data");
        ASSERT_TRUE(w.Ready()) << w.Error();
        engine::GameObject* panel = w.Ui("TransferPanel(Clone)");
        ASSERT_NE(panel, nullptr) << "the home scene places the transfer panel";
        EXPECT_FALSE(panel->ActiveSelf()) << "hidden until asked for";
        engine::rx::MessageBroker::Default().Publish(game::MakePanelMessage(game::PanelType::SettingPanel));
        w.Seconds(0.5);
        ASSERT_TRUE(w.Tap(w.Ui("SettingPanel(Clone)/Window/Transfer")));
        w.Seconds(0.5);
        ASSERT_TRUE(panel->ActiveSelf());
        const std::string file = documents + "/" + game::SaveTransfer::kExportFileName;
        EXPECT_EQ(TextAt(panel, "Window/Folder"), documents);
        EXPECT_EQ(TextAt(panel, "Window/File"), file);
        EXPECT_FALSE(panel->Find("Window/Restore")->GetComponent<engine::ui::Button>()->Interactable())
            << "nothing to go back to yet";

        ASSERT_TRUE(w.Tap(panel->Find("Window/Export")));
        w.Seconds(0.2);
        // The code is not known in advance, so the check is that Normalize accepts the text on
        // screen as a transfer code.
        EXPECT_TRUE(game::TransferCode::Normalize(TextAt(panel, "Window/CodeShown")))
            << TextAt(panel, "Window/CodeShown");
        EXPECT_EQ(TextAt(panel, "Window/Status"), game::TransferPanelScript::kExported);
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
    }
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

TEST(TypedLine, TypingAndErasingAsAFieldShowsThem) {
    // value is what the line stores, shown what the field displays. A transfer code is stored
    // without its dash: typing k7qm-3x stores K7QM3X and shows K7QM-3X, the dash being put in
    // after four characters once more follow.
    struct Case {
        TypedLine::Kind kind;
        std::string start, typed;
        // Counted in characters of value, not in bytes. Erasing 2 from K7QM3 leaves K7Q, as the
        // shown dash does not count, and erasing 9 from a two-character path stops at empty.
        int erases;
        std::string value, shown;
    };
    const std::vector<Case> cases = {
        {TypedLine::Kind::TransferCode, "", "k7qm-3x", 0, "K7QM3X", "K7QM-3X"},
        {TypedLine::Kind::TransferCode, "K7QM", "3xpa99", 0, "K7QM3XPA", "K7QM-3XPA"},  // 8 at most
        {TypedLine::Kind::TransferCode, "", "0O1IL 碼", 0, "", ""},                     // look-alikes dropped
        {TypedLine::Kind::TransferCode, "K7QM3", "", 2, "K7Q", "K7Q"},
        {TypedLine::Kind::Path, "/home/偵探", "", 1, "/home/偵", "/home/偵"},  // a whole character
        {TypedLine::Kind::Path, "", "/tmp/進度.sav", 0, "/tmp/進度.sav", "/tmp/進度.sav"},
        {TypedLine::Kind::Path, "/a", "", 9, "", ""},
        {TypedLine::Kind::Path, "", "a\tb\nc", 0, "abc", "abc"},  // no control characters
    };
    for (const auto& c : cases) {
        TypedLine line{c.kind, c.start};
        line.Type(c.typed, c.erases);
        EXPECT_EQ(line.value, c.value) << c.start << " + " << c.typed;
        EXPECT_EQ(line.Shown(), c.shown) << c.start << " + " << c.typed;
    }

    // A path is cut at its byte limit on a character's edge, never inside one.
    TypedLine path{TypedLine::Kind::Path, std::string(TypedLine::kMaxPathBytes - 1, 'a')};
    // One byte is free and the first character takes three in UTF-8, so nothing is added and the
    // path keeps its length.
    path.Type("進度", 0);
    EXPECT_EQ(path.value, std::string(TypedLine::kMaxPathBytes - 1, 'a'));
}

}  // namespace
