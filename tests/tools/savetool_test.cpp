/*
 * Runs the save tool's commands against saves that the game's own store wrote into scratch
 * folders, and checks the exit status, the output and the files left behind. WriteGameSave makes
 * the save for a chosen device model, and Tool runs a command in this process with both streams
 * captured. The model used for writing has to be the one used for reading, because the values are
 * enciphered with it; the tool takes it from an option or from settings.json in the data folder.
 * Status 0 means done, 1 an input that cannot be used and 2 a wrong command line. The last test
 * starts the built program to check that these statuses reach the shell.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "game/persistence/save_handler.h"
#include "game/persistence/save_object.h"
#include "tests/game/persistence/persistence_world.h"
#include "tools/savetool/save_tool.h"

using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Calls the tool's entry point directly, without a process. The arguments start at the command,
// with no program name in front, so an empty list means that no command was given.
ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = tools::RunSaveTool(args, out, err);
    return {status, out.str(), err.str()};
}

// A structured value to store beside the plain ones. Its field names become the JSON keys, so
// renaming one would change the saved text and the dump that is compared with it.
struct Card {
    std::int32_t Progress = 0;
    bool isLike = false;
    bool isUnLock = false;
    bool operator==(const Card&) const = default;
};
// Defines the JSON conversions as free functions. It has to stand in the same namespace as Card,
// or the library would not find them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Card, Progress, isLike, isUnLock)

// A save written by the game's own code, on a device with the given model.
void WriteGameSave(const ScratchDir& dir, const std::string& model = "Desktop") {
    // The store is started before the first SaveObject is used. The model given here is the one
    // the tool must later be told, or find in the settings.
    GameWorld w(dir.Path(), test_support::DeviceSettings("Sleuth", model));
    w.StartStore();
    game::SaveObject<std::int32_t>("energe", 100).SetValue(80, true);
    // The stored 80 differs from the default of 100, so a dump that shows 80 cannot have taken it
    // from the default.
    game::SaveObject<std::string>("name", "").SetValue("偵探", true);
    game::SaveObject<Card>("home_KE", {}).SetValue({40, false, true}, true);
    // Has to come before step_1 is set, because the dump is expected to show that value under slot
    // 12 and not among the sys values.
    game::SaveHandler::LoadTempData(12);
    game::SaveObject<bool>("step_1", false, false, 0).SetValue(true, true);
    w.Frames(1);
}

TEST(SaveTool, DumpsASaveWrittenByTheGame) {
    ScratchDir dir;
    WriteGameSave(dir);
    // Neither a model nor a settings file is given, so this also checks that the tool's defaults
    // fit a save written on "Desktop".
    const ToolRun r = Tool({"dump", "--data-dir", dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["read_from"], "current");
    EXPECT_EQ(doc["sys"]["energe"], 80);
    EXPECT_EQ(doc["sys"]["name"], "偵探");
    EXPECT_EQ(doc["sys"]["home_KE"],
              (nlohmann::json{{"Progress", 40}, {"isLike", false}, {"isUnLock", true}}));
    // The 12 is the slot that LoadTempData opened in WriteGameSave.
    EXPECT_EQ(doc["sys"]["__es"], (nlohmann::json{0, 12}));
    EXPECT_EQ(doc["slots"]["12"]["0"]["step_1"], true);
}

TEST(SaveTool, MarksEntriesThatDoNotDecipherAndNeverTouchesTheFiles) {
    ScratchDir dir;
    WriteGameSave(dir, "Pixel 7");  // the values' IV comes from another model
    const std::string before = test_support::ReadBytes(dir.File("game.sav"));
    const ToolRun wrong = Tool({"dump", "--data-dir", dir.Path()});
    // A wrong model is not a failure of the command: the file itself still reads, so the status is
    // 0 and the entries that do not decipher are marked in place.
    ASSERT_EQ(wrong.status, 0) << wrong.err;
    const auto doc = nlohmann::json::parse(wrong.out);
    EXPECT_TRUE(doc["sys"]["energe"].contains("<undecipherable>")) << doc["sys"]["energe"];
    const ToolRun right = Tool({"dump", "--data-dir", dir.Path(), "--device-model", "Pixel 7"});
    EXPECT_EQ(nlohmann::json::parse(right.out)["sys"]["energe"], 80);

    std::string damaged = before;
    // Flips the lowest bit of the middle byte, which changes the file whatever that byte was and
    // leaves its length alone.
    damaged[damaged.size() / 2] ^= 1;
    test_support::WriteBytes(dir.File("game.sav"), damaged);
    // The right model is given this time, so the flipped bit is the only thing wrong.
    const ToolRun broken = Tool({"dump", "--data-dir", dir.Path(), "--device-model", "Pixel 7"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("does not authenticate"), std::string::npos) << broken.err;
    // Compared with the damaged bytes and not with the earlier ones: the tool must neither repair
    // the file nor set it aside under another name.
    EXPECT_EQ(test_support::ReadBytes(dir.File("game.sav")), damaged) << "inspection moves nothing aside";
    EXPECT_FALSE(test_support::Exists(dir.File("game.sav.damaged-1")));
}

// Export on one phone, show, import on a phone of another model: the tool and the
// game's panel write and read the same file.
TEST(SaveTool, ExportShowAndImportMoveTheProgressBetweenModels) {
    ScratchDir phoneA, phoneB, documents;
    // Both phones get a settings file, so the commands below find each model in the data folder
    // and need no --device-model.
    test_support::WriteBytes(phoneA.File("settings.json"),
                             test_support::DeviceSettings("Sleuth", "Pixel 7").dump());
    test_support::WriteBytes(phoneB.File("settings.json"),
                             test_support::DeviceSettings("Sleuth", "Galaxy S24").dump());
    WriteGameSave(phoneA, "Pixel 7");
    const std::string file = documents.File("progress.sav");

    // The file at the target is not an export, so the command must refuse with status 1 and leave
    // its bytes alone.
    test_support::WriteBytes(file, "a note of the player's");
    EXPECT_EQ(Tool({"export", "--data-dir", phoneA.Path(), "--out", file}).status, 1);
    EXPECT_EQ(test_support::ReadBytes(file), "a note of the player's")
        << "only an earlier export is replaced";
    // The note has to go first, or the export below would be refused again.
    std::filesystem::remove(file);

    const ToolRun exported = Tool({"export", "--data-dir", phoneA.Path(), "--out", file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const auto at = exported.out.find("transfer code: ");
    ASSERT_NE(at, std::string::npos) << exported.out;
    // "transfer code: " is 15 characters long, so the code starts at at + 15. It takes 9
    // characters: four, a dash and four, in the same form as 2222-2222 below.
    const std::string code = exported.out.substr(at + 15, 9);

    const ToolRun shown = Tool({"show", "--code", code, file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["tables"]["sys"]["energe"], 80);

    // Kept for the last check of this test: an import brings progress over but must leave the
    // second phone's settings, and with them its model, byte for byte as they were.
    const std::string before = test_support::ReadBytes(phoneB.File("settings.json"));
    const ToolRun wrong = Tool({"import", "--data-dir", phoneB.Path(), "--code", "2222-2222", file});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("轉移碼不正確"), std::string::npos) << wrong.err;
    // The refused import must not leave even a new save file behind on a phone that had none.
    EXPECT_FALSE(test_support::Exists(phoneB.File("game.sav")));

    const ToolRun imported = Tool({"import", "--data-dir", phoneB.Path(), "--code", code, file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Without --device-model the dump uses the second phone's "Galaxy S24". The values can only be
    // read if the import enciphered them again for that model, since a plain copy would still be
    // tied to "Pixel 7".
    const ToolRun dump = Tool({"dump", "--data-dir", phoneB.Path()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const auto doc = nlohmann::json::parse(dump.out);
    EXPECT_EQ(doc["sys"]["energe"], 80) << "enciphered for the second phone's model";
    EXPECT_EQ(doc["sys"]["name"], "偵探");
    EXPECT_EQ(doc["slots"]["12"]["0"]["step_1"], true);
    // The backup is written even though this phone had no game.sav before the import.
    EXPECT_TRUE(test_support::Exists(phoneB.File("transfer_backup.sav")));
    EXPECT_EQ(test_support::ReadBytes(phoneB.File("settings.json")), before);
}

TEST(SaveTool, TakesTheProductNameAndModelFromTheDataFoldersSettings) {
    ScratchDir dir;
    // Both the product name and the model differ from the "Sleuth" and "Desktop" of the other
    // saves, so the tool has to take both from the file to read the value.
    const auto settings = test_support::DeviceSettings("偵探事務所", "Pixel 7");
    test_support::WriteBytes(dir.File("settings.json"), settings.dump());
    {
        // The inner block ends the game's world before the tool opens the same folder.
        GameWorld w(dir.Path(), settings);
        w.StartStore();
        game::SaveObject<std::int32_t>("energe", 100).SetValue(64, true);
        w.Frames(1);
    }
    const ToolRun r = Tool({"dump", "--data-dir", dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["sys"]["energe"], 64);
}

// The cipher text depends on the key, the IV source and the value alone, with nothing random in
// it, which is why it can be compared with fixed strings. Each row runs both ways, so an error
// that encrypting and decrypting share would still show against the fixed text.
TEST(SaveTool, CipherCommandsMatchTheIndependentVectors) {
    const struct {
        const char* key;
        const char* ivSource;
        const char* json;
        const char* cipher;
    } vectors[] = {
        {"energe_count", "SleuthDesktop", "100", "LHxI+6iuMRwoUP3HUkGpQw=="},
        {"", "SleuthDesktop", "false", "NxDfS3RAg+gFcfUMj+Uqkw=="},
        {"提示次數", "偵探Pixel 7", "\"第一章：兇手是誰？\"", "kTFbpSx/30gF05usm5S4jlmIIo7bZU1TseM0J7smiuk="},
        {"home_KE", "SleuthDesktop", R"({"Progress":40,"isLike":false,"isUnLock":true})",
         "EMGF2x/Ypqj+IIMDYXWlBv/Ln6JbU9QwFrhgeqCM82s3pXVX2odQTmqX0hHsN6VA"},
    };
    for (const auto& v : vectors) {
        const ToolRun e = Tool({"encrypt-value", "--key", v.key, "--iv-source", v.ivSource, v.json});
        EXPECT_EQ(e.status, 0) << e.err;
        EXPECT_EQ(e.out, std::string(v.cipher) + "\n") << v.key;
        const ToolRun d = Tool({"decrypt-value", "--key", v.key, "--iv-source", v.ivSource, v.cipher});
        EXPECT_EQ(d.out, std::string(v.json) + "\n") << v.key;
    }
}

// Status 2 covers a command line that is wrong in itself, including a value to encrypt that is not
// JSON. Status 1 covers a correct command whose input does not read: no save in the folder, text
// that is not Base64, or a cipher text made under another key.
TEST(SaveTool, BadUseAndUnreadableInputsFailWithAMessage) {
    ScratchDir empty;
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {"no command", {}, 2, "no command"},
        {"unknown command", {"restore"}, 2, "unknown command restore"},
        {"dump without folder", {"dump"}, 2, "needs --data-dir"},
        {"option without value", {"dump", "--data-dir"}, 2, "needs a value"},
        {"unknown option",
         {"dump", "--data-dir", empty.Path(), "--verbose", "1"},
         2,
         "unknown option --verbose"},
        {"no save in the folder", {"dump", "--data-dir", empty.Path()}, 1, "no save file at"},
        {"encrypt without key", {"encrypt-value", "--iv-source", "S", "1"}, 2, "needs --key and --iv-source"},
        {"encrypt of non-JSON",
         {"encrypt-value", "--key", "k", "--iv-source", "S", "{oops"},
         2,
         "not JSON text"},
        {"decrypt of non-Base64",
         {"decrypt-value", "--key", "k", "--iv-source", "S", "@@@@"},
         1,
         "not Base64"},
        {"decrypt under another key",
         {"decrypt-value", "--key", "k", "--iv-source", "SleuthDesktop", "LHxI+6iuMRwoUP3HUkGpQw=="},
         1,
         "does not decipher"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // On failure nothing goes to standard output, so a script that reads it cannot mistake a
        // message for a result.
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

// dump on odd things in place of the save file or the settings: a message that names
// what is wrong, never a block on a FIFO, never an abort, and nothing moved.
TEST(SaveTool, DumpOfOddFilesSaysWhatIsWrongWithoutBlocking) {
    // The save rows expect status 1, since there is nothing to dump. The settings rows expect 0:
    // the tool reports the odd file and still dumps the save. Opening a FIFO for reading normally
    // waits for a writer, and none comes here, while /dev/zero has no end, so a tool that simply
    // read either would hang the test.
    const struct {
        const char* name;
        const char* file;
        void (*make)(const std::string& path);
        int status;
        const char* message;
    } cases[] = {
        {"save is a folder", "game.sav", [](const std::string& p) { std::filesystem::create_directory(p); },
         1, "is a folder"},
        {"save is a FIFO", "game.sav", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, 1,
         "is a FIFO"},
        {"save links to a device", "game.sav",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 1, "is a device"},
        {"save is empty", "game.sav", [](const std::string& p) { test_support::WriteBytes(p, ""); }, 1,
         "does not read"},
        {"settings is a FIFO", "settings.json", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, 0,
         "is a FIFO"},
        {"settings is a folder", "settings.json",
         [](const std::string& p) { std::filesystem::create_directory(p); }, 0, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // Only the settings rows get a real save. For the others the name game.sav must stay free,
        // because creating a folder, FIFO or link there would fail on an existing file.
        if (std::string(c.file) != "game.sav") WriteGameSave(dir);
        c.make(dir.File(c.file));
        const ToolRun r = Tool({"dump", "--data-dir", dir.Path()});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // symlink_status looks at the link itself and does not follow it, so this checks that the
        // entry in the folder is still there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.File(c.file))));
    }
}

TEST(SaveTool, TheProgramExitsWithTheToolsStatus) {
    ScratchDir dir;
    WriteGameSave(dir);
    // Only standard output is redirected, so error messages stay visible in the test's log. The
    // path is not quoted, so the scratch folder's path must hold no spaces. The shell creates
    // out.json inside the data folder before the program starts.
    const std::string command =
        std::string(SAVETOOL_BINARY) + " dump --data-dir " + dir.Path() + " > " + dir.File("out.json");
    // std::system returns a wait status, not the exit code, so WEXITSTATUS is needed on both
    // calls.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_EQ(nlohmann::json::parse(test_support::ReadBytes(dir.File("out.json")))["sys"]["energe"], 80);
    // The missing --data-dir is a wrong command line and gives 2, as in the table of bad uses. The
    // expected message is thrown away to keep it out of the log.
    const std::string bad = std::string(SAVETOOL_BINARY) + " dump 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

}  // namespace
