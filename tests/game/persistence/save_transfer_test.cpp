#include "game/persistence/save_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/storage/preferences.h"
#include "game/persistence/save_object.h"
#include "tests/game/persistence/persistence_world.h"

using game::SaveTransfer;
using game::TransferCode;
using game::TransferFile;
using game::TransferRefusal;
using test_support::DeviceSettings;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a folder with its bytes: "changes nothing" is checked byte for byte.
std::map<std::string, std::string> FolderBytes(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().string()] = ReadBytes(e.path().string());
    return out;
}

// Progress made by the game's own code: system values, a level's slot, sign-in days,
// and a preference that belongs to the phone only (the list's scroll position).
void MakeProgress(std::int32_t energy, const std::string& name) {
    game::SaveObject<std::int32_t>("energe", 100).SetValue(energy, true);
    game::SaveObject<std::string>("name", "").SetValue(name, true);
    game::SaveHandler::LoadTempData(12);
    game::SaveObject<bool>("step_1", false, false, 0).SetValue(true, true);
    game::SaveHandler::LoadTempData(0);
    auto& prefs = engine::Preferences::Current();
    prefs.SetInt("qiandao_times_key", 3);
    prefs.SetInt("ScrollLevelIndexKest_T", 9);
    prefs.Save();
}

// Phone A (one model) exports; the file and its code.
struct Exported {
    std::string path, code;
};

Exported ExportFromPhoneA(const ScratchDir& phone, const ScratchDir& documents) {
    GameWorld w(phone.Path(), DeviceSettings("Sleuth", "Pixel 7"));
    w.StartStore();
    MakeProgress(37, "偵探");
    w.Frames(1);
    const auto r = SaveTransfer::Export(documents.Path());
    EXPECT_TRUE(r.ok()) << r.detail;
    return {r.path, r.code};
}

TEST(SaveTransfer, MovesTheProgressToAPhoneOfAnotherModelAndCanGoBack) {
    ScratchDir phoneA, phoneB, documents;
    const Exported file = ExportFromPhoneA(phoneA, documents);
    ASSERT_EQ(file.path, documents.Path() + "/" + SaveTransfer::kExportFileName);
    // The code is shown to the player only: it is in neither phone's files nor the export.
    for (const auto& [path, bytes] : FolderBytes(phoneA.Path()))
        EXPECT_EQ(bytes.find(TransferCode::Normalize(file.code).value()), std::string::npos) << path;

    {
        GameWorld w(phoneB.Path(), DeviceSettings("Sleuth", "Galaxy S24"));
        w.StartStore();
        MakeProgress(90, "舊的偵探");
        engine::Preferences::Current().SetInt("ScrollLevelIndexKest_T", 2);
        w.Frames(1);
        game::SaveObject<std::int32_t> energyOnScreen("energe", 100);  // a value the game holds live
        ASSERT_EQ(energyOnScreen.Value(), 90);

        // Typed in lower case and without the dash, as a player may.
        std::string typed = TransferCode::Normalize(file.code).value();
        for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto r = SaveTransfer::Import(file.path, typed);
        ASSERT_TRUE(r.ok()) << r.detail;
        EXPECT_EQ(energyOnScreen.Value(), 37) << "held values read the imported progress at once";
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "偵探");
        EXPECT_EQ(engine::Preferences::Current().GetInt("qiandao_times_key", 0), 3);
        EXPECT_EQ(engine::Preferences::Current().GetInt("ScrollLevelIndexKest_T", 0), 2) << "the phone's own";
        game::SaveHandler::LoadTempData(12);
        EXPECT_TRUE(game::SaveHandler::GetTempData<bool>("step_1", false));
        EXPECT_TRUE(SaveTransfer::HasBackup());
    }
    {
        // Enciphered for phone B's model: a new start there reads it.
        GameWorld w(phoneB.Path(), DeviceSettings("Sleuth", "Galaxy S24"));
        w.StartStore();
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::int32_t>("energe", 0), 37);
        const auto back = SaveTransfer::RestoreBackup();
        ASSERT_TRUE(back.ok()) << back.detail;
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "舊的偵探");
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::int32_t>("energe", 0), 90);
        // Going back can be undone: the imported progress is the backup now.
        ASSERT_TRUE(SaveTransfer::RestoreBackup().ok());
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "偵探");
    }
}

std::string Flip(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

TEST(SaveTransfer, RefusesBadImportsAndChangesNothing) {
    ScratchDir phoneA, documents;
    const Exported file = ExportFromPhoneA(phoneA, documents);
    const std::string good = ReadBytes(file.path);
    const std::string code = file.code;
    const std::string otherCode = code[0] == '2' ? "3333-3333" : "2222-2222";
    auto newer = good;
    newer[8] = 2;

    struct Case {
        const char* name;
        std::function<std::string()> bytes;  // the file as it reaches the player
        std::string typed;
        TransferRefusal expected;
    };
    const std::vector<Case> cases = {
        {"a wrong code", [&] { return good; }, otherCode, TransferRefusal::WrongCode},
        {"text that is no code", [&] { return good; }, "HELLO", TransferRefusal::BadCode},
        {"one byte flipped in the salt", [&] { return Flip(good, 20); }, code, TransferRefusal::Damaged},
        {"one byte flipped in the body", [&] { return Flip(good, TransferFile::kHeaderSize + 5); }, code,
         TransferRefusal::Damaged},
        {"one byte flipped in the last byte", [&] { return Flip(good, good.size() - 1); }, code,
         TransferRefusal::Damaged},
        {"cut short", [&] { return good.substr(0, good.size() / 2); }, code, TransferRefusal::Damaged},
        {"an empty file", [] { return std::string(); }, code, TransferRefusal::EmptyFile},
        {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }, code,
         TransferRefusal::NotOurs},
        {"the game's own save file", [&] { return ReadBytes(phoneA.Path() + "/game.sav"); }, code,
         TransferRefusal::NotOurs},
        {"a newer version", [&] { return newer; }, code, TransferRefusal::NewerVersion},
    };

    ScratchDir phoneB, incoming;
    GameWorld w(phoneB.Path(), DeviceSettings("Sleuth", "Galaxy S24"));
    w.StartStore();
    MakeProgress(90, "舊的偵探");
    w.Frames(1);
    const auto before = FolderBytes(phoneB.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = incoming.Path() + "/progress.sav";
        WriteBytes(path, c.bytes());
        const auto r = SaveTransfer::Import(path, c.typed);
        EXPECT_EQ(r.refusal, c.expected) << r.detail;
        EXPECT_FALSE(game::RefusalMessage(r.refusal).empty());
        w.Frames(2);
        EXPECT_EQ(FolderBytes(phoneB.Path()), before);
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "舊的偵探");
    }
    const auto missing = SaveTransfer::Import(incoming.Path() + "/nothing.sav", code);
    EXPECT_EQ(missing.refusal, TransferRefusal::NoFile);
    EXPECT_EQ(SaveTransfer::RestoreBackup().refusal, TransferRefusal::NoBackup);
    EXPECT_EQ(FolderBytes(phoneB.Path()), before);
}

// The save file does not take the new progress (a full disk, a failing write): the import
// says so and the phone keeps its progress, in memory and on disk, with no backup left.
TEST(SaveTransfer, AnImportTheSaveFileCannotTakeChangesNothing) {
    ScratchDir phoneA, documents, phoneB;
    const Exported file = ExportFromPhoneA(phoneA, documents);
    test_support::FaultyFileSystem fs;
    GameWorld w(phoneB.Path(), DeviceSettings("Sleuth", "Galaxy S24"));
    w.StartStore(&fs);
    MakeProgress(90, "舊的偵探");
    engine::Preferences::Current().SetInt("qiandao_times_key", 5);
    engine::Preferences::Current().Save();
    w.Frames(1);
    const auto before = FolderBytes(phoneB.Path());
    for (auto fault :
         {test_support::Fault::Write, test_support::Fault::DiskFull, test_support::Fault::Rename}) {
        SCOPED_TRACE(test_support::FaultName(fault));
        fs.fault = fault;
        const auto r = SaveTransfer::Import(file.path, file.code);
        EXPECT_EQ(r.refusal, TransferRefusal::CannotWrite) << r.detail;
        EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "舊的偵探");
        EXPECT_EQ(engine::Preferences::Current().GetInt("qiandao_times_key", 0), 5);
        EXPECT_EQ(FolderBytes(phoneB.Path()), before);
        EXPECT_FALSE(SaveTransfer::HasBackup());
    }
    fs.fault = test_support::Fault::None;
    ASSERT_TRUE(SaveTransfer::Import(file.path, file.code).ok()) << "once the disk takes it";
    EXPECT_EQ(game::SaveHandler::GetSystemData<std::string>("name", ""), "偵探");
}

TEST(SaveTransfer, ExportsOnlyIntoAFolderAndOverAnEarlierExport) {
    ScratchDir phone, documents;
    GameWorld w(phone.Path());
    w.StartStore();
    EXPECT_EQ(SaveTransfer::Export(documents.Path() + "/no such folder").refusal, TransferRefusal::BadFolder);

    const std::string target = documents.Path() + "/" + SaveTransfer::kExportFileName;
    WriteBytes(target, "the player's own notes");
    EXPECT_EQ(SaveTransfer::Export(documents.Path()).refusal, TransferRefusal::NotOurFile);
    EXPECT_EQ(ReadBytes(target), "the player's own notes");

    std::filesystem::remove(target);
    const auto first = SaveTransfer::Export(documents.Path() + "/");
    ASSERT_TRUE(first.ok()) << first.detail;
    const auto second = SaveTransfer::Export(documents.Path());
    ASSERT_TRUE(second.ok()) << second.detail;
    EXPECT_NE(first.code, second.code);
    TransferRefusal refusal = TransferRefusal::None;
    std::string why;
    EXPECT_FALSE(TransferFile::Open(ReadBytes(target), *TransferCode::Normalize(first.code), &refusal, &why));
    EXPECT_EQ(refusal, TransferRefusal::WrongCode) << "the earlier export was replaced";
    EXPECT_TRUE(TransferFile::Open(ReadBytes(target), *TransferCode::Normalize(second.code), &refusal, &why))
        << why;
}

TEST(TransferCode, ReadsWhatPlayersTypeAndNothingElse) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"K7QM-3XPA", "K7QM3XPA"},   {"k7qm3xpa", "K7QM3XPA"},     {" K7QM 3XPA ", "K7QM3XPA"},
        {"K7QM-3XP", std::nullopt},  {"K7QM-3XPA2", std::nullopt}, {"K7QM-3XP0", std::nullopt},
        {"K7QM-3XPO", std::nullopt}, {"K7QM-3XPI", std::nullopt},  {"K7QM-3XP1", std::nullopt},
        {"", std::nullopt},          {"K7QM-3XP點", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(TransferCode::Normalize(typed), expected) << typed;

    std::set<std::string> seen;
    std::map<char, int> counts;
    for (int i = 0; i < 400; ++i) {
        const std::string code = TransferCode::New();
        ASSERT_EQ(code.size(), 9u);
        EXPECT_EQ(code[4], '-');
        const auto plain = TransferCode::Normalize(code);
        ASSERT_TRUE(plain) << code;
        seen.insert(*plain);
        for (char c : *plain) ++counts[c];
    }
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_EQ(counts.size(), TransferCode::kAlphabet.size()) << "every character of the alphabet is used";
}

}  // namespace
