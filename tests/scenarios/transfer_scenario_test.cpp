// Moving a save between two phones of different models through the interface, played
// headless by the real program: on the first phone the settings' 轉移進度 button, the
// export (into the documents folder) and the code it shows; on the second every bad import
// (wrong code, no code, a flipped byte, cut short, empty, another program's file, a newer
// version, no file) refused with its message, then the file and the right code typed, and
// the game back on its home screen with the first phone's progress. The state reports of both phones are
// compared, and a new start of the second phone still has it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/persistence/save_transfer.h"
#include "tests/scenarios/scenario_support.h"

using scenario::ReadJson;
using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kUi = "SceneRoot/UiRoot/";
const std::string kPanel = kUi + "TransferPanel/Window/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void MakePhone(const std::string& dataDir, const std::string& model) {
    fs::create_directories(dataDir);
    std::ofstream(dataDir + "/settings.json") << nlohmann::json{{"device", {{"model", model}}}}.dump();
}

RunResult Play(const std::string& d, const std::string& dataDir, const std::string& name,
               const std::string& body) {
    std::ofstream(d + "/" + name + ".script") << body;
    return RunSleuth({"--headless", "--host-clock", "1772704800", "--data-dir", dataDir, "--screenshot-dir",
                      d + "/shots", "--script", d + "/" + name + ".script"});
}

const std::string kOpenPanel =
    "wait 2\ntap " + kUi + "HomeScreen/SettingButton\nwait 1\nscreenshot settings\ntap " + kUi +
    "SettingPanel/Window/Transfer\nwait-until " + kPanel + "Export visible 5\nwait 1\n";

// What the progress is, in a state report: the player's resources, the sign-in ladder and
// every level's state (the report adds a level's place in its chapter only once the
// selection has been visited, so that is left out).
nlohmann::json Progress(const nlohmann::json& state) {
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [chapter, list] : state["levels"]["chapters"].items())
        for (const auto& level : list)
            levels[chapter].push_back(
                {{"name", level["name"]}, {"state", level["state"]}, {"pluzz", level["pluzz"]}});
    nlohmann::json player = state["player"];
    player.erase("host_clock");  // the time of the report, not progress
    return {{"player", player}, {"levels", levels}, {"signIn", state["menus"]["signIn"]}};
}

TEST(TransferScenario, ExportOnOnePhoneAndImportOnAnotherThroughThePanel) {
    TempDir dir;
    const std::string d = dir.Path();
    const std::string phoneA = d + "/phoneA", phoneB = d + "/phoneB", documents = d + "/Documents";
    MakePhone(phoneA, "Pixel 7");
    MakePhone(phoneB, "Galaxy S24");
    fs::create_directories(documents);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);

    // Phone A: some progress (tutorial done, a level unlocked by video), then the export.
    RunResult a =
        Play(d, phoneA, "export",
             "finish-tutorial\nunlock-level KestE 3\n" + kOpenPanel + "screenshot transfer_panel\n" + "tap " +
                 kPanel + "Export\nwait 1\nscreenshot transfer_exported\nsave-text " + kPanel + "CodeShown " +
                 d + "/code.txt\ndump-state " + d + "/a.json\nquit\n");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const std::string file = documents + "/" + game::SaveTransfer::kExportFileName;
    ASSERT_TRUE(fs::is_regular_file(file));
    const std::string code = ReadText(d + "/code.txt");
    ASSERT_TRUE(game::TransferCode::Normalize(code)) << "the panel shows a code: '" << code << "'";
    EXPECT_EQ(a.output.find(*game::TransferCode::Normalize(code)), std::string::npos)
        << "the code is not logged";
    EXPECT_EQ(ReadText(phoneA + "/sleuth.log").find(*game::TransferCode::Normalize(code)), std::string::npos);

    // Phone B: a new player. Every bad file or code is refused with its message, then the
    // good file and its code move the progress.
    const std::string good = ReadText(file);
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(d + "/" + name, std::ios::binary) << bytes;
        return d + "/" + name;
    };
    std::string flipped = good, newer = good;
    flipped[80] = static_cast<char>(flipped[80] ^ 0x10);
    newer[8] = 2;
    const std::string goodCopy = put("good.sav", good);
    struct Refusal {
        const char* name;
        std::string path, typed;
        game::TransferRefusal expected;
    };
    const std::vector<Refusal> refusals = {
        {"wrong_code", goodCopy, code[0] == '2' ? "3333-3333" : "2222-2222",
         game::TransferRefusal::WrongCode},
        {"bad_code", goodCopy, "HELLO", game::TransferRefusal::BadCode},
        {"damaged", put("flipped.sav", flipped), code, game::TransferRefusal::Damaged},
        {"truncated", put("cut.sav", good.substr(0, good.size() / 2)), code, game::TransferRefusal::Damaged},
        {"empty", put("empty.sav", ""), code, game::TransferRefusal::EmptyFile},
        {"foreign", put("picture.png", ReadText(std::string(SLEUTH_SOURCE_DIR) + "/docs/gallery.png")), code,
         game::TransferRefusal::NotOurs},
        {"newer", put("newer.sav", newer), code, game::TransferRefusal::NewerVersion},
        {"missing", d + "/nothing.sav", code, game::TransferRefusal::NoFile},
    };
    auto fill = [&](const std::string& path, const std::string& typed) {
        return "tap " + kPanel + "File\npress-key erase 1100\ntype \"" + path + "\"\ntap " + kPanel +
               "Code\npress-key erase 9\ntype \"" + typed + "\"\n";
    };
    std::string script = "finish-tutorial\n" + kOpenPanel;
    for (const auto& r : refusals)
        script += fill(r.path, r.typed) + "tap " + kPanel + "Import\nwait 1\nscreenshot transfer_refused_" +
                  r.name + "\nexpect-text " + kPanel + "Status \"" + game::RefusalMessage(r.expected) +
                  "\"\n";
    script += "dump-state " + d + "/b_refused.json\n" + fill(goodCopy, code) +
              "screenshot transfer_import\n" + "tap " + kPanel + "Import\nwait-until " + kUi +
              "HomeScreen/SettingButton visible 20\nwait 2\n" + "screenshot transfer_imported\ndump-state " +
              d + "/b.json\ntap Services/ServicesOverlay/TextTipPlane/Cell/InvokeBtn\nwait 1\n" + kOpenPanel +
              "tap " + kPanel + "Restore\nwait 1\nscreenshot transfer_restore_confirm\nquit\n";
    RunResult b = Play(d, phoneB, "import", script);
    ASSERT_EQ(b.exitCode, 0) << b.output;

    const auto stateA = ReadJson(d + "/a.json");
    const auto refused = ReadJson(d + "/b_refused.json");
    const auto stateB = ReadJson(d + "/b.json");
    EXPECT_NE(Progress(refused), Progress(stateA)) << "a refused import leaves the new player's progress";
    EXPECT_EQ(Progress(stateB), Progress(stateA)) << nlohmann::json::diff(Progress(stateA), Progress(stateB));
    EXPECT_EQ(stateB["game"]["currentScene"]["name"], "Home");
    EXPECT_TRUE(fs::is_regular_file(phoneB + "/" + game::SaveTransfer::kBackupFileName));

    // A new start of phone B (its own model's cipher) has the moved progress.
    RunResult again = Play(d, phoneB, "again", "wait 2\ndump-state " + d + "/b_again.json\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Progress(ReadJson(d + "/b_again.json")), Progress(stateA));
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
