#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "engine/core/log.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/save_object.h"
#include "game/persistence/value_cipher.h"
#include "tests/game/persistence/persistence_world.h"

using game::SaveHandler;
using test_support::Fault;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

// Product name and device model joined without a separator. It has to match the settings GameWorld
// uses when given none, otherwise StoredSystem and StoredTemp cannot decipher what the store
// wrote.
const std::string kIv = game::ValueCipher::Md5Middle("SleuthDesktop");

// The deciphered JSON text of a system entry as it is on disk, or "(absent)".
std::string StoredSystem(const ScratchDir& dir, const std::string& key) {
    const auto entries = test_support::SaveFileEntries(dir.Path());
    if (!entries.contains("sys") || !entries["sys"].contains(key)) return "(absent)";
    // The entry's own name is the cipher key, so a text moved under another name no longer reads;
    // the unreadable-entries test below relies on this.
    return game::ValueCipher::Decrypt(entries["sys"][key].get<std::string>(), std::string_view(key), kIv);
}

// Slot tables are one level deeper than the system table: slot key, then group number as text,
// then entry. Slot 3, group 0, "step_1" is found at ["data_3"]["0"]["step_1"].
std::string StoredTemp(const ScratchDir& dir, int slot, const std::string& key, int group = 0) {
    const auto entries = test_support::SaveFileEntries(dir.Path());
    const std::string slotKey = SaveHandler::TempSlotKey(slot);
    const std::string g = std::to_string(group);
    // Checked from the outside in, stopping at the first missing level: operator[] on a const json
    // does not insert, and asking it for a missing key is undefined.
    if (!entries.contains(slotKey) || !entries[slotKey].contains(g) || !entries[slotKey][g].contains(key))
        return "(absent)";
    return game::ValueCipher::Decrypt(entries[slotKey][g][key].get<std::string>(), std::string_view(key),
                                      kIv);
}

TEST(SaveHandler, FirstStartReadsDefaultsCreatesSlotZeroAndUsesTheDefaultDerivation) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    SaveHandler::Initialize();  // the game's own settings, default key derivation
    SaveHandler::LoadTempData(0);
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 100);
    EXPECT_EQ(SaveHandler::GetSystemData<std::string>("name", "無名"), "無名");
    EXPECT_EQ(SaveHandler::CurrentTempSlotId(), 0);
    EXPECT_FALSE(test_support::Exists(dir.File("game.sav"))) << "nothing is written before the next frame";
    w.Frames(1);
    // Loading slot 0 was enough to register it: "__es" is a system entry that lists the existing
    // slot ids as a JSON array.
    EXPECT_EQ(StoredSystem(dir, "__es"), "[0]");
    EXPECT_TRUE(test_support::SaveFileEntries(dir.Path()).contains("data_0"));
    const std::string bytes = test_support::ReadBytes(dir.File("game.sav"));
    // Must stop the test on failure, since bytes 12 to 15 are read next.
    ASSERT_GT(bytes.size(), 16u);
    // The round count is stored little-endian in bytes 12 to 15. Each byte passes through uint8_t
    // first, because a plain char may be signed and would smear its sign over the higher bits. The
    // top byte is widened before its shift so that it cannot land in the sign bit of an int. Bytes
    // 10 27 00 00 (hex) give 0x2710, which is 10000.
    const std::uint32_t rounds = static_cast<std::uint8_t>(bytes[12]) |
                                 static_cast<std::uint8_t>(bytes[13]) << 8 |
                                 static_cast<std::uint8_t>(bytes[14]) << 16 |
                                 static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[15])) << 24;
    EXPECT_EQ(rounds, engine::storage::SealedBox::kDefaultRounds);
}

// Reads that wait until the test lets them go, so a store being opened off the main
// thread can be caught halfway.
class GatedReads : public test_support::FaultyFileSystem {
  public:
    engine::storage::ReadStatus ReadFile(const std::string& path, size_t maxBytes, std::string& out,
                                         std::string* error) override {
        gate_.wait();
        ++reads;
        return FaultyFileSystem::ReadFile(path, maxBytes, out, error);
    }
    void Open() { open_.set_value(); }
    std::atomic<int> reads{0};

  private:
    std::promise<void> open_;
    std::shared_future<void> gate_ = open_.get_future().share();
};

std::string SaltOf(const std::string& file) {
    return file.size() >= 32 ? file.substr(16, 16) : std::string();
}

TEST(SaveHandler, AStoreOpenedOffTheMainThreadIsNotUsedBeforeItsKeyIsReady) {
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        SaveHandler::SetSystemData<std::int32_t>("tips", 7, true);
        w.Frames(1);
    }
    const std::string before = test_support::ReadBytes(dir.File("game.sav"));
    GatedReads fs;  // outlives the runtime, whose store writes through it at the end
    GameWorld w(dir.Path());
    game::SaveHandlerOptions options;
    options.fs = &fs;
    options.rounds = test_support::kTestRounds;
    SaveHandler::BeginOpening(options);
    EXPECT_TRUE(SaveHandler::IsOpening());
    // The file is not read yet: the store refuses values as before it is initialised,
    // and frames write nothing.
    EXPECT_THROW(SaveHandler::GetSystemData<std::int32_t>("tips", 0), game::SaveHandlerError);
    EXPECT_THROW(SaveHandler::SetSystemData<std::int32_t>("tips", 8, true), game::SaveHandlerError);
    w.Frames(3);
    EXPECT_FALSE(SaveHandler::IsInitialized());
    EXPECT_EQ(fs.reads.load(), 0);
    EXPECT_EQ(test_support::ReadBytes(dir.File("game.sav")), before);

    fs.Open();
    SaveHandler::Initialize();  // takes the store begun above, its options included
    EXPECT_FALSE(SaveHandler::IsOpening());
    EXPECT_GT(fs.reads.load(), 0);
    EXPECT_EQ(SaveHandler::OpenOutcome(), game::SaveOpenOutcome::Read);
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("tips", 0), 7);
    SaveHandler::SetSystemData<std::int32_t>("tips", 9, true);
    w.Frames(1);
    EXPECT_EQ(StoredSystem(dir, "tips"), "9");
    EXPECT_EQ(SaltOf(test_support::ReadBytes(dir.File("game.sav"))), SaltOf(before))
        << "the write uses the key derived for the file that was read";
}

TEST(SaveHandler, AFirstStartOpenedOffTheMainThreadWritesAReadableFile) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    game::SaveHandlerOptions options;
    options.rounds = test_support::kTestRounds;
    SaveHandler::BeginOpening(options);
    SaveHandler::Initialize();
    EXPECT_EQ(SaveHandler::OpenOutcome(), game::SaveOpenOutcome::FirstStart);
    SaveHandler::LoadTempData(0);
    SaveHandler::SetSystemData<std::string>("name", "小偵探", true);
    w.Frames(1);
    EXPECT_EQ(StoredSystem(dir, "name"), "\"小偵探\"");
}

TEST(SaveHandler, BeforeInitializeSystemAccessFailsAndTempAccessFallsBack) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    // Fails both when the call returns normally and when the text differs. An exception of another
    // type is not caught here and fails the test by itself.
    const auto expectFailure = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const game::SaveHandlerError& e) {
            EXPECT_STREQ(e.what(), "未加载系统数据");
        }
    };
    expectFailure([] { SaveHandler::GetSystemData<bool>("k", false); });
    expectFailure([] { SaveHandler::SetSystemData<bool>("k", true, true); });
    expectFailure([] { SaveHandler::ApplyChangesToDatabase(); });
    // A system SaveObject reads the store in its constructor, so merely creating one too early
    // throws.
    expectFailure([] { game::SaveObject<std::int32_t>("k", 1); });
    engine::LogCapture log;
    EXPECT_EQ(SaveHandler::GetTempData<std::int32_t>("t", 3, 0), 3);
    SaveHandler::SetTempData<std::int32_t>("t", 4, 0, true);
    // One line from the read and one from the write: without a slot both log and carry on, the
    // read returning its default. Deleting a group, below, throws instead.
    EXPECT_EQ(log.Count("并未加载临时数据"), 2);
    try {
        SaveHandler::DeleteTempDataGroup(0);
        ADD_FAILURE() << "no failure";
    } catch (const game::SaveHandlerError& e) {
        EXPECT_STREQ(e.what(), "并未加载临时数据的SQL");
    }
}

TEST(SaveHandler, InitializeWithoutADataFolderIsRefused) {
    engine::Runtime runtime(std::make_unique<engine::FixedStepClock>());
    // This runtime is built from a clock alone, with no data folder set. The refused call must
    // also leave the store uninitialized, so that a later attempt starts clean.
    EXPECT_THROW(SaveHandler::Initialize(), game::SaveHandlerError);
    EXPECT_FALSE(SaveHandler::IsInitialized());
}

TEST(SaveHandler, APendingValueIsReadBeforeTheStoredOneAndReachesTheFileOnlyWithAFlush) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::SetSystemData<std::int32_t>("tips", 1, true);
    w.Frames(1);
    // With false as the last argument the value stays pending: reads see 2 at once, but the three
    // frames below leave the 1 on disk, because passing frames do not flush pending values.
    SaveHandler::SetSystemData<std::int32_t>("tips", 2, false);
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("tips", 0), 2);
    w.Frames(3);
    EXPECT_EQ(StoredSystem(dir, "tips"), "1");
    // Opened after the first write, so the count of one covers the flush alone.
    engine::LogCapture log;
    SaveHandler::ApplyChangesToDatabase();
    w.Frames(1);
    EXPECT_EQ(StoredSystem(dir, "tips"), "2");
    EXPECT_EQ(log.Count("保存完毕"), 1);
}

TEST(SaveHandler, WritesAreCoalescedAndAnUnchangedValueWritesNothing) {
    ScratchDir dir;
    // Declared before the world so that it outlives it: a write still requested when the runtime
    // ends goes through this pointer.
    test_support::FaultyFileSystem fs;
    GameWorld w(dir.Path());
    w.StartStore(&fs);
    w.Frames(1);
    EXPECT_EQ(fs.primaryWrites, 1);  // the slot list [0]

    SaveHandler::SetSystemData<std::int32_t>("energe", 80, true);
    SaveHandler::SetSystemData<bool>("liked", true, true);
    SaveHandler::SetTempData<bool>("step_3", true, 0, true);
    SaveHandler::SetSystemData<std::int32_t>("tips", 5, false);
    SaveHandler::ApplyChangesToDatabase();
    // Three immediate values and a flushed pending one, spread over two tables, raise the count
    // from 1 to 2.
    w.Frames(1);
    EXPECT_EQ(fs.primaryWrites, 2) << "one file write for both tables, pending and immediate alike";
    EXPECT_EQ(StoredSystem(dir, "tips"), "5");
    EXPECT_EQ(StoredTemp(dir, 0, "step_3"), "true");

    // This depends on the cipher being deterministic. With a random IV per value, equal values
    // would give different texts and the count would rise.
    SaveHandler::SetSystemData<std::int32_t>("energe", 80, true);
    SaveHandler::SetTempData<bool>("step_3", true, 0, true);
    w.Frames(3);
    EXPECT_EQ(fs.primaryWrites, 2) << "the same values encipher to the same texts";
}

TEST(SaveHandler, LoadingTheLoadedSlotDoesNothingAndAnotherSlotDropsPendingWrites) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    int raised = 0;
    auto sub = SaveHandler::TempDataUpdate().Subscribe([&](const engine::rx::Unit&) { ++raised; });
    SaveHandler::SetTempData<std::int32_t>("progress", 2, 0, false);
    // Slot 0 is already loaded, so this must neither raise the update event nor discard the
    // pending 2. A real switch, to slot 5 below, does both.
    SaveHandler::LoadTempData(0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SaveHandler::GetTempData<std::int32_t>("progress", 0, 0), 2)
        << "still the same slot, pending kept";

    SaveHandler::LoadTempData(5);
    EXPECT_EQ(raised, 1);
    SaveHandler::LoadTempData(0);
    EXPECT_EQ(SaveHandler::GetTempData<std::int32_t>("progress", 0, 0), 0) << "the pending write was dropped";
    // The handler refers to the local counter, which is destroyed before the world, so it is
    // detached first.
    sub.Dispose();
}

TEST(SaveHandler, AnImmediateTempWriteSurvivesASlotSwitchInTheSameFrame) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::LoadTempData(3);
    SaveHandler::SetTempData<bool>("step_1", true, 0, true);
    // Unlike the pending write in the test above, an immediate one already belongs to slot 3 when
    // the switch happens. Only the file write is still outstanding, and it must cover a slot that
    // is no longer the loaded one.
    SaveHandler::LoadTempData(4);  // before any frame wrote slot 3
    w.Frames(1);
    EXPECT_EQ(StoredTemp(dir, 3, "step_1"), "true");
    SaveHandler::LoadTempData(3);
    EXPECT_TRUE(SaveHandler::GetTempData<bool>("step_1", false, 0));
}

TEST(SaveHandler, DeletingTheLoadedSlotLeavesNoneLoadedAndRemovesItFromTheFile) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::LoadTempData(7);
    SaveHandler::SetTempData<std::int32_t>("progress", 3, 0, true);
    w.Frames(1);
    EXPECT_EQ(StoredTemp(dir, 7, "progress"), "3");
    // Slot 0 is listed too, because StartStore leaves it loaded.
    EXPECT_EQ(StoredSystem(dir, "__es"), "[0,7]");

    SaveHandler::DeleteTempDataTable(7);
    // No other slot is loaded in its place, so the read below logs an error and gives its default
    // of -1 until the next LoadTempData.
    EXPECT_FALSE(SaveHandler::CurrentTempSlotId().has_value());
    engine::LogCapture log;
    EXPECT_EQ(SaveHandler::GetTempData<std::int32_t>("progress", -1, 0), -1);
    EXPECT_TRUE(log.Contains("并未加载临时数据"));
    w.Frames(1);
    const auto entries = test_support::SaveFileEntries(dir.Path());
    EXPECT_FALSE(entries.contains("data_7"));
    EXPECT_EQ(StoredSystem(dir, "__es"), "[0]");
}

TEST(SaveHandler, SlotKeysAreDataUnderscoreAndThePlainNumber) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    // Each immediate write outlives the switch to the next slot, so one frame at the end is enough
    // to put all four slots in the file.
    for (int slot : {0, 7, 12, -3}) {
        SaveHandler::LoadTempData(slot);
        SaveHandler::SetTempData<bool>("x", true, 0, true);
    }
    w.Frames(1);
    std::vector<std::string> keys;
    const auto entries = test_support::SaveFileEntries(dir.Path());
    for (auto& [k, v] : entries.items()) keys.push_back(k);
    // The JSON object iterates its keys in text order, not by slot number: '-' sorts before the
    // digits, and "data_12" comes before "data_7".
    EXPECT_EQ(keys, (std::vector<std::string>{"data_-3", "data_0", "data_12", "data_7", "sys"}));
    EXPECT_EQ(SaveHandler::TempSlotKey(0), "data_0");
}

TEST(SaveHandler, CopyingASlot) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    engine::LogCapture log;
    // A missing source is logged and not thrown. It must not register the target either, which is
    // why slot 1 is absent from the list checked below.
    SaveHandler::CopyTempDataTable(99, 1);
    EXPECT_TRUE(log.Contains("目标临时数据不存在"));

    SaveHandler::LoadTempData(7);
    SaveHandler::SetTempData<std::int32_t>("progress", 4, 0, true);
    SaveHandler::SetTempData<std::int32_t>("other_group", 9, 2, true);
    // No frame has run since the two sets, so the copy has to take the values from memory. It
    // covers all groups, here 0 and 2.
    SaveHandler::CopyTempDataTable(7, 8);
    SaveHandler::CopyTempDataTable(7, 7);  // onto itself: nothing is lost
    w.Frames(1);
    EXPECT_EQ(StoredTemp(dir, 8, "progress"), "4");
    EXPECT_EQ(StoredTemp(dir, 8, "other_group", 2), "9");
    EXPECT_EQ(StoredTemp(dir, 7, "progress"), "4");
    EXPECT_EQ(StoredSystem(dir, "__es"), "[0,7,8]");

    SaveHandler::DeleteAllTempDataTable();
    w.Frames(1);
    // The list entry stays behind as an empty array, which is why the system table is still in the
    // file.
    EXPECT_EQ(StoredSystem(dir, "__es"), "[]");
    EXPECT_EQ(test_support::SaveFileEntries(dir.Path()).size(), 1u) << "only the system table is left";
}

TEST(SaveHandler, DroppingAGroupReachesTheFileWithTheNextWriteOfTheSlot) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::SetTempData<bool>("a", true, 1, true);
    SaveHandler::SetTempData<bool>("b", true, 0, true);
    w.Frames(1);
    // The group disappears from memory at once, but the file keeps it until something else causes
    // this slot to be written.
    SaveHandler::DeleteTempDataGroup(1);
    EXPECT_FALSE(SaveHandler::GetTempData<bool>("a", false, 1));
    EXPECT_FALSE(SaveHandler::WritePending()) << "dropping a group requests no write";
    // The value has to change from true to false here: setting true again would write nothing, and
    // the dropped group would stay on disk.
    SaveHandler::SetTempData<bool>("b", false, 0, true);
    w.Frames(1);
    EXPECT_EQ(StoredTemp(dir, 0, "a", 1), "(absent)");
}

TEST(SaveHandler, ANewRuntimeStartsWithAnEmptyStoreAndReadsTheFileAfresh) {
    ScratchDir dir;
    {
        // The inner scope ends the first runtime before the second is made. The store is reached
        // through static calls, so this is what shows that its state goes with the runtime.
        GameWorld w(dir.Path());
        w.StartStore();
        SaveHandler::SetSystemData<std::int32_t>("energe", 55, true);
        SaveHandler::LoadTempData(4);
        SaveHandler::SetTempData<bool>("step", true, 0, true);
        w.Frames(1);
    }
    GameWorld w(dir.Path());
    EXPECT_FALSE(SaveHandler::IsInitialized()) << "nothing of the last runtime's store is left";
    EXPECT_FALSE(SaveHandler::CurrentTempSlotId().has_value());
    EXPECT_THROW(SaveHandler::GetSystemData<std::int32_t>("energe", 0), game::SaveHandlerError);
    w.StartStore();
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 0), 55);
    SaveHandler::LoadTempData(4);
    EXPECT_TRUE(SaveHandler::GetTempData<bool>("step", false, 0));
}

TEST(SaveHandler, AWriteRequestedInTheLastFrameIsMadeWhenTheRuntimeEnds) {
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        // No frame follows, so ending the scope is the only chance for this value to reach the
        // file.
        SaveHandler::SetSystemData<std::int32_t>("puzzle", 3, true);
    }
    EXPECT_EQ(StoredSystem(dir, "puzzle"), "3");
}

// Entries that are stored but do not read give the caller's default and stay as they are.
TEST(SaveHandler, UnreadableEntriesGiveTheDefaultAndAreLeftUntouched) {
    ScratchDir dir;
    const auto text = [](const std::string& plain, const std::string& key) {
        return game::ValueCipher::Encrypt(plain, std::string_view(key), kIv);
    };
    // Each entry breaks at a different stage: the base64 text, the cipher key, the JSON syntax,
    // the JSON type, a fraction for an integer, and the range. 4294967296 is 2^32, so a careless
    // cut to 32 bits would give 0 instead of the default. The "good" entry shows that its bad
    // neighbours do no harm.
    const std::map<std::string, std::string> sys = {
        {"bad_base64", "not*base64=="},
        {"other_key", text("7", "someone_else")},
        {"not_json", text("{oops", "not_json")},
        {"wrong_kind", text("\"seven\"", "wrong_kind")},
        {"fraction", text("7.5", "fraction")},
        {"too_large", text("4294967296", "too_large")},
        {"good", text("7", "good")},
    };
    {
        // Builds the file below SaveHandler, which would not write such entries itself. The scope
        // closes this store before the world opens the same file.
        engine::storage::EncryptedStoreOptions o;
        o.path = dir.File("game.sav");
        o.password = "Sleuth";
        o.rounds = test_support::kTestRounds;
        engine::storage::EncryptedStore store(o);
        store.Open();
        store.Set("sys", nlohmann::json(sys));
        std::string error;
        ASSERT_TRUE(store.Commit(&error));
    }
    GameWorld w(dir.Path());
    engine::LogCapture log;
    w.StartStore();
    for (const auto& [key, stored] : sys) {
        const int expected = key == "good" ? 7 : -1;
        EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>(key, -1), expected) << key;
    }
    EXPECT_TRUE(log.Contains("saved entry 'bad_base64' does not read"));
    // Changing one entry rewrites the file, so the bad texts must pass through that write
    // unchanged, without being replaced by defaults.
    SaveHandler::SetSystemData<std::int32_t>("good", 8, true);
    w.Frames(1);
    const auto onDisk = test_support::SaveFileEntries(dir.Path())["sys"];
    for (const auto& [key, stored] : sys) {
        if (key == "good") continue;
        EXPECT_EQ(onDisk[key], stored) << key;
    }
}

TEST(SaveHandler, AnotherDeviceModelLeavesValuesUnreadableButKept) {
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        SaveHandler::SetSystemData<std::int32_t>("energe", 42, true);
        w.Frames(1);
    }
    const auto before = test_support::SaveFileEntries(dir.Path())["sys"]["energe"];
    // The device model feeds the value cipher but not the file's own password, so the file opens
    // normally and just its values fail to read.
    GameWorld w(dir.Path(), test_support::DeviceSettings("Sleuth", "Pixel 7"));
    w.StartStore();
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 100);
    // Forces the system table to be written again; the unreadable text, compared in its enciphered
    // form, has to come through as it was.
    SaveHandler::SetSystemData<bool>("other", true, true);
    w.Frames(1);
    EXPECT_EQ(test_support::SaveFileEntries(dir.Path())["sys"]["energe"], before);
}

// A damaged save never loses the game: it is kept aside and the backup loaded.
TEST(SaveHandler, ADamagedSaveIsKeptAsideAndTheBackupGenerationLoaded) {
    ScratchDir dir;
    // Two runs make two generations: writing 60 turns the file holding 70 into the backup.
    for (int energe : {70, 60}) {
        GameWorld w(dir.Path());
        w.StartStore();
        SaveHandler::SetSystemData<std::int32_t>("energe", energe, true);
        w.Frames(1);
    }
    std::string bytes = test_support::ReadBytes(dir.File("game.sav"));
    // Flipping a single bit in the middle must be enough for the file to be refused.
    bytes[bytes.size() / 2] ^= 0x01;
    test_support::WriteBytes(dir.File("game.sav"), bytes);

    GameWorld w(dir.Path());
    engine::LogCapture log;
    EXPECT_NO_THROW(w.StartStore());
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 70)
        << "the generation before the last";
    EXPECT_TRUE(log.Contains("damaged save file kept as"));
    EXPECT_TRUE(log.Contains("save restored from the backup generation"));
    // The file kept aside holds the damaged bytes exactly, flipped bit included.
    EXPECT_EQ(test_support::ReadBytes(dir.File("game.sav.damaged-1")), bytes);
}

TEST(SaveHandler, AnotherProductNameStartsFromDefaultsAndKeepsTheOldFiles) {
    ScratchDir dir;
    // Two runs again, so that both a save and a backup exist. Neither opens under the other
    // product name, hence two files kept aside and default values.
    for (int energe : {70, 60}) {
        GameWorld w(dir.Path());
        w.StartStore();
        SaveHandler::SetSystemData<std::int32_t>("energe", energe, true);
        w.Frames(1);
    }
    GameWorld w(dir.Path(), test_support::DeviceSettings("Sleuth 2", "Desktop"));
    engine::LogCapture log;
    w.StartStore();
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 100), 100);
    EXPECT_TRUE(log.Contains("no save file reads"));
    EXPECT_TRUE(test_support::Exists(dir.File("game.sav.damaged-1")));
    EXPECT_TRUE(test_support::Exists(dir.File("game.sav.damaged-2")));
}

// A write that fails keeps the request, is logged, never says "saved", and is made on a
// later frame once the disk takes it again.
class FailingSaveWrite : public ::testing::TestWithParam<Fault> {};

TEST_P(FailingSaveWrite, IsRetriedUntilItSucceeds) {
    ScratchDir dir;
    test_support::FaultyFileSystem fs;
    GameWorld w(dir.Path());
    w.StartStore(&fs);
    w.Frames(1);
    const std::string before = test_support::ReadBytes(dir.File("game.sav"));

    fs.fault = GetParam();
    engine::LogCapture log;
    SaveHandler::SetSystemData<std::int32_t>("energe", 40, true);
    SaveHandler::SetSystemData<std::int32_t>("tips", 2, false);
    SaveHandler::ApplyChangesToDatabase();
    // Enough frames for repeated attempts. Fewer than 20 log lines in 20 frames means that some
    // frames were skipped between attempts.
    w.Frames(20);
    EXPECT_TRUE(log.Contains("save not written"));
    EXPECT_FALSE(log.Contains("保存完毕"));
    EXPECT_TRUE(SaveHandler::WritePending());
    // A failed attempt must leave the previous save byte for byte in place, also when the fault
    // strikes at the rename.
    EXPECT_EQ(test_support::ReadBytes(dir.File("game.sav")), before);
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("energe", 0), 40) << "the value stays in memory";
    EXPECT_LT(log.Count("save not written"), 20) << "retries back off";

    fs.fault = Fault::None;
    // Has to be longer than the wait that the back-off has reached after 20 failing frames; if the
    // delays grow, this number must grow too.
    w.Frames(70);
    EXPECT_FALSE(SaveHandler::WritePending());
    EXPECT_EQ(StoredSystem(dir, "energe"), "40");
    EXPECT_EQ(StoredSystem(dir, "tips"), "2");
    EXPECT_EQ(log.Count("保存完毕"), 1);

    // An exception from the file system, as with Fault::Throw, must not end the per-frame writer,
    // so one more ordinary save is made after the recovery.
    SaveHandler::SetSystemData<std::int32_t>("energe", 30, true);
    w.Frames(1);
    EXPECT_EQ(StoredSystem(dir, "energe"), "30") << "the every-frame writer is still alive";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingSaveWrite,
                         ::testing::Values(Fault::DiskFull, Fault::Rename, Fault::Throw),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a b" becomes "a_b". The names must also stay distinct.
                             std::string n;
                             for (char c : std::string(test_support::FaultName(info.param)))
                                 n += c == ' ' ? '_' : c;
                             return n;
                         });

}  // namespace
