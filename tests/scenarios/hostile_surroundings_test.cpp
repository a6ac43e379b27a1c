// The real program in hostile surroundings: every file of the data folder replaced by
// each odd kind of thing (a folder, a FIFO, a link to a device, an empty file, a huge
// file), a data folder that is a file, a settings file that is not one, a read-only
// data folder and a full disk. Every run must end by itself (a time limit catches a
// run that blocks), say what is wrong, and fall back as documented.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/save_notice.h"
#include "tests/scenarios/scenario_support.h"

namespace fs = std::filesystem;
using scenario::RunResult;
using scenario::TempDir;

namespace {

constexpr int kTimeLimitSeconds = 120;
constexpr int kTimedOut = 124;  // what timeout(1) returns when it had to stop the run

// The program under a time limit: a run that blocks fails the test instead of hanging it.
RunResult RunLimited(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--kill-after=5", std::to_string(kTimeLimitSeconds), SLEUTH_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    TempDir outDir;
    const std::string outFile = outDir.Path() + "/out.txt";
    std::vector<std::string> argvText{"timeout"};
    argvText.insert(argvText.end(), all.begin(), all.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ) != 0) {
        r.output = "cannot start timeout(1)";
        return r;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(outFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

enum class Odd { Folder, Fifo, DeviceLink, Empty, Huge };

struct OddKind {
    Odd kind;
    const char* name;
    const char* said;  // what the game says of it, for the files it reads
};
const OddKind kOddKinds[] = {
    {Odd::Folder, "folder", "is a folder"},     {Odd::Fifo, "fifo", "is a FIFO"},
    {Odd::DeviceLink, "device", "is a device"}, {Odd::Empty, "empty", ""},
    {Odd::Huge, "huge", "larger than"},
};

void MakeOdd(Odd kind, const std::string& path) {
    switch (kind) {
        case Odd::Folder:
            fs::create_directory(path);
            break;
        case Odd::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Odd::DeviceLink:
            fs::create_symlink("/dev/zero", path);
            break;
        case Odd::Empty:
            std::ofstream(path).flush();
            break;
        case Odd::Huge:
            std::ofstream(path).flush();
            fs::resize_file(path, 100ull * 1024 * 1024);  // sparse: no disk is used
            break;
    }
}

struct DataFile {
    const char* name;
    bool read;       // read at start: what is wrong with it is said
    const char* on;  // what the message is about
};
const DataFile kDataFiles[] = {
    {"game.sav", true, "game.sav"},
    {"prefs.dat", true, "prefs.dat"},
    {"settings.json", true, "settings.json"},
    {"errors.log", false, "errors.log"},
    {"tongji_usage.jsonl", false, "tongji_usage.jsonl"},
};

struct OddRun {
    std::string label;
    std::string dataDir;
    RunResult result;
};

// Every data file replaced by every odd kind: the game starts, plays its first frames,
// says what it found and ends by itself with success (each file has a fallback).
TEST(HostileSurroundings, EveryDataFileReplacedByEachOddKindIsReportedAndPlayedPast) {
    TempDir dir;
    std::vector<std::future<OddRun>> runs;
    for (const auto& file : kDataFiles) {
        for (const auto& odd : kOddKinds) {
            const std::string label = std::string(file.name) + " as " + odd.name;
            const std::string data = dir.Path() + "/" + file.name + "-" + odd.name;
            fs::create_directories(data);
            MakeOdd(odd.kind, data + "/" + file.name);
            runs.push_back(std::async(std::launch::deferred, [label, data] {
                return OddRun{label, data, RunLimited({"--headless", "--data-dir", data, "--frames", "240"})};
            }));
        }
    }
    // Four runs at a time: the machine is shared.
    std::vector<OddRun> done;
    for (size_t i = 0; i < runs.size(); i += 4) {
        std::vector<std::future<OddRun>> batch;
        for (size_t j = i; j < runs.size() && j < i + 4; ++j)
            batch.push_back(std::async(std::launch::async, [&runs, j] { return runs[j].get(); }));
        for (auto& b : batch) done.push_back(b.get());
    }
    size_t index = 0;
    for (const auto& file : kDataFiles) {
        for (const auto& odd : kOddKinds) {
            const OddRun& run = done[index++];
            SCOPED_TRACE(run.label);
            ASSERT_NE(run.result.exitCode, kTimedOut) << "the run blocked:\n" << run.result.output;
            EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
            EXPECT_EQ(run.result.output.find("AddressSanitizer"), std::string::npos) << run.result.output;
            EXPECT_EQ(run.result.output.find("runtime error"), std::string::npos) << run.result.output;
            if (file.read) {
                EXPECT_NE(run.result.output.find(file.on), std::string::npos) << run.result.output;
                EXPECT_NE(run.result.output.find(odd.said), std::string::npos) << run.result.output;
            }
            if (std::string(file.name) == "game.sav") {
                // The odd thing is kept aside and the game saves a real file in its place.
                EXPECT_TRUE(fs::is_regular_file(run.dataDir + "/game.sav")) << run.result.output;
                EXPECT_TRUE(fs::exists(fs::symlink_status(run.dataDir + "/game.sav.damaged-1")))
                    << run.result.output;
            }
        }
    }
}

struct Surrounding {
    const char* name;
    std::vector<std::string> (*prepare)(const std::string& dir);  // the arguments of the run
    int exitCode;
    const char* said;
};

// A --settings file that cannot be one is a bad option (status 2, before the game starts);
// a data folder that cannot be one ends the start (status 1).
const Surrounding kSurroundings[] = {
    {"a data folder that is a file",
     [](const std::string& dir) -> std::vector<std::string> {
         std::ofstream(dir + "/data") << "not a folder";
         return {"--headless", "--data-dir", dir + "/data", "--frames", "30"};
     },
     1, "exists and is not a folder"},
    {"--settings naming a folder",
     [](const std::string& dir) -> std::vector<std::string> {
         fs::create_directory(dir + "/settings.json");
         return {"--headless",           "--data-dir", dir + "/data", "--settings",
                 dir + "/settings.json", "--frames",   "30"};
     },
     2, "is a folder, not a settings file"},
    {"--settings naming a FIFO",
     [](const std::string& dir) -> std::vector<std::string> {
         ::mkfifo((dir + "/settings.json").c_str(), 0600);
         return {"--headless",           "--data-dir", dir + "/data", "--settings",
                 dir + "/settings.json", "--frames",   "30"};
     },
     2, "is not a plain file, so it is not read"},
};

TEST(HostileSurroundings, ImpossibleFoldersAndSettingsEndTheRunWithTheirReason) {
    for (const auto& s : kSurroundings) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        const RunResult r = RunLimited(s.prepare(dir.Path()));
        ASSERT_NE(r.exitCode, kTimedOut) << "the run blocked:\n" << r.output;
        EXPECT_EQ(r.exitCode, s.exitCode) << r.output;
        EXPECT_NE(r.output.find(s.said), std::string::npos) << r.output;
    }
}

// A small memory disk of our own, when this machine lets the test mount one.
class MemoryDisk {
  public:
    explicit MemoryDisk(const std::string& path) : path_(path) {
        fs::create_directories(path_);
        mounted_ = std::system(("mount -t tmpfs -o size=2m tmpfs '" + path_ + "' 2>/dev/null").c_str()) == 0;
    }
    ~MemoryDisk() {
        if (mounted_) std::system(("umount -l '" + path_ + "' 2>/dev/null").c_str());
    }
    bool Mounted() const { return mounted_; }
    void Fill() const {
        std::system(("dd if=/dev/zero of='" + path_ + "/filler' bs=4k 2>/dev/null; sync").c_str());
    }
    bool MakeReadOnly() const {
        return std::system(("mount -o remount,ro '" + path_ + "' 2>/dev/null").c_str()) == 0;
    }

  private:
    std::string path_;
    bool mounted_ = false;
};

nlohmann::json ReadState(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// A level played on a disk that takes nothing more (full, or read-only): the player is
// told, and the headless run does not claim success over progress that is not saved.
TEST(HostileSurroundings, ProgressThatCannotBeSavedIsToldAndEndsTheRunWithStatusOne) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only data folder" : "full disk");
        TempDir dir;
        MemoryDisk disk(dir.Path() + "/disk");
        if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the file-layer tests cover this";
        const std::string data = dir.Path() + "/disk/data";
        // A first start on the good disk leaves a save file.
        ASSERT_EQ(RunLimited({"--headless", "--data-dir", data, "--frames", "120"}).exitCode, 0);
        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        } else {
            disk.Fill();
        }
        const std::string state = dir.Path() + "/state.json";
        const RunResult r =
            RunLimited({"--headless", "--data-dir", data, "--autoplay", "1", "--dump-state", state});
        ASSERT_NE(r.exitCode, kTimedOut) << r.output;
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("autoplay: done, 1 level(s) complete"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("progress not saved"), std::string::npos) << r.output;
        const auto s = ReadState(state);
        ASSERT_FALSE(s.is_discarded()) << r.output;
        const auto& said = s["save_notice"]["said"];
        EXPECT_NE(std::find(said.begin(), said.end(), game::SaveNotice::kCannotSave), said.end())
            << s.dump(2);
        EXPECT_TRUE(s["save_notice"]["cannot_save"].get<bool>());
    }
}

}  // namespace
