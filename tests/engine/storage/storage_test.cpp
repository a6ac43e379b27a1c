/*
 * Checks how saves and preferences survive damage and failed writes, using files in a scratch
 * folder. The tests write one or more generations, spoil the bytes or make one step of a write
 * fail through FaultyFileSystem, and then open a new store to see what is left. They hold the
 * store to a few rules: a failed write does not lose the last good file, the generation before it
 * stays in .bak, and unreadable files are moved to a numbered .damaged name. The preference tests
 * also need a Runtime, because changed values are written as frames run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/encrypted_store.h"
#include "engine/storage/preferences.h"
#include "tests/engine/storage/storage_test_support.h"

using namespace engine::storage;
using test_support::Fault;
using test_support::ScratchDir;

namespace {

constexpr std::uint32_t kFastRounds = 1000;  // the derivation itself is not under test here

// Tests that inject faults pass their own file system here. The options hold a bare pointer, so
// that object must outlive the store.
EncryptedStoreOptions StoreAt(const std::string& path, std::string password = "Sleuth",
                              FileSystem* fs = nullptr) {
    EncryptedStoreOptions o;
    o.path = path;
    o.password = std::move(password);
    o.fs = fs;
    o.rounds = kFastRounds;
    return o;
}

// Writes a store holding {"sys": {"generation": n}} and returns the file's bytes.
std::string WriteGeneration(const std::string& path, int n) {
    EncryptedStore store(StoreAt(path));
    // Opening first matters: a file already at the path is loaded and becomes the backup on
    // Commit. Calling this twice on one path therefore leaves generation 2 as the current file and
    // 1 as the backup.
    store.Open();
    store.Set("sys", {{"generation", n}});
    std::string error;
    // An EXPECT, because an ASSERT macro returns without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(store.Commit(&error)) << error;
    return test_support::ReadBytes(path);
}

// Gives -1 when there is no "sys" key, a number the tests never write, so an empty store cannot
// pass for a loaded one.
int GenerationIn(const EncryptedStore& store) {
    const auto* sys = store.Find("sys");
    return sys ? sys->at("generation").get<int>() : -1;
}

TEST(EncryptedStore, KeysSurviveAReopenAndTheFileHoldsNoPlainText) {
    ScratchDir dir;
    {
        // The block destroys this store before the file is opened again, so what is found later
        // can only come from disk.
        EncryptedStore store(StoreAt(dir.File("game.sav")));
        // With no file yet, None is the normal answer of a first start.
        EXPECT_EQ(store.Open().source, Generation::None);
        store.Set("sys", {{"偵探", "線索在花園"}});
        store.Set("data_3", {{"0", {{"k", "v"}}}});
        std::string error;
        ASSERT_TRUE(store.Commit(&error)) << error;
        EXPECT_FALSE(store.Dirty());
    }
    const std::string bytes = test_support::ReadBytes(dir.File("game.sav"));
    // Looks for part of a stored value and then for a key name, since neither may be readable in
    // the file.
    EXPECT_EQ(bytes.find("線索"), std::string::npos);
    EXPECT_EQ(bytes.find("data_3"), std::string::npos);

    EncryptedStore again(StoreAt(dir.File("game.sav")));
    EXPECT_EQ(again.Open().source, Generation::Primary);
    EXPECT_EQ(again.Find("sys")->at("偵探"), "線索在花園");
    // The keys come back in sorted order, not in the order they were set.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"data_3", "sys"}));
    // Remove tells whether the key was there, so the second call gives false. The successful one
    // leaves a change to be written.
    EXPECT_TRUE(again.Remove("data_3"));
    EXPECT_FALSE(again.Remove("data_3"));
    EXPECT_TRUE(again.Dirty());
}

TEST(EncryptedStore, EachWriteKeepsThePreviousGenerationAsBackup) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    EncryptedStore store(StoreAt(path));
    store.Open();
    std::string error;
    store.Set("sys", {{"generation", 1}});
    ASSERT_TRUE(store.Commit(&error));
    EXPECT_FALSE(test_support::Exists(path + ".bak")) << "a first write has nothing to keep";
    const std::string first = test_support::ReadBytes(path);
    store.Set("sys", {{"generation", 2}});
    ASSERT_TRUE(store.Commit(&error));
    // Two seals of the same content differ in their bytes, so equal bytes show that the old file
    // itself was kept and not written anew.
    EXPECT_EQ(test_support::ReadBytes(path + ".bak"), first);
    EXPECT_FALSE(test_support::Exists(path + ".tmp"));
    EXPECT_EQ(store.CommitCount(), 2u);
}

// One bad file each; every row is checked with and without a good backup beside it.
struct BadFile {
    const char* name;
    // Takes the bytes of a good file and returns the bad ones. A plain function pointer accepts
    // only lambdas that capture nothing, so a row has to work from its argument alone.
    std::string (*damage)(const std::string& good);
};

// Toggling one bit always changes the byte, whatever it held. The position must lie inside the
// string; the caller's bytes stay untouched because the string is a copy.
std::string Flip(std::string s, size_t at) {
    s[at] = static_cast<char>(s[at] ^ 0x20);
    return s;
}

// The offsets follow the layout of the sealed file: magic at the start, version at 8, the rounds
// and the salt after it, the length field at 44 to 51, then the body, with the tag at the end. If
// the header changes, these numbers must move with it, or rows will damage a different field from
// the one they name.
const BadFile kBadFiles[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated to 10 bytes", [](const std::string& g) { return g.substr(0, 10); }},
    {"truncated inside the header", [](const std::string& g) { return g.substr(0, 51); }},
    {"truncated inside the body", [](const std::string& g) { return g.substr(0, g.size() - 20); }},
    {"one byte short", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"flipped byte in the magic", [](const std::string& g) { return Flip(g, 2); }},
    {"flipped byte in the salt", [](const std::string& g) { return Flip(g, 20); }},
    {"flipped byte in the rounds", [](const std::string& g) { return Flip(g, 13); }},
    {"flipped byte in the body", [](const std::string& g) { return Flip(g, 60); }},
    {"flipped byte in the tag", [](const std::string& g) { return Flip(g, g.size() - 3); }},
    {"huge length field",
     [](const std::string& g) {
         std::string s = g;
         // Eight bytes of 0xff give the largest 64-bit length in either byte order. A size check
         // that added the header length to it would wrap round to a small number.
         for (size_t i = 44; i < 52; ++i) s[i] = '\xff';
         return s;
     }},
    {"version from the future",
     [](const std::string& g) {
         std::string s = g;
         s[8] = 9;
         return s;
     }},
    {"another file's content",
     [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n not a save at all", 26); }},
    {"broken JSON inside a valid envelope",
     [](const std::string& g) {
         // Opening the good file recovers its parameters, and the cut-off JSON is sealed with the
         // same ones. Password and tag are then right, so only the JSON parser can refuse it.
         SealParams params;
         std::string why;
         if (!SealedBox::Open(g, "Sleuth", &params, &why)) return std::string();
         return SealedBox::Seal("{\"sys\": {\"generation\": ", "Sleuth", params);
     }},
    {"enciphered under another password",
     [](const std::string&) {
         // Everything but the password is valid here. If the file were accepted anyway, generation
         // 9 would show up where the tests expect 1 or nothing.
         return SealedBox::Seal("{\"sys\":{\"generation\":9}}", "Other", SealedBox::NewParams(kFastRounds));
     }},
};

// Every row of the table runs through both tests below, once with a backup beside the bad file and
// once without.
class BadSaveFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSaveFile, IsKeptAsideAndTheBackupIsLoaded) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    WriteGeneration(path, 1);
    const std::string good = WriteGeneration(path, 2);  // generation 1 is now the backup
    const std::string bad = GetParam().damage(good);
    test_support::WriteBytes(path, bad);

    EncryptedStore store(StoreAt(path));
    engine::LogCapture log;
    const LoadReport report = store.Open();
    EXPECT_EQ(report.source, Generation::Backup);
    EXPECT_EQ(GenerationIn(store), 1);
    ASSERT_EQ(report.keptAside.size(), 1u);
    EXPECT_EQ(report.keptAside[0], path + ".damaged-1");
    EXPECT_EQ(test_support::ReadBytes(path + ".damaged-1"), bad) << "the damaged file is kept byte for byte";
    // The bad file was moved and not copied, so the current name is free until the next write.
    EXPECT_FALSE(test_support::Exists(path));

    // The next write must not push the backup that read out of its place.
    const std::string backup = test_support::ReadBytes(path + ".bak");
    store.Set("sys", {{"generation", 3}});
    std::string error;
    ASSERT_TRUE(store.Commit(&error)) << error;
    // With no current file there is nothing to turn into a backup, so generation 1 stays in .bak
    // beside the new generation 3.
    EXPECT_EQ(test_support::ReadBytes(path + ".bak"), backup);
    EncryptedStore reread(StoreAt(path));
    EXPECT_EQ(reread.Open().source, Generation::Primary);
    EXPECT_EQ(GenerationIn(reread), 3);
}

TEST_P(BadSaveFile, WithoutABackupStartsEmptyAndStillKeepsTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    // A single generation is written, so no backup exists to fall back on.
    const std::string bad = GetParam().damage(WriteGeneration(path, 1));
    test_support::WriteBytes(path, bad);

    EncryptedStore store(StoreAt(path));
    const LoadReport report = store.Open();
    EXPECT_EQ(report.source, Generation::None);
    // The source is None on a first start as well, so the list of problems has to show that a file
    // was there and could not be read.
    EXPECT_FALSE(report.problems.empty());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(test_support::ReadBytes(path + ".damaged-1"), bad);
}

// Test names may hold only letters, digits and underscores, so "one byte short" becomes
// one_byte_short. Two rows that differ only in punctuation would clash. The cast is needed because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, BadSaveFile, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string n;
    for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

TEST(EncryptedStore, DamagedFilesKeptEarlierAreNeverOverwritten) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    for (int round = 1; round <= 3; ++round) {
        test_support::WriteBytes(path, "garbage " + std::to_string(round));
        // A new store each round finds new garbage under the same name and has to pick the next
        // free number, giving .damaged-1 to .damaged-3.
        EncryptedStore store(StoreAt(path));
        store.Open();
    }
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(test_support::ReadBytes(path + ".damaged-" + std::to_string(round)),
                  "garbage " + std::to_string(round));
}

TEST(EncryptedStore, ADamagedBackupIsKeptAsideToo) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    test_support::WriteBytes(path, "bad current");
    test_support::WriteBytes(path + ".bak", "bad backup");
    EncryptedStore store(StoreAt(path));
    const auto report = store.Open();
    EXPECT_EQ(report.source, Generation::None);
    EXPECT_EQ(report.problems.size(), 2u);
    // The current file is dealt with before the backup, so it takes number 1 and the backup number
    // 2.
    EXPECT_EQ(test_support::ReadBytes(path + ".damaged-1"), "bad current");
    EXPECT_EQ(test_support::ReadBytes(path + ".damaged-2"), "bad backup");
}

TEST(EncryptedStore, InspectionOnlyMovesAndWritesNothing) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    WriteGeneration(path, 1);
    WriteGeneration(path, 2);
    test_support::WriteBytes(path, "damaged");
    auto options = StoreAt(path);
    // A read-only store still falls back to the backup, so generation 1 is read. It must leave the
    // damaged file under its own name, and Commit has to refuse.
    options.readOnly = true;
    EncryptedStore store(options);
    EXPECT_EQ(store.Open().source, Generation::Backup);
    EXPECT_EQ(GenerationIn(store), 1);
    EXPECT_EQ(test_support::ReadBytes(path), "damaged");
    EXPECT_FALSE(test_support::Exists(path + ".damaged-1"));
    std::string error;
    EXPECT_FALSE(store.Commit(&error));
}

TEST(EncryptedStore, AMissingCurrentFileWithABackupReadsTheBackup) {
    // A crash between keeping the backup and renaming the new file cannot cause this
    // (the current file is never absent), but a user deleting it can.
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    WriteGeneration(path, 1);
    WriteGeneration(path, 2);
    // Only .bak with generation 1 is left. Generation 2 is gone, and the source says Backup so
    // that a caller can tell.
    std::filesystem::remove(path);
    EncryptedStore store(StoreAt(path));
    EXPECT_EQ(store.Open().source, Generation::Backup);
    EXPECT_EQ(GenerationIn(store), 1);
}

// Every step of a write made to fail in turn: the file on disk stays the one before,
// no temporary file is left, and the same store writes fine once the fault is gone.
class FailingWrite : public ::testing::TestWithParam<Fault> {};

TEST_P(FailingWrite, LeavesTheGoodFileWholeAndCanBeRetried) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    test_support::FaultyFileSystem fs;
    EncryptedStore store(StoreAt(path, "Sleuth", &fs));
    store.Open();
    store.Set("sys", {{"generation", 1}});
    std::string error;
    ASSERT_TRUE(store.Commit(&error));
    store.Set("sys", {{"generation", 2}});
    // The second commit creates the backup, so the fault below meets both a current file and a
    // .bak that could be harmed.
    ASSERT_TRUE(store.Commit(&error));
    const std::string before = test_support::ReadBytes(path);
    const std::string backupBefore = test_support::ReadBytes(path + ".bak");

    fs.fault = GetParam();
    store.Set("sys", {{"generation", 3}});
    EXPECT_FALSE(store.Commit(&error));
    // The word comes from the faulty file system and shows that the commit failed for the chosen
    // reason and not for another.
    EXPECT_NE(error.find("injected"), std::string::npos) << error;
    // The store must still count the change as unsaved, or the retry below would have nothing to
    // write.
    EXPECT_TRUE(store.Dirty());
    if (GetParam() != Fault::FolderSync) {
        // (A failed folder flush comes after the rename: the new file is in place but
        // not known to be durable, so it is reported as a failure and written again.)
        EXPECT_EQ(test_support::ReadBytes(path), before);
        EXPECT_EQ(test_support::ReadBytes(path + ".bak"), backupBefore);
    }
    EXPECT_FALSE(test_support::Exists(path + ".tmp"));

    fs.fault = Fault::None;
    ASSERT_TRUE(store.Commit(&error)) << error;
    EncryptedStore reread(StoreAt(path));
    EXPECT_EQ(reread.Open().source, Generation::Primary);
    EXPECT_EQ(GenerationIn(reread), 3);
}

// Link and Garble are left out because they have tests of their own: a failed link still lets the
// commit succeed, and a garbled write is found only by reading back.
INSTANTIATE_TEST_SUITE_P(EachStep, FailingWrite,
                         ::testing::Values(Fault::Create, Fault::Write, Fault::DiskFull, Fault::Sync,
                                           Fault::Close, Fault::Rename, Fault::FolderSync),
                         [](const auto& info) {
                             // Fault names may contain spaces, which a test name cannot, so "_"
                             // takes their place.
                             std::string n;
                             for (char c : std::string(test_support::FaultName(info.param)))
                                 n += c == ' ' ? '_' : c;
                             return n;
                         });

// A device that takes a write and keeps something else: the new generation is read back
// before it takes the name, so the good file and its backup stay as they were.
TEST(DurableFile, AWriteThatReadsBackDifferentNeverReplacesTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    test_support::FaultyFileSystem fs;
    EncryptedStore store(StoreAt(path, "Sleuth", &fs));
    store.Open();
    std::string error;
    store.Set("sys", {{"generation", 1}});
    ASSERT_TRUE(store.Commit(&error)) << error;
    const std::string before = test_support::ReadBytes(path);

    fs.fault = Fault::Garble;
    store.Set("sys", {{"generation", 2}});
    EXPECT_FALSE(store.Commit(&error));
    EXPECT_NE(error.find("reads back different"), std::string::npos) << error;
    EXPECT_EQ(test_support::ReadBytes(path), before);
    EXPECT_FALSE(test_support::Exists(path + ".tmp"));

    fs.fault = Fault::None;
    // Nothing is set again before this call: generation 2 is still pending in the store from the
    // failed commit.
    ASSERT_TRUE(store.Commit(&error)) << error;
    EncryptedStore reread(StoreAt(path));
    EXPECT_EQ(reread.Open().source, Generation::Primary);
    EXPECT_EQ(GenerationIn(reread), 2);
}

TEST(DurableFile, WithoutHardLinksTheBackupIsACopy) {
    ScratchDir dir;
    const std::string path = dir.File("game.sav");
    test_support::FaultyFileSystem fs;
    // The fault is on from the start, but a first write has no older file to keep. The second
    // commit is the one that has to copy instead of linking.
    fs.fault = Fault::Link;
    EncryptedStore store(StoreAt(path, "Sleuth", &fs));
    store.Open();
    std::string error;
    store.Set("sys", {{"generation", 1}});
    ASSERT_TRUE(store.Commit(&error)) << error;
    const std::string first = test_support::ReadBytes(path);
    store.Set("sys", {{"generation", 2}});
    ASSERT_TRUE(store.Commit(&error)) << error;
    EXPECT_EQ(test_support::ReadBytes(path + ".bak"), first);
    // The copy must not leave its temporary file behind either.
    EXPECT_FALSE(test_support::Exists(path + ".bak.tmp"));
}

TEST(SealedBox, TheKeyIsDerivedOncePerSaltAndPasswordAndDiffersAcrossThem) {
    const auto params = SealedBox::NewParams(kFastRounds);
    auto other = params;
    // One changed bit in the salt is enough to require a different key.
    other.salt[0] ^= 1;
    EXPECT_EQ(SealedBox::Key("Sleuth", params), SealedBox::Key("Sleuth", params));
    EXPECT_NE(SealedBox::Key("Sleuth", params), SealedBox::Key("Sleuth", other));
    EXPECT_NE(SealedBox::Key("Sleuth", params), SealedBox::Key("Sleuth2", params));
    // Two seals of the same body differ (fresh nonce) and both open.
    const auto a = SealedBox::Seal("body", "Sleuth", params), b = SealedBox::Seal("body", "Sleuth", params);
    EXPECT_NE(a, b);
    // Both output pointers are null here: a caller that needs neither the parameters nor the
    // reason can leave them out.
    EXPECT_EQ(SealedBox::Open(a, "Sleuth", nullptr, nullptr), "body");
    EXPECT_EQ(SealedBox::Open(b, "Sleuth", nullptr, nullptr), "body");
}

// ---- preference store ----

struct PrefsWorld {
    // Declared before the runtime so that it is destroyed after it: the folder still exists while
    // the runtime shuts down. Configure runs in the constructor body, when the runtime is already
    // there, and makes this folder the data folder.
    ScratchDir dir;
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    PrefsWorld() {
        std::string error;
        engine::Platform::Current().Configure(dir.Path(), engine::Settings(), &error);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            static_cast<engine::FixedStepClock&>(runtime.Clock()).Advance();
            runtime.Step();
        }
    }
};

TEST(Preferences, IntegersAndFloatsSurviveANewRuntimeAndKindsDoNotMix) {
    ScratchDir dir;
    // Each pass builds its own Runtime and destroys it at the end. Only the folder is shared, so
    // whatever the second pass reads must have come from the file.
    for (int run = 0; run < 2; ++run) {
        engine::Runtime runtime(std::make_unique<engine::FixedStepClock>());
        std::string error;
        engine::Platform::Current().Configure(dir.Path(), engine::Settings(), &error);
        auto& prefs = engine::Preferences::Current();
        if (run == 0) {
            EXPECT_EQ(prefs.GetInt("ResumeEnergeSecTimeKey"), 0);
            EXPECT_EQ(prefs.GetInt("tutrooo_guide_index_key", 1), 1);
            EXPECT_EQ(prefs.GetFloat("no_network_showAlertTime", -30.f), -30.f);
            prefs.SetInt("ResumeEnergeSecTimeKey", 1700000123);
            prefs.SetInt("qiandao_times_key", -4);
            // A float with a whole value is the hard case: stored as a bare 2 it would come back
            // as an integer. The second pass checks that GetInt on this key gives its default of
            // 7.
            prefs.SetFloat("waitTutorialTime", 2.0f);
            prefs.SetFloat("finishTutorialTime", 0.1f);
            EXPECT_TRUE(prefs.Save());
        } else {
            EXPECT_EQ(prefs.GetInt("ResumeEnergeSecTimeKey"), 1700000123);
            EXPECT_EQ(prefs.GetInt("qiandao_times_key"), -4);
            EXPECT_EQ(prefs.GetFloat("waitTutorialTime"), 2.0f);
            // Compared exactly: the stored form has to give back the very same float, although 0.1
            // has no exact binary value.
            EXPECT_EQ(prefs.GetFloat("finishTutorialTime"), 0.1f);
            EXPECT_EQ(prefs.GetInt("waitTutorialTime", 7), 7) << "a float is not read as an integer";
            EXPECT_EQ(prefs.GetFloat("qiandao_times_key", 7.f), 7.f) << "an integer is not read as a float";
            EXPECT_TRUE(prefs.HasKey("qiandao_times_key"));
            prefs.DeleteKey("qiandao_times_key");
            EXPECT_FALSE(prefs.HasKey("qiandao_times_key"));
        }
    }
    EXPECT_NE(test_support::ReadBytes(dir.File("prefs.dat")).find("ResumeEnergeSecTimeKey"),
              std::string::npos)
        << "preferences are plain, only checked";
}

TEST(Preferences, ChangesReachTheFileAtTheEndOfTheFrameOnce) {
    PrefsWorld w;
    auto& prefs = engine::Preferences::Current();
    for (int i = 0; i < 5; ++i) prefs.SetInt("textChargeCount1Key", i);
    // The five calls so far have changed memory only. The first frame writes once, with the last
    // value, 4.
    EXPECT_FALSE(test_support::Exists(w.dir.File("prefs.dat")));
    w.Frames(1);
    EXPECT_EQ(prefs.WriteCount(), 1u);
    w.Frames(3);
    EXPECT_EQ(prefs.WriteCount(), 1u) << "nothing changed, nothing written";
    prefs.SetInt("textChargeCount1Key", 4);
    w.Frames(1);
    EXPECT_EQ(prefs.WriteCount(), 1u) << "the same value again is no change";
}

TEST(Preferences, AFailedWriteKeepsTheValueAndIsRetriedOnLaterFrames) {
    // Declared before the world so that it is destroyed after the runtime, which may still write
    // through it.
    test_support::FaultyFileSystem fs;
    PrefsWorld w;
    auto& prefs = engine::Preferences::Current();
    // Opens the same path again, this time through the faulty file system.
    prefs.Open({w.dir.File("prefs.dat"), &fs});
    prefs.SetInt("qiandao_day_key", 12);
    ASSERT_TRUE(prefs.Save());
    fs.fault = Fault::DiskFull;
    prefs.SetInt("qiandao_day_key", 13);
    engine::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("preferences not saved"));
    w.Frames(10);
    // Later frames try again and fail while the disk is full. The new value must stay readable in
    // memory and stay marked as unsaved.
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_EQ(prefs.GetInt("qiandao_day_key"), 13);
    fs.fault = Fault::None;
    w.Frames(70);  // the retries back off, but never by more than about a second
    EXPECT_FALSE(prefs.Dirty());
    // Decodes the bytes on disk instead of asking the live store, so this proves that 13 really
    // reached the file and that no other key did.
    EXPECT_EQ(*engine::Preferences::Decode(test_support::ReadBytes(w.dir.File("prefs.dat")), nullptr),
              (nlohmann::json{{"qiandao_day_key", 13}}));
}

TEST(Preferences, ADamagedFileIsKeptAsideAndTheBackupRead) {
    PrefsWorld w;
    const std::string path = w.dir.File("prefs.dat");
    auto& prefs = engine::Preferences::Current();
    prefs.SetInt("GetAwardEnterNextLevelKey", 1);
    prefs.Save();
    prefs.SetInt("GetAwardEnterNextLevelKey", 2);
    // The second save moves the file with value 1 to .bak, which is why 1 is expected after the
    // damage.
    prefs.Save();
    std::string bytes = test_support::ReadBytes(path);
    // Flips one bit in the middle of the file. The text may still look sensible, so it is the
    // check over the content that has to notice.
    bytes[bytes.size() / 2] ^= 1;
    test_support::WriteBytes(path, bytes);

    engine::LogCapture log;
    // The live store still holds 2 in memory, so it must be opened again to read from disk.
    prefs.Open({path, nullptr});
    EXPECT_EQ(prefs.GetInt("GetAwardEnterNextLevelKey"), 1);
    EXPECT_EQ(test_support::ReadBytes(path + ".damaged-1"), bytes);
    EXPECT_TRUE(log.Contains("backup"));
}

}  // namespace

namespace {

// Platform is not configured here, so there is no data folder. Values must still work in memory,
// while Save has to fail and log the reason.
TEST(Preferences, WithoutADataFolderValuesStayInMemoryAndNothingIsWrittenElsewhere) {
    engine::Runtime runtime(std::make_unique<engine::FixedStepClock>());
    engine::LogCapture log;
    auto& prefs = engine::Preferences::Current();
    prefs.SetInt("qiandao_sec_key", 5);
    EXPECT_EQ(prefs.GetInt("qiandao_sec_key"), 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("no data folder"));
    // A path built from a missing folder name and "/prefs.dat" would end up at the root of the
    // disk, so that place is checked.
    EXPECT_FALSE(test_support::Exists("/prefs.dat"));
}

}  // namespace
