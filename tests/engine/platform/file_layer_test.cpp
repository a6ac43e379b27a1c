/*
 * Exercises the engine's file functions, rotating file, log files and pack listing against a real
 * temporary folder. Each fixture test gets its own folder, puts ordinary or odd things into it,
 * then checks both the status that comes back and the wording of the message. The listing tests
 * extend that fixture with a small tree and compare a walk of the folder and a read of the index
 * against the same expected names. The final test stands outside the fixture and reads the content
 * folder of the source tree itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/error_record.h"
#include "engine/platform/file_layer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Because the folder is made anew per test, tests can reuse names such as "folder" or "errors.log"
// without meeting each other's leftovers.
class FileLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sleuth-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer. It
        // returns a pointer into that same buffer, which assigning to dir_ copies before pattern
        // goes away.
        dir_ = mkdtemp(pattern.data());
    }
    // Removing a path that is already gone is not an error for remove_all, so a test may delete
    // dir_ itself, as the missing-pack test does.
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

enum class Odd { Folder, Fifo, DeviceLink, Huge };

// Puts an odd thing where a file is expected; none of them may be read or waited on.
void MakeOdd(Odd kind, const std::string& path) {
    // A failed ASSERT leaves only this helper: the calling test records the failure and carries
    // on.
    switch (kind) {
        case Odd::Folder:
            fs::create_directory(path);
            break;
        case Odd::Fifo:
            // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
            // plain open would hang the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Odd::DeviceLink:
            // /dev/zero has no end, so a read until end of file would not finish. Reaching it
            // through a link means the check has to look at the target, not at the link.
            fs::create_symlink("/dev/zero", path);
            break;
        case Odd::Huge: {
            // Opening for writing creates the empty file, which truncate then stretches by path to
            // 2,097,152 bytes. The tests read with a limit of 1,048,576.
            auto out = files::OpenWrite(path, files::WriteMode::Truncate, nullptr);
            ASSERT_TRUE(out);
            ASSERT_EQ(::truncate(path.c_str(), 2 * 1024 * 1024), 0);  // sparse, over the limit below
            break;
        }
    }
}

struct OddCase {
    Odd kind;
    const char* name;
    // Matched as a case-sensitive part of the message, so rewording a refusal in the file layer
    // can break these rows.
    const char* said;  // what the message must say
};
const OddCase kOddCases[] = {
    {Odd::Folder, "folder", "folder"},
    {Odd::Fifo, "fifo", "FIFO"},
    {Odd::DeviceLink, "device", "device"},
    {Odd::Huge, "huge", "larger than"},
};

TEST_F(FileLayerTest, ReadingRefusesEachOddFileWithAMessageAndWithoutBlocking) {
    for (const auto& c : kOddCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        MakeOdd(c.kind, path);
        std::string out, why;
        // ReadWhole and OpenRead are separate ways in, so both are tried on each case. The message
        // has to name the path as well as the reason.
        EXPECT_EQ(files::ReadWhole(path, 1024 * 1024, out, &why), files::ReadStatus::Failed);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_NE(why.find(path), std::string::npos) << why;
        EXPECT_TRUE(out.empty());
        // Starts at Ok so that the check below passes only if OpenRead really set the status.
        files::ReadStatus status = files::ReadStatus::Ok;
        EXPECT_FALSE(files::OpenRead(path, 1024 * 1024, nullptr, &status));
        EXPECT_EQ(status, files::ReadStatus::Failed);
    }
}

TEST_F(FileLayerTest, WritingRefusesAFolderFifoOrDeviceAndLeavesItAsItWas) {
    for (const auto& c : kOddCases) {
        // Only the folder, the FIFO and the device link are left, and these must be refused in
        // both write modes.
        if (c.kind == Odd::Huge) continue;  // a large regular file may be replaced
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        MakeOdd(c.kind, path);
        std::string why;
        EXPECT_FALSE(files::OpenWrite(path, files::WriteMode::Truncate, &why));
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_FALSE(files::OpenWrite(path, files::WriteMode::Append, nullptr));
        // The refusal must come before anything is removed or replaced: the path has to be there
        // still after both attempts.
        EXPECT_TRUE(files::Exists(path));
    }
    // A state report or a screenshot aimed at a folder: refused, no stray temporary file.
    std::string why;
    // Relies on the loop above having made "folder". The atomic write uses a neighbour named with
    // ".tmp", so a leftover would show up as "folder.tmp".
    EXPECT_FALSE(files::WriteWholeAtomically(Path("folder"), "{}", &why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
    EXPECT_FALSE(files::Exists(Path("folder.tmp")));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
}

TEST_F(FileLayerTest, MissingIsToldApartFromRefused) {
    std::string out, why;
    // A caller can treat Missing as a first run and Failed as trouble, so an absent file must not
    // come back as Failed.
    EXPECT_EQ(files::ReadWhole(Path("nothing"), 100, out, &why), files::ReadStatus::Missing);
}

TEST_F(FileLayerTest, WholeFilesRoundTripAndReplaceAtomically) {
    const std::string path = Path("state.json");
    ASSERT_TRUE(files::WriteWholeAtomically(path, "first", nullptr));
    // The second write goes over an existing file, which covers replacement as well as creation.
    ASSERT_TRUE(files::WriteWholeAtomically(path, "second, longer", nullptr));
    std::string out;
    ASSERT_EQ(files::ReadWhole(path, 100, out, nullptr), files::ReadStatus::Ok);
    EXPECT_EQ(out, "second, longer");
    EXPECT_FALSE(files::Exists(path + ".tmp"));
    // Exactly at the limit reads; one byte over does not.
    EXPECT_EQ(files::ReadWhole(path, out.size(), out, nullptr), files::ReadStatus::Ok);
    // The read above filled out with the same 14 bytes, so the limit here is 13. The size is
    // worked out before the call can change out.
    EXPECT_EQ(files::ReadWhole(path, out.size() - 1, out, nullptr), files::ReadStatus::Failed);
}

TEST_F(FileLayerTest, MakeFoldersSaysWhenAFileIsInTheWay) {
    ASSERT_TRUE(files::WriteWholeAtomically(Path("data"), "x", nullptr));
    std::string why;
    EXPECT_FALSE(files::MakeFolders(Path("data"), &why));
    EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
    // None of a, a/b or a/b/c exists yet, so the whole chain has to be made in one call.
    EXPECT_TRUE(files::MakeFolders(Path("a/b/c"), nullptr));
    EXPECT_TRUE(files::IsFolder(Path("a/b/c")));
}

TEST_F(FileLayerTest, RotatingFileStaysWithinTwiceItsLimit) {
    RotatingFile file(Path("errors.log"), 1000);
    const std::string line(99, 'x');
    // 100 lines of 99 characters are at least 9,900 bytes against a limit of 1000, so the file has
    // to rotate several times.
    for (int i = 0; i < 100; ++i) file.AppendLine(line);
    EXPECT_LE(fs::file_size(Path("errors.log")), 1000u);
    // file_size throws when the file is absent, so this also proves that a rotation took place and
    // kept the older part.
    EXPECT_LE(fs::file_size(Path("errors.log.1")), 1000u);
    EXPECT_GT(fs::file_size(Path("errors.log")), 0u);
}

// The log switch stays off as the game's start-up sets it, and warnings and errors
// still reach the error record; lesser messages do not.
TEST_F(FileLayerTest, ErrorRecordKeepsWarningsAndErrorsWhileTheLogIsOff) {
    // The switch is shared by the whole process, so its earlier value is put back below for the
    // tests that follow.
    const bool was = Log::Enabled();
    AttachLogFiles(dir_, /*recordToConsole=*/false);
    Log::SetEnabled(false);
    Log::Info("an ordinary note");
    Log::Warning("the backup was used");
    Log::Error("the save could not be written");
    Log::SetEnabled(was);
    // Detached before TearDown removes the folder, so the log files do not stay attached to a
    // place that is gone.
    DetachLogFiles();
    std::string record, log;
    ASSERT_EQ(files::ReadWhole(Path(kErrorRecordFileName), 1 << 20, record, nullptr), files::ReadStatus::Ok);
    EXPECT_NE(record.find("[warning] the backup was used"), std::string::npos) << record;
    EXPECT_NE(record.find("[error] the save could not be written"), std::string::npos) << record;
    EXPECT_EQ(record.find("ordinary note"), std::string::npos) << record;
    // The switched-off log itself wrote nothing.
    EXPECT_NE(files::ReadWhole(Path(kLogFileName), 1 << 20, log, nullptr), files::ReadStatus::Ok);
}

// A small pack with what a listing must leave out: hidden files and folders, the index.
class PackListingTest : public FileLayerTest {
  protected:
    void SetUp() override {
        // The base must run first: Write builds its paths from dir_, which is empty until then.
        FileLayerTest::SetUp();
        for (const char* name : {"settings.json", "assets/GameManager.json", "assets/levels/Level_E_01.json",
                                 "art/cards/a.png", ".hidden.json", "assets/.DS_Store", ".git/config"})
            Write(name, "x");
    }
    void Write(const std::string& relative, const std::string& text) {
        const std::string path = Path(relative);
        // For a top-level name such as "settings.json" the parent is dir_ itself, so MakeFolders
        // must also succeed on a folder that already exists.
        ASSERT_TRUE(files::MakeFolders(fs::path(path).parent_path().string(), nullptr));
        ASSERT_TRUE(files::WriteWholeAtomically(path, text, nullptr, false));
    }
    std::vector<std::string> List(files::PackListing how, std::string* error, bool expectListed = true) {
        // The stale entry shows that ListPack replaces the caller's list instead of adding to it,
        // on failure too, where the callers expect an empty result.
        std::vector<std::string> out{"left over from before"};
        EXPECT_EQ(files::ListPack(dir_, how, out, error), expectListed) << (error ? *error : "");
        return out;
    }

    // Order counts in the comparison. Sorting is by byte value, so "art" precedes "assets" and the
    // capital G of "GameManager.json" precedes the l of "levels".
    const std::vector<std::string> expected_{"art/cards/a.png", "assets/GameManager.json",
                                             "assets/levels/Level_E_01.json", "settings.json"};
};

TEST_F(PackListingTest, TheFolderIsListedSortedWithoutHiddenNamesOrTheIndex) {
    // The index name has no leading dot, so the rule for hidden names would not drop it; the
    // folder walk must leave it out by name.
    Write(files::kPackIndexName, "settings.json\n");
    std::string error;
    EXPECT_EQ(List(files::PackListing::Folder, &error), expected_);
    EXPECT_EQ(error, "");
}

TEST_F(PackListingTest, TheIndexIsReadLineByLineAndFaultyLinesAreNamedAndLeftOut) {
    // Written by hand, on Windows, out of order, with a duplicate and lines a hostile
    // package could carry: none of those may name a file outside the pack.
    Write(files::kPackIndexName,
          "settings.json\r\nassets/levels/Level_E_01.json\n\n../outside.json\n/etc/passwd\n"
          "assets//GameManager.json\nassets\\x.json\n./settings.json\nart/cards/a.png\n"
          "assets/GameManager.json\nassets/GameManager.json\n.hidden.json\nassets/\tx.json\nassets/..\n");
    std::string error;
    // Listing still succeeds despite the faulty lines. The carriage return is dropped, the
    // repeated GameManager line counts once, and .hidden.json is left out.
    EXPECT_EQ(List(files::PackListing::Index, &error), expected_);
    for (const char* named :
         {":4: '../outside.json' leads outside", ":5: '/etc/passwd' leads outside",
          ":6: 'assets//GameManager.json' has an empty name", ":7: 'assets\\x.json' has a backslash",
          ":8: './settings.json' leads outside", ":13: 'assets/\tx.json' has a control character",
          ":14: 'assets/..' leads outside"})
        EXPECT_NE(error.find(named), std::string::npos) << named << " in: " << error;
}

TEST_F(PackListingTest, AMissingOrUnreadableIndexIsAnErrorWithAnEmptyListing) {
    std::string error;
    // With no index written by the fixture, this must fail outright and not fall back to walking
    // the folder.
    EXPECT_TRUE(List(files::PackListing::Index, &error, false).empty());
    EXPECT_NE(error.find(std::string(files::kPackIndexName) + ": the pack's index cannot be read"),
              std::string::npos)
        << error;

    fs::create_directory(Path(files::kPackIndexName));  // a folder where the index belongs
    EXPECT_TRUE(List(files::PackListing::Index, &error, false).empty());
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST_F(PackListingTest, AMissingPackIsAnErrorBothWays) {
    // With the root gone, both ways of listing must fail and name the pack's folder in the
    // message.
    fs::remove_all(dir_);
    for (auto how : {files::PackListing::Folder, files::PackListing::Index}) {
        std::string error;
        EXPECT_TRUE(List(how, &error, false).empty());
        EXPECT_NE(error.find(dir_), std::string::npos) << error;
    }
}

// The phone lists the shipped pack from its index: it must name exactly the files there are.
TEST(ShippedPack, TheIndexListsExactlyTheFilesOfTheFolder) {
    // SLEUTH_SOURCE_DIR comes from the build as a string literal, so the test does not depend on
    // the working directory.
    const std::string root = std::string(SLEUTH_SOURCE_DIR) + "/content";
    std::vector<std::string> fromFolder, fromIndex;
    std::string folderError, indexError;
    ASSERT_TRUE(files::ListPack(root, files::PackListing::Folder, fromFolder, &folderError)) << folderError;
    ASSERT_TRUE(files::ListPack(root, files::PackListing::Index, fromIndex, &indexError)) << indexError;
    // A true result is not enough, since ListPack also returns true when it has skipped faulty
    // lines and described them here.
    EXPECT_EQ(indexError, "");
    // Guards against a hollow pass: two nearly empty lists would also be equal.
    EXPECT_GT(fromFolder.size(), 100u);
    EXPECT_EQ(fromIndex, fromFolder) << "content/pack_index.txt is stale: run scripts/write_pack_index.sh";
}

}  // namespace
